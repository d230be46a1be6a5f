#pragma once
// maintenance2_Form: the system maintenance window "株ぽるてむ（メンテナンス２）", nine tabs in
// three rows: price correction, system-file creation, stock information, the system-file
// viewer and four tool tabs. Tools that are not in the program yet stand as disabled
// buttons.

#include <array>
#include <optional>
#include <string>

#include "maintenance/qt_maintenance_window.h"

class QComboBox;
class QRadioButton;

namespace qarn::maintenance {

class maintenance2_Form : public maintenancewindow {
    Q_OBJECT
public:
    explicit maintenance2_Form(platform::DateTime& newestdaydate, QWidget* parent = nullptr);

    /// "qarn.delカウント１セット": every deleted-list entry's delete counter set to 1.
    void qarndelcount1_Command_Click();

    /// The code box left: the stock made the chart stock, its name shown and its daily bars
    /// loaded; an unknown or unreadable code empties the correction.
    void Text1_LostFocus();

    /// "不正ﾃﾞｰﾀﾁｪｯｸ", "不正ﾃﾞｰﾀ修正", "今日の日足", "データ補間", "日付チェック".
    void Command53_Click();
    void Command54_Click();
    void Command38_Click();
    void Command41_Click();
    void Qarndaychk_cmd_Click();
    /// "日中足ファイル作成", "分足ｺﾝﾊﾞｰﾄ", "分足rename".
    void Command33_Click();
    void T_File_Conversion_Command_Click();
    void QarntRename_Click();
    /// "システムファイル作成", "Ｑａｒｎファイル作成", "Ｑａｒｎファイル修正".
    void Command6_Click();
    void Command7_Click();
    void Command10_Click();
    /// "システムファイル修正", "50音順ファイル修正", "銘柄ランク修正", "銘柄ランククリア",
    /// "システム初期ファイル", "50音順ファイル作成", "KＡBUCODE．ＤＡＴの修正".
    void Command5_Click();
    void Command8_Click();
    void Command2_Click();
    void Command18_Click();
    void Command16_Click();
    void Command4_Click();
    void Command19_Click();
    /// "50音順テキスト作成": the stock lists of the market, or of the box's code file.
    void Command17_Click();
    /// "qarn.add印刷" and "二重銘柄".
    void Command28_Click();
    void Command29_Click();
    /// "貸借銘柄情報の修正" and "市場区分の修正".
    void Command40_Click();
    void Command58_Click();
    /// "信用データファイル作成": the margin block files built anew from the date list.
    void Command13_Click();
    /// "ＣＳＶテキストソート", "全データ用インデックス", "UPDATEFILE..TXT作成", "最後を削除".
    void Command22_Click();
    void Command23_Click();
    void Command21_Click();
    void Command25_Click();
    /// "ヤフー変換": the saved quote page turned into html/yahoo.txt.
    void Command32_Click();
    /// "四季報マージ" and "ｺﾝﾊﾞｰﾄﾏｰｼﾞ".
    void Command56_Click();
    void Command57_Click();
    /// "時系列取得": the daily history of every code into the before folder.
    void Command52_Click();
    /// "全信用残データ再取得": every margin stock's weekly balances since 1999 stored again.
    void Command39_Click();
    /// "中国株データ": the China code list from the portal's code-list and ranking pages.
    void Command35_Click();
    /// "米国株全データ再取得": the price history of every ticker of the list in the box.
    void Command47_Click();
    /// "中国株残データ再取得": the day's quotes of the code list in the box.
    void Command42_Click();
    /// "米株ticker" and "米株情報": the US tickers of a list of pages, and the profiles of
    /// a list of tickers.
    void Command43_Click();
    void Command44_Click();
    /// "分足作成": N-minute, half-day or simple-tick files from the box's file.
    void HalfdayCandle_Click();
    /// "tick分割" divides the tick files of the box's code list at the division date, which
    /// a right click with Shift and Ctrl on the button asks for.
    void TickDivision_Command_Click();
    void TickDivision_Command_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    /// "tick結合": the month folders beside the box's file joined back into tick files.
    void tickjoin_Command_Click();
    /// "TICK選択": the monthly tick files of the analysis box's code list out of an archive.
    void TickSelect_Command_Click();
    /// "月単位に分割": the pre-open ticks of 200703/ kept to March 2007.
    void Command15_Click();
    /// "歩み情報": the tape runs of the box's tick file (1) or the test over a marked tape (2).
    void Ayumi_Command_Click();
    /// "CME作成": the daily file of the dollar or the yen contract from the box's file.
    void Cme_Command_Click();
    /// "大口分析": the large trades by minute of the analysis box's tick file.
    void Command45_Click();
    /// "値幅確率": the range reports of a trade result file (1) or a tick file (2).
    void Command49_Click();
    /// "新規売買シミュレーション対象日": the filter days of the analysis box's folder.
    void Command50_Click();
    /// "平均値幅": the yearly range classes of a column of the analysis box's file.
    void Command51_Click();
    /// "Ｍポイント": the M-point and Bollinger survey of the futures and the dollar.
    void Command55_Click();
    /// The conversion option chosen: the box shows that option's folder.
    void transopt_Click(int index);
    /// "変換": the chosen option's conversion of the box's file.
    void transcmd_Click();

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    std::array<QLabel*, 2> Label3{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command36 = nullptr;
    QPushButton* Command31 = nullptr;
    class pricecorrection* correction = nullptr;
    class stockinfoform* stockinfo = nullptr;
    std::array<QLabel*, 5> kabudata1{};
    std::array<QLineEdit*, 5> kabudata2{};
    QLineEdit* sysfiletext = nullptr;
    QLineEdit* sysfiletext2 = nullptr;
    QLineEdit* sysfiletext3 = nullptr;
    QLineEdit* transtxt = nullptr;
    std::array<QRadioButton*, 4> transopt{};
    QPushButton* transcmd = nullptr;
    QLabel* meigaralabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* meigaralabel2 = nullptr;
    QProgressBar* ProgressBar3 = nullptr;
    QLabel* meigaralabel3 = nullptr;
    QPushButton* qarndelcount1_Command = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pricetab(QWidget* page);
    void creationtab(QWidget* page);
    void stocktab(QWidget* page);
    void conversiontab(QWidget* page);
    void tools2tab(QWidget* page);
    void tools3tab(QWidget* page);
    /// A path box with its label and "検索..." button on the first row of a tab.
    QLineEdit* fileboxrow(QWidget* page, QGridLayout* layout, const QString& label, const char* name,
                          const char* button);
    void Form_Load();
    /// The tool's button made available and wired to its handler.
    void toolwire(const char* name, void (maintenance2_Form::*handler)());
    /// The file alignment of the box's file, under the tool's caption.
    void datealign(bool fill);
    /// A folder: the given one on Yes to the question, else one chosen (nothing when none).
    std::optional<std::string> folderask(const std::string& question, const std::string& yes);
};

}  // namespace qarn::maintenance
