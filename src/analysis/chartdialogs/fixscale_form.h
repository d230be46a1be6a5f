#pragma once
// fixscale_Form "株ぽるてむ（チャート表示株価目盛りの設定）": the charts' fixed price scale
// (registry group 13): variable or fixed, its maximum and minimum, the chart kinds it holds
// for, and the hidden minute option (a scale around the minute prices widened by a gap
// ratio, set by Shift+Ctrl+right-click on the minute check box). Only "ＯＫ" writes the group
// and redraws the chart window; the minute option changes in memory at once.

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qarn::analysis {

class fixscale_Form : public QDialog {
public:
    /// help opens the help file at a context; redraw redraws the chart window.
    fixscale_Form(std::function<void(int)> help, std::function<void()> redraw,
                  QWidget* parent = nullptr);

    void fixkabukascale_Option_Click(int index);
    /// A text that is no number or a negative number becomes "0".
    void fixkabuka_Text_LostFocus(int index);
    /// Shift+Ctrl+right button on the minute check box asks for the gap ratio.
    void fix_chart_Check_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void ok_Command_Click();
    void end_Command_Click();
    void help_Command_Click();

    std::array<QRadioButton*, 2> fixkabukascale_Option{};
    std::array<QLineEdit*, 2> fixkabuka_Text{};
    std::array<QCheckBox*, 5> fix_chart_Check{};
    QLineEdit* fixhightlowgap_Text = nullptr;
    QPushButton* ok_Command = nullptr;
    QPushButton* end_Command = nullptr;
    QPushButton* help_Command = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void minuteoptionshow();

    std::function<void(int)> help_;
    std::function<void()> redraw_;
    std::array<QLabel*, 2> gaplabels_{};  // "+" and "-"
};

}  // namespace qarn::analysis
