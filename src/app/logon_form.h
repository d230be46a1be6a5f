#pragma once
// logon_Form "株ぽるてむ（ユーザチェック）": user name and password choose the settings
// folder at start-up. Clicking both labels before OK offers to make a new user's folder.

#include <QDialog>

#include "app/logon.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn::app {

class logon_Form : public QDialog {
    Q_OBJECT
public:
    explicit logon_Form(QWidget* parent = nullptr);

    QLineEdit* txtUserName() const { return txtUserName_; }
    QLineEdit* txtPassword() const { return txtPassword_; }
    QCheckBox* chkhide() const { return chkhide_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void lblLabels_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxesempty();

    QLabel* lblLabels_[2];
    QLineEdit* txtUserName_;
    QLineEdit* txtPassword_;
    QCheckBox* chkhide_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
    bool labelmarks_[2] = {false, false};
    LogonCheck check_;
};

}  // namespace qarn::app
