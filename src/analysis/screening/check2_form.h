#pragma once
// The screening window check2_Form "株ぽるてむ（株価分析）": seven condition slots kept as
// an analysis group file, the first block file that analyses load, the date-list set-up
// (Shift+Ctrl+right-click on "銘柄コード：") and the 株価チェック run over the checked slots.

#include <QDialog>

#include <array>
#include <functional>

#include "analysis/analysis_tables.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qarn::analysis {

class check2_Form : public QDialog {
    Q_OBJECT
public:
    /// helpshow opens the help at a context number (none: the help button does nothing).
    explicit check2_Form(std::function<void(int)> helpshow = {}, QWidget* parent = nullptr);
    ~check2_Form() override;

    void Command1_Click();  // 株価チェック
    void Command2_Click();  // 終了
    void Command3_Click();  // ヘルプ
    void Kabucheckchange_Click(int n);
    void Kabuchecksearch_Click(int n);
    void Kabucheckfile_LostFocus(int n);
    void Kabugroupsearch_Click();
    void analysisgroup_Label_MouseUp();  // right button released with Shift and Ctrl
    void Label2_MouseUp();               // the same
    void firstfileCombo_Click(int index);

    /// The expression editor in use 0, replaceable by tests (transfer globals in and out).
    std::function<void()> editorshow;
    /// The analysis-day dialog in mode 0, replaceable by tests.
    std::function<void()> analysisdayopen;

    QCheckBox* Kabucheck(int n) const { return slots_[static_cast<std::size_t>(n)].check; }
    QLineEdit* Kabucheckfile(int n) const { return slots_[static_cast<std::size_t>(n)].file; }
    QPushButton* Kabucheckchange(int n) const { return slots_[static_cast<std::size_t>(n)].change; }
    QPushButton* Kabuchecksearch(int n) const { return slots_[static_cast<std::size_t>(n)].search; }
    QLineEdit* analysisgroup_file() const { return analysisgroup_file_; }
    QComboBox* firstfileCombo() const { return firstfileCombo_; }
    QCheckBox* Check1() const { return Check1_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label3() const { return Label3_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    bool daybyday() const { return analysisdaybyday_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    struct Slot {
        QCheckBox* check = nullptr;
        QLineEdit* file = nullptr;
        QPushButton* change = nullptr;
        QPushButton* search = nullptr;
    };
    class Progress;

    void Form_Load();
    void focusorder();
    void groupsave();
    void groupopen(const std::string& path);
    void checkslotsshow();
    void checkslotsget();
    void slotshow(int n);
    void firstfilelist();
    void busy(bool running);

    std::function<void(int)> helpshow_;
    std::array<Slot, screeningslots + 1> slots_{};
    QLabel* analysisgroup_Label_;
    QLineEdit* analysisgroup_file_;
    QPushButton* Kabugroupsearch_;
    QLabel* Label5_;
    QComboBox* firstfileCombo_;
    QLabel* Label2_;
    QCheckBox* Check1_;
    QLabel* Label3_;
    QLabel* Label1_;
    QProgressBar* ProgressBar1_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command3_;
    bool analysisdaybyday_ = false;
    bool listing_ = false;  // the first-file list is being filled
};

}  // namespace qarn::analysis
