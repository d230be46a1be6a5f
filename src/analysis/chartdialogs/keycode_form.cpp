/*
 * Shows the keys beside the commands and edits store::keytable in place. Choosing a key in List1
 * moves List2 to its command; choosing a command in List2 writes it into that key's row, and Text1
 * spells out the pair. The table is global, so an edit is live at once and lasts until done reads
 * the file again, whichever button closed the dialog.
 */
#include "analysis/chartdialogs/keycode_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

#include "analysis/chartdialogs/key_table.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/key_captions.h"
#include "store/system_tables.h"
#include "store/user_files.h"

namespace qarn::analysis {

namespace {

constexpr int keycodehelpcontext = 800200;

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Writing or reading qarn.key failed: said once, in the program's words.
void keyfilewarn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text + "\n" + settings::settingsfolder + "qarn.key",
                                 platform::MessageIcon::Warning);
}

}  // namespace

// Both callbacks are called without a test for empty, so each must hold a function.
keycode_Form::keycode_Form(std::function<void(int)> help, std::function<void()> captions, QWidget* parent)
    : QDialog(parent), help_(std::move(help)), captions_(std::move(captions))
{
    setWindowTitle("株ぽるてむ（キー割り当て）");
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    List1 = new QListWidget;
    List1->setObjectName("List1");
    // Item 0 stands for table row 1, hence the + 1 in the handlers; List2 counts from 0, as
    // keycommandlist does.
    for (int row = 1; row <= store::keynamecount; ++row) {
        List1->addItem(qs(store::keyname(row)));
    }
    List2 = new QListWidget;
    List2->setObjectName("List2");
    for (const keycommandentry& entry : keycommandlist()) {
        List2->addItem(QString::fromStdString(entry.name));
    }
    List2->setMinimumWidth(320);
    lists->addWidget(new QLabel("キーコード："), 0, 0);
    lists->addWidget(new QLabel("コマンド："), 0, 1);
    lists->addWidget(List1, 1, 0);
    lists->addWidget(List2, 1, 1);
    lists->setColumnStretch(1, 1);
    layout->addLayout(lists);
    layout->addWidget(new QLabel("キー割り当て"));
    Text1 = new QLineEdit;
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    layout->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("OK");
    Command2 = new QPushButton("キャンセル");
    Command3 = new QPushButton("初期に戻す");
    Command4 = new QPushButton("ヘルプ");
    int number = 1;
    for (QPushButton* button : {Command1, Command2, Command3, Command4}) {
        button->setObjectName(QString("Command%1").arg(number++));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Connected once both lists are filled, and before Form_Load, whose row change has to reach
    // List1_Click.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Form_Load();
}

void keycode_Form::Form_Load() { tableprepare(); }

void keycode_Form::tableprepare()
{
    try {
        keytableprepare();
    } catch (const std::exception&) {
        keyfilewarn("キー割り当てを保存できませんでした。");
    }
    // currentRowChanged is sent for a real change of row. Going through -1 makes row 0 count as
    // one, so the binding is shown anew even if the first key was already chosen when
    // Command3_Click reset the table.
    List1->setCurrentRow(-1);
    List1->setCurrentRow(0);
}

// A stored code missing from the command list shows as no command; the row keeps its code
// until the user binds the key.
void keycode_Form::List1_Click()
{
    const int row = List1->currentRow() + 1;
    if (row < 1) {
        return;
    }
    const int position = keycommandposition(store::keytable[row].commandcode);
    // Moving List2 sets off List2_Click. Without the flag, a stored code the list does not know
    // would be overwritten with position 0 and code 0.
    showing_ = true;
    List2->setCurrentRow(position);
    showing_ = false;
    bindingshow(row, position);
}

void keycode_Form::List2_Click()
{
    const int row = List1->currentRow() + 1;
    const int position = List2->currentRow();
    if (showing_ || row < 1 || position < 0) {
        return;
    }
    store::keytable[row].commandindex = static_cast<std::int16_t>(position);
    store::keytable[row].commandcode = keycommandlist()[static_cast<std::size_t>(position)].code;
    bindingshow(row, position);
}

void keycode_Form::bindingshow(int row, int position)
{
    Text1->setText(qs(store::keyname(row)) + " ＝ " +
                   QString::fromStdString(keycommandlist()[static_cast<std::size_t>(position)].name));
}

void keycode_Form::Command1_Click()
{
    store::keycount = store::keynamecount;
    try {
        store::keytablesave();
    } catch (const std::exception&) {
        keyfilewarn("キー割り当てを保存できませんでした。");
    }
    // Closing runs done, which loads the file again: after a failed save the new bindings are
    // gone.
    close();
}

void keycode_Form::Command2_Click() { close(); }

void keycode_Form::Command3_Click()
{
    // A count of 0 is what keytableprepare takes for a missing table, so it binds the defaults and
    // writes them. Command2_Click does not bring the old bindings back afterwards.
    store::keycount = 0;
    tableprepare();
}

void keycode_Form::Command4_Click() { help_(keycodehelpcontext); }

void keycode_Form::done(int result)
{
    // Loaded before captions_ runs, so that the menus do not show dropped edits. A failed load is
    // reported, and the dialog still closes.
    try {
        store::keytableload();
    } catch (const std::exception&) {
        keyfilewarn("キー割り当てを読み込めませんでした。");
    }
    captions_();
    QDialog::done(result);
}

}  // namespace qarn::analysis
