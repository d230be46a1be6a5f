#pragma once
// The analysis-day dialog analysisday_Form: a start and an end date among the market
// index's trading days, written as a date list to the file of analysisdaymode when ＯＫ
// is pressed; any other way out removes that file. Callers set analysisdaymode (and, for
// mode 3, analysisdaysystem), show it modally and test whether the file exists.

#include <QDialog>

#include <array>
#include <functional>

#include "analysis/screening/analysis_days.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn::analysis {

class analysisday_Form : public QDialog {
    Q_OBJECT
public:
    explicit analysisday_Form(QWidget* parent = nullptr);

    void analysisday_Text_DblClick(int i);
    void analysisday_Text_LostFocus(int i);
    void Command2_Click();  // ＯＫ
    void Command1_Click();  // キャンセル

    /// The calendar, replaceable by tests: leaves picking::pickeddate.
    std::function<void()> calendarpick;

    QLineEdit* analysisday_Text(int i) const { return texts_[static_cast<std::size_t>(i)]; }
    QLabel* Label1(int i) const { return labels_[static_cast<std::size_t>(i)]; }
    /// True once ＯＫ has written the file.
    bool confirmed() const { return analysisdayok_; }

    void done(int result) override;

private:
    void Form_Load();

    std::array<QLineEdit*, 2> texts_{};
    std::array<QLabel*, 2> labels_{};
    QPushButton* Command2_ = nullptr;
    QPushButton* Command1_ = nullptr;
    tradingdayrange days_;
    bool analysisdayok_ = false;
};

/// Shows the dialog modally in the mode; true when ＯＫ wrote the file.
bool analysisdayshow(int mode, QWidget* parent = nullptr);

}  // namespace qarn::analysis
