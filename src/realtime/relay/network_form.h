#pragma once
// network_Form "株ぽるてむ（コンピュータ名の入力）": a computer other than No.1 names
// computer No.1 of the relay, typed or picked from the computer list, or "通知しない".

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn::realtime {

class network_Form : public QDialog {
    Q_OBJECT
public:
    explicit network_Form(QWidget* parent = nullptr);

    /// Shows the dialog modally: the name of computer No.1, empty for no relay.
    static std::string ask(QWidget* parent);

    QLabel* Label1() const { return Label1_; }
    QLineEdit* computer_Text() const { return computer_Text_; }
    QComboBox* computer_Combo() const { return computer_Combo_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }

    void Command1_Click();
    void Command2_Click();

private:
    QLabel* Label1_;
    QLineEdit* computer_Text_;
    QComboBox* computer_Combo_;
    QPushButton* Command1_;
    QPushButton* Command2_;
};

}  // namespace qarn::realtime
