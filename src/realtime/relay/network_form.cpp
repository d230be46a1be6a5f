/*
 * Builds the dialog that asks for computer No.1's name and leaves the answer in the global
 * relaycomputername. The constructor clears that global and stacks a text field and a combo box in
 * one grid cell, of which one is shown at a time. The search button fills the combo from the LAN
 * list and swaps it in; OK reads whichever field is showing, stores the name and closes the
 * dialog. ask runs all this modally and returns the global.
 */
#include "realtime/relay/network_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/notifier.h"
#include "realtime/relay/computer_list.h"
#include "realtime/relay/lan_relay.h"

namespace qarn::realtime {

namespace {

const QString nonotice = QStringLiteral("通知しない");

template <typename Widget>
Widget* named(Widget* widget, const QString& name)
{
    // The object name lets findChild and style sheets reach the widget.
    widget->setObjectName(name);
    return widget;
}

}  // namespace

network_Form::network_Form(QWidget* parent)
    : QDialog(parent),
      Label1_(named(new QLabel(QStringLiteral("コンピュータ名を入力して下さい。"), this), QStringLiteral("Label1"))),
      computer_Text_(named(new QLineEdit(this), QStringLiteral("computer_Text"))),
      computer_Combo_(named(new QComboBox(this), QStringLiteral("computer_Combo"))),
      Command1_(named(new QPushButton(QStringLiteral("ＯＫ"), this), QStringLiteral("Command1"))),
      Command2_(named(new QPushButton(QStringLiteral("コンピュータ名検索"), this), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("network_Form"));
    setWindowTitle(QStringLiteral("株ぽるてむ（コンピュータ名の入力）"));
    auto* label2 = named(new QLabel(QStringLiteral("株価情報を通知するコンピュータＮＯ．１の"), this), QStringLiteral("Label2"));
    auto* label3 = named(new QLabel(QStringLiteral("コンピュータ名："), this), QStringLiteral("Label3"));
    computer_Combo_->setEditable(true);
    computer_Combo_->setMinimumWidth(220);
    computer_Combo_->hide();
    Command1_->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1_, 0, 0, 1, 2);
    grid->addWidget(label2, 1, 0, 1, 2);
    grid->addWidget(label3, 2, 0);
    grid->addWidget(computer_Text_, 2, 1);
    grid->addWidget(computer_Combo_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2_);
    buttons->addStretch();
    buttons->addWidget(Command1_);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(Command1_, &QPushButton::clicked, this, &network_Form::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &network_Form::Command2_Click);
    // Cleared before the dialog is shown, so closing it without OK returns an empty name, which
    // means no relay, and not the name of an earlier run.
    relaycomputername.clear();
}

std::string network_Form::ask(QWidget* parent)
{
    network_Form form(parent);
    form.exec();
    return relaycomputername;
}

void network_Form::Command2_Click()
{
    // Both buttons stay off during the list search, so neither can be pressed against a
    // half-filled combo.
    Command1_->setEnabled(false);
    Command2_->setEnabled(false);
    platform::notifier().setBusy(true);
    const std::vector<std::string> names = lancomputerlist();
    computer_Combo_->show();
    computer_Text_->hide();
    // "通知しない" goes in first because Command1_Click takes entry 0, left unchanged, as no name.
    computer_Combo_->addItem(nonotice);
    for (const std::string& name : names) {
        computer_Combo_->addItem(QString::fromStdString(name));
    }
    computer_Combo_->setCurrentIndex(0);
    platform::notifier().setBusy(false);
    Label1_->setText(QStringLiteral("コンピュータ名を選択して下さい。"));
    Command1_->setEnabled(true);
    Command2_->setEnabled(true);
}

void network_Form::Command1_Click()
{
    QString name;
    // isHidden tells whether hide() was called on the field itself, whatever the state of the
    // dialog. The combo is editable, so typing over entry 0 can leave the index at 0 while the
    // text differs: with "PC2" typed there the second test is true and "PC2" is taken. Entry 0
    // untouched leaves the name empty.
    if (!computer_Text_->isHidden()) {
        name = computer_Text_->text();
    } else if (computer_Combo_->currentIndex() != 0 || computer_Combo_->currentText() != computer_Combo_->itemText(0)) {
        name = computer_Combo_->currentText();
    }
    relaycomputername = name.toStdString();
    accept();
}

}  // namespace qarn::realtime
