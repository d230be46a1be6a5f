#pragma once
// fee_Form "株ぽるてむ（手数料設定）": the brokers' commission tables of qarn.fee and the
// choice of the broker whose table the journal charges when it does not use each trade's
// own. "登録" stores the shown table and writes the whole file (registering the last
// entry appends a fresh "ＸＸ証券" template after it); "終了" stores the chosen broker and
// writes the file's header alone.

#include <QDialog>

#include <array>
#include <map>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qarn::trades {

class fee_Form : public QDialog {
    Q_OBJECT
public:
    explicit fee_Form(QWidget* parent = nullptr);

    void feelistshow();
    void feefieldsshow();
    void feefieldsstore();
    void Combo1_Click(int position);
    /// The amount, rate, added-fee and bound boxes when left: a text that is not numeric
    /// is said, naming the box, and the box gets back what it held when entered ("0" for
    /// a box entered without a number).
    void numericbox(QLineEdit* box);
    /// The step-charge boxes at every change: an emptied box becomes "0"; another text that
    /// is not numeric is said and the box's last number comes back.
    void numerictyped(QLineEdit* box);
    void Command1_Click();  // 登録
    void Command2_Click();  // 終了
    void Command3_Click();  // ヘルプ

    QComboBox* Combo1 = nullptr;
    // Element 0 of each array is unused, as in the fee record.
    std::array<QLineEdit*, 7> daikin_text{};
    std::array<QLineEdit*, 7> feeritu_text{};
    std::array<QLineEdit*, 7> addryoukin_text{};
    std::array<QLineEdit*, 3> minmaxfee_text{};
    std::array<QLineEdit*, 4> addryoukin2_text{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QLineEdit* numberbox(const QString& name, int index);
    /// The list position of the item whose name Combo1 shows, -1 when its text names none.
    int selectedposition() const;
    /// feetablechoice as a list position; a choice outside the tables shows table 1.
    int choiceposition() const;
    bool feewrite(void (*write)());
    void refused(const QLineEdit& box);

    int pickedposition_ = 0;
    QString entered_;                       ///< the focused box's text as the focus entered it
    std::map<const QLineEdit*, QString> accepted_;  ///< the step-charge boxes' last numbers
};

}  // namespace qarn::trades
