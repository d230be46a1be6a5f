#pragma once
// The verification window verify_Form "株ぽるてむ（検証）": the result list or date list to
// verify, the target profit rate and the loss-cut rate, and the 株価検証 run. It cannot be
// closed while a run goes.

#include <QDialog>

#include <array>
#include <functional>

#include "analysis/verification/verify_run.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn::analysis {

// No signals or slots of its own, so no meta-object: moc's scan in an incremental build
// does not see a window added to a folder whose other files are unchanged.
class verify_Form : public QDialog, private VerifyView {
public:
    /// helpshow opens the help at a context number (none: the help button does nothing).
    explicit verify_Form(std::function<void(int)> helpshow = {}, QWidget* parent = nullptr);
    ~verify_Form() override;

    void Command1_Click();  // 株価検証
    void Command2_Click();  // 終了
    void Command3_Click();  // ヘルプ
    void searchcmd_Click();
    void verifytxt_LostFocus(int index);

    QLineEdit* verifyfiletxt() const { return verifyfiletxt_; }
    QLineEdit* verifytxt(int index) const { return verifytxt_[static_cast<std::size_t>(index)]; }
    QLabel* Label7() const { return Label7_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* searchcmd() const { return searchcmd_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void stocklabel(const std::string& code) override;
    void busy(bool running);

    std::function<void(int)> helpshow_;
    QLabel* Label3_;
    QLineEdit* verifyfiletxt_;
    QPushButton* searchcmd_;
    std::array<QLineEdit*, 2> verifytxt_{};
    QLabel* Label7_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command3_;
};

}  // namespace qarn::analysis
