#pragma once
// The ranking viewer rankselect_Form: one ranking file (qarn.rnk or a kept generation) ten
// stocks at a time, in one market, ordered by the code or an item, ascending or
// descending. A left press on a stock's row picks it and closes the viewer; ＣＳＶ変換
// exports the file's stocks of a kind as the day's ranking CSV.

#include <QDialog>

#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;

namespace qarn::picking {
class PagedListGrid;
}

namespace qarn::analysis {

class rankselect_Form : public QDialog {
    Q_OBJECT
public:
    explicit rankselect_Form(QWidget* parent = nullptr);

    void Command1_Click();  // 並べ替え
    void Command2_Click();  // 終了
    void Command3_Click();  // ヘルプ
    void csv_command_Click();
    void rankfile_Combo_Click();
    void rankselect_Combo_Click();
    void ranksearch_Option_Click(int index);
    void showsijyou_Combo_Click();
    void VScroll1_Change();
    /// A press on the grid: row 0 the headings, 2 to 11 the page; column as the grid's.
    void MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column);

    QLabel* Label2 = nullptr;
    QComboBox* rankfile_Combo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* rankday_Label = nullptr;
    QPushButton* csv_command = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QGroupBox* ranksearch_Frame = nullptr;
    std::array<QLabel*, 2> rankkey_Labe{};
    QComboBox* rankselect_Combo = nullptr;
    QComboBox* showsijyou_Combo = nullptr;
    std::array<QRadioButton*, 2> ranksearch_Option{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void Form_Load();
    void showselect();
    void showrankfile(int top);
    void captionchange();
    void datelabelset();
    void keylistfill();
    /// Sorts the chosen market's rows, shows page 1 and the caption.
    void resort();
    void setrankcsvfile(int kind, int market, int maxcount);

    picking::PagedListGrid* grid_ = nullptr;  // MSFlexGrid1 and VScroll1
};

/// Shows the viewer modally with rankingpickedcode at 0; the code picked, 0 for none.
std::int32_t rankingpick(QWidget* parent);

}  // namespace qarn::analysis
