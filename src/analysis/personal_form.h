#pragma once
// The stock-list window personal_Form: one of the lists of worklistkind ten rows at a
// time, where stocks are added by code (or in bulk from an analysis result file), deleted
// by the wastebasket, re-dated by the calendar and sorted; the serial, comparison and
// registered lists are registered as stock-list files through the title dialog. In kind 0
// a click on a code or name picks that stock for the chart window.
//
// Openers set worklistkind, stocklistedit, registeredscreening and stocklistpresetcode,
// show it modally and read stocklistchanged, stocklistpickedcode and listfilepath.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn::picking {
class PagedListGrid;
}

namespace qarn::analysis {

class personal_Form : public QDialog {
    Q_OBJECT
public:
    explicit personal_Form(QWidget* parent = nullptr);

    void Text1_LostFocus();
    void Text1_DblClick();
    void Label1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void analysis_Cmd_Click();
    void Command1_Click();  // 追加
    void MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column);
    void MSFlexGrid1_MouseUp(Qt::MouseButton button, int row, int column);
    void VScroll1_Change();
    void sortkeyselect_Combo_Click();
    void Command3_Click();  // 登録... / 修正...
    void Command4_Click();  // ヘルプ
    void Command2_Click();  // 終了

    picking::PagedListGrid& grid() const { return *grid_; }
    QLineEdit* Text1() const { return Text1_; }
    QLabel* Label3(int index) const { return names_[static_cast<std::size_t>(index)]; }
    QCheckBox* analysis_Check() const { return analysis_Check_; }
    QLineEdit* analysis_Text() const { return analysis_Text_; }
    QComboBox* sortkeyselect_Combo() const { return sortkeyselect_Combo_; }
    QGroupBox* Frame2() const { return Frame2_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command3() const { return Command3_; }

    /// The calendar and the stock search, replaceable by tests: they leave
    /// picking::pickeddate and picking::pickedstockcode.
    std::function<void()> calendarpick;
    std::function<void()> stocksearch;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void controlsbuild();
    void Form_Load();
    void showselect();
    void showpersonal(int first);
    /// The name and reading of the code in the two labels, or all three emptied.
    void namesshow(std::int32_t code);
    void addareaclear();
    std::int32_t rowcode(int row) const;
    bool registerrefused();
    int helpcontext() const;

    QGroupBox* Frame1_;
    QLabel* Label1_;
    QLineEdit* Text1_;
    std::array<QLabel*, 2> names_{};
    QPushButton* Command1_;
    QCheckBox* analysis_Check_;
    QLineEdit* analysis_Text_;
    QPushButton* analysis_Cmd_;
    picking::PagedListGrid* grid_;
    QGroupBox* Frame2_;
    QLabel* Label4_;
    QComboBox* sortkeyselect_Combo_;
    QPushButton* Command3_;
    /// Editing an existing list (a display file, or a registered file that held stocks).
    bool editing_ = false;
    bool datepicking_ = false;
};

/// Shows the window modally on the list kind (worklistkind) and mode (stocklistedit), the
/// code preset in its code box (0 none).
void stocklistshow(int kind, int edit, std::int32_t presetcode, QWidget* parent = nullptr);

/// 選択銘柄: the selected stocks to pick from; true when a stock was picked.
bool selectedstockschoose(std::int32_t presetcode, QWidget* parent = nullptr);

/// Opens the stock picked among the selected stocks in the chart window: the walk through
/// them starts afresh and steps on to the picked entry, the window held open between the
/// two steps.
void selectedpickedopen(const QWidget& chartwindow);

/// The chart window's 作成 (edit 0) and 修正 (edit 1) of the serial (1), comparison (2) or
/// selected (3) list, the chart stock's code preset. A revision reads the display file
/// first and, when the file on display was rewritten, starts its display again.
void worklistwindowopen(int kind, int edit, QWidget* parent = nullptr);

}  // namespace qarn::analysis
