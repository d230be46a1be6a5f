#pragma once
// maintenance_Form: the user maintenance window "株ぽるてむ（メンテナンス）", six tabs in two
// rows: margin data, company data, a spare tab, the system-file viewer, price correction
// and export, and stock information. Tools that are not in the program yet stand as
// disabled buttons.

#include <array>
#include <functional>

#include "maintenance/qt_maintenance_window.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QGroupBox;

namespace qarn::store {
class storejournal;
}

namespace qarn::maintenance {

class maintenance_Form : public maintenancewindow {
    Q_OBJECT
public:
    /// newestdaydate follows a change of the days used; helpshow opens a help topic.
    maintenance_Form(platform::DateTime& newestdaydate, std::function<void(int)> helpshow, QWidget* parent = nullptr);

    void Command3_Click();
    void Text1_LostFocus();
    void Text1_DblClick();
    /// "株価データクリア": the stock's days up to the correction date emptied.
    void Command5_Click();
    /// "ファイルで一括修正": the code box's stock, or every stock of brandfile.txt.
    void kabu_file_change_Command_Click();
    /// Right click with Shift and Ctrl on "ファイルで一括修正": records for added stocks.
    void kabu_file_change_Command_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    /// "コンバート": the export of csv_combo's series for the code box's stocks.
    void Command2_Click();
    /// "一括修正": the stock information file applied to the kana index and the master.
    void Command8_Click();
    /// "クリア" and "更新" of the rank file.
    void rankfail_cmd_Click(int index);
    /// "情報出力": the stock lists of the patrol folder.
    void Command7_Click();
    /// Right click with Shift and Ctrl on "コンバート": the daily export's append mode.
    void Command2_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    /// Right click with Shift and Ctrl on "出力データ": the exports' first date.
    void Label17_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    /// Right click with Shift and Ctrl on the code box's caption reveals Command5.
    void Label1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);

    /// The margin buttons: 1 "信用ＣＳＶ更新", 2 "信用更新", 3 "信用ＣＳＶ出力".
    void sinyoumeigaraupdatecmd_Click(int index);
    /// "信用残取得": the day's margin update file from the member pages, when the reference
    /// stock's page shows newer balances.
    void Command6_Click();
    /// "変換": the margin text converted into a margin update file.
    void transcmd_Click();
    /// Right click with Shift and Ctrl on "変換ファイル：" reveals code00_chk.
    void translbl_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);

    /// "決算情報": every stock's settlement figures from the profile service into qarn.acc.
    void account_cmd_Click();
    /// "財務指標": every stock's financial indicators from the quote pages into qarn.fin.
    void zaimu_cmd_Click();
    /// The company pages: 0 "決算書", 1 "会社概要", 2 "業績・財務", 3 "投資指標", 4 "全会社情報"
    /// (the four in turn), of Text6's stock or of every stock of the list file.
    void nikkei_cmd_Click(int index);
    void Text6_LostFocus();
    void Text6_DblClick();

    QPushButton* Command3 = nullptr;
    QPushButton* Command6 = nullptr;
    QLineEdit* sinyoumeigaraupdatefile = nullptr;
    QProgressBar* ProgressBar3 = nullptr;
    QLabel* sinyoumeigaraLabel = nullptr;
    QLabel* sinyouinfomation = nullptr;
    QLabel* translbl = nullptr;
    QLineEdit* transtxt = nullptr;
    QCheckBox* code00_chk = nullptr;
    QPushButton* transcmd = nullptr;
    QLineEdit* Text6 = nullptr;
    std::array<QPushButton*, 5> nikkei_cmd{};
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* meigaralabel1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    /// The name and reading beside the code boxes: 0 and 1 of Text1, 2 and 3 of Text6.
    std::array<QLabel*, 4> Label3{};
    std::array<QLabel*, 5> kabudata1{};
    std::array<QLineEdit*, 5> kabudata2{};
    QComboBox* csv_combo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command36 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* kabu_file_change_Command = nullptr;
    QProgressBar* ProgressBar4 = nullptr;
    QLabel* meigaralabel4 = nullptr;
    class pricecorrection* correction = nullptr;
    QLineEdit* Text3 = nullptr;
    QComboBox* gyousyucombo = nullptr;
    QComboBox* jyoujyoucombo = nullptr;
    QLineEdit* sysfiletext = nullptr;
    QLineEdit* rankfail_txt = nullptr;
    QLabel* meigaralabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    class stockinfoform* stockinfo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* margintab(QWidget* page);
    QWidget* companytab(QWidget* page);
    QWidget* pricetab(QWidget* page);
    QWidget* stocktab(QWidget* page);
    /// The stock search window for the code box: a chosen code found in the master goes into
    /// the box (true), else the box empties; the name labels empty either way.
    bool codeboxpick(QLineEdit* box, QLabel* name, QLabel* reading);
    /// Empties the correction date and the price cells.
    void pricecellsclear();
    void Form_Load();
    /// Runs the edits through their journal and reports a failure.
    void storeedit(const std::function<void(store::storejournal&)>& edits);

    std::function<void(int)> helpshow_;
    bool checking_ = false;
};

}  // namespace qarn::maintenance
