#include "app/logon_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_state.h"
#include "app/help.h"
#include "app/neighbours.h"
#include "platform/notifier.h"
#include "settings/setting_value.h"

namespace qarn::app {

namespace {

constexpr int logonhelpcontext = 100000;

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    return made;
}

}  // namespace

logon_Form::logon_Form(QWidget* parent)
    : QDialog(parent),
      lblLabels_{new QLabel(QStringLiteral("ﾕｰｻﾞｰ名(&U):"), this), new QLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ(&P):"), this)},
      txtUserName_(new QLineEdit(this)),
      txtPassword_(new QLineEdit(this)),
      chkhide_(new QCheckBox(QStringLiteral("表示しない"), this)),
      cmdOK_(button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this)),
      cmdCancel_(button(QStringLiteral("cmdCancel"), QStringLiteral("ｷｬﾝｾﾙ"), this)),
      cmdHelp_(button(QStringLiteral("cmdHelp"), QStringLiteral("ﾍﾙﾌﾟ"), this))
{
    setObjectName(QStringLiteral("logon_Form"));
    setWindowTitle(QStringLiteral("株ぽるてむ（ユーザチェック）"));
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    chkhide_->setObjectName(QStringLiteral("chkhide"));
    for (int i = 0; i < 2; ++i) {
        lblLabels_[i]->setObjectName(QStringLiteral("lblLabels(%1)").arg(i));
        lblLabels_[i]->installEventFilter(this);
    }
    lblLabels_[0]->setBuddy(txtUserName_);
    lblLabels_[1]->setBuddy(txtPassword_);
    cmdOK_->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblLabels_[0], 0, 0);
    grid->addWidget(txtUserName_, 0, 1);
    grid->addWidget(lblLabels_[1], 1, 0);
    grid->addWidget(txtPassword_, 1, 1);
    grid->addWidget(chkhide_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdHelp_);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(cmdOK_, &QPushButton::clicked, this, &logon_Form::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &logon_Form::cmdCancel_Click);
    connect(cmdHelp_, &QPushButton::clicked, this, &logon_Form::cmdHelp_Click);
}

bool logon_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i) {
            if (watched == lblLabels_[i]) {
                lblLabels_Click(i);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void logon_Form::lblLabels_Click(int index) { labelmarks_[index == 0 ? 0 : 1] = true; }

void logon_Form::boxesempty()
{
    txtUserName_->clear();
    txtPassword_->clear();
    txtUserName_->setFocus();
}

void logon_Form::cmdOK_Click()
{
    const std::string username = txtUserName_->text().toStdString();
    const std::string password = txtPassword_->text().toStdString();
    LogonOutcome outcome = check_.ok(username, password, labelmarks_[0] && labelmarks_[1]);
    while (outcome == LogonOutcome::askcreate) {
        const platform::Answer answer =
            platform::notifier().ask(platform::programtitle, logoncreatequestion, platform::MessageIcon::Warning,
                                     platform::QuestionButtons::YesNo, platform::Answer::Yes);
        outcome = check_.createanswer(answer == platform::Answer::Yes, username, password);
    }
    labelmarks_[0] = labelmarks_[1] = false;
    switch (outcome) {
    case LogonOutcome::passed: {
        setlogonskip(chkhide_->isChecked());
        unreachedsettingsfolder.clear();  // the logon has chosen the folder
        const std::string unsaved = settings::settingsreportmessage(registrysave(4));
        if (!unsaved.empty()) {
            platform::notifier().message(platform::programtitle, unsaved, platform::MessageIcon::Warning);
        }
        txtPassword_->clear();
        accept();
        break;
    }
    case LogonOutcome::toomany:
        platform::notifier().message(platform::programtitle, logontoomanymessage, platform::MessageIcon::Error);
        reject();
        break;
    case LogonOutcome::retry:
    case LogonOutcome::askcreate:
        platform::notifier().message(platform::programtitle, logonwrongmessage, platform::MessageIcon::Information);
        boxesempty();
        break;
    }
}

void logon_Form::cmdCancel_Click()
{
    logonpassed = false;
    reject();
}

void logon_Form::cmdHelp_Click() { helpopen(logonhelpcontext); }

}  // namespace qarn::app
