/*
 * Builds the verification dialog and runs one verification at a time from the texts in its boxes.
 * A click on Command1_ copies the file name and both rates, takes a run hold and calls verifyrun,
 * which reports back through the VerifyView base so that Label7_ follows the stock in work. While
 * that call handles window events, the disabled button, the hold and the reject override keep a
 * second run from starting and the window from closing. Messages about the outcome are shown here,
 * after the run returns or throws.
 */
#include "analysis/verification/verify_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt_window_helpers.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/run_hold.h"
#include "settings/settings.h"

namespace qarn::analysis {

namespace {

constexpr int helpcontext = 300030;

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

}  // namespace

verify_Form::verify_Form(std::function<void(int)> helpshow, QWidget* parent)
    : QDialog(parent),
      helpshow_(std::move(helpshow)),
      Label3_(new QLabel(QStringLiteral("株価検証用ファイル："), this)),
      verifyfiletxt_(new QLineEdit(this)),
      searchcmd_(new QPushButton(QStringLiteral("検索..."), this)),
      verifytxt_{new QLineEdit(QStringLiteral("10"), this), new QLineEdit(QStringLiteral("-10"), this)},
      Label7_(new QLabel(this)),
      Command1_(new QPushButton(QStringLiteral("株価検証"), this)),
      Command2_(new QPushButton(QStringLiteral("終了"), this)),
      Command3_(new QPushButton(QStringLiteral("ヘルプ"), this))
{
    setObjectName(QStringLiteral("verify_Form"));
    setWindowTitle(QStringLiteral("株ぽるてむ（検証）"));
    // The dialog is the parent of these labels and deletes them; they are locals because no other
    // method uses them.
    auto* Label1 = new QLabel(QStringLiteral("目標利益率："), this);
    auto* Label4 = new QLabel(QStringLiteral("％"), this);
    auto* Label2 = new QLabel(QStringLiteral("ロスカット率："), this);
    auto* Label5 = new QLabel(QStringLiteral("％"), this);
    auto* Label6 = new QLabel(QStringLiteral("銘柄コード："), this);
    // The two verifytxt boxes are not in this table, as the loop further down names them by index.
    const std::pair<QWidget*, const char*> names[] = {
        {Label3_, "Label3"},     {verifyfiletxt_, "verifyfiletxt"}, {searchcmd_, "searchcmd"}, {Label1, "Label1"},
        {Label4, "Label4"},      {Label2, "Label2"},                {Label5, "Label5"},         {Label6, "Label6"},
        {Label7_, "Label7"},     {Command1_, "Command1"},           {Command2_, "Command2"},    {Command3_, "Command3"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QLatin1String(name));
    }
    verifyfiletxt_->setMinimumWidth(360);
    // Sends the box's events through eventFilter first, where a double click opens the file
    // search.
    verifyfiletxt_->installEventFilter(this);

    auto* file = new QHBoxLayout;
    file->addWidget(Label3_);
    file->addWidget(verifyfiletxt_, 1);
    file->addWidget(searchcmd_);
    auto* rates = new QGridLayout;
    const std::array<QLabel*, 2> captions = {Label1, Label2};
    const std::array<QLabel*, 2> percents = {Label4, Label5};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = verifytxt_[static_cast<std::size_t>(i)];
        box->setObjectName(common::controlname("verifytxt", i));
        box->setMaximumWidth(80);
        box->setAlignment(Qt::AlignRight);
        rates->addWidget(captions[static_cast<std::size_t>(i)], i, 0);
        rates->addWidget(box, i, 1);
        rates->addWidget(percents[static_cast<std::size_t>(i)], i, 2);
        // The index is captured by value because the lambda outlives the loop. Qt emits
        // editingFinished on Return as well as on loss of focus, so the check runs in both cases.
        connect(box, &QLineEdit::editingFinished, this, [this, i] { verifytxt_LostFocus(i); });
    }
    // Column 3 holds no widget; it takes the spare width so that the boxes and percent signs stay
    // together on the left.
    rates->setColumnStretch(3, 1);
    auto* code = new QHBoxLayout;
    code->addWidget(Label6);
    code->addWidget(Label7_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);
    buttons->addWidget(Command3_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addLayout(rates);
    layout->addLayout(code);
    layout->addLayout(buttons);

    connect(Command1_, &QPushButton::clicked, this, &verify_Form::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &verify_Form::Command2_Click);
    connect(Command3_, &QPushButton::clicked, this, &verify_Form::Command3_Click);
    connect(searchcmd_, &QPushButton::clicked, this, &verify_Form::searchcmd_Click);
}

verify_Form::~verify_Form() = default;

// The dialog opens in the folder of the file in the box, else in the system folder.
void verify_Form::searchcmd_Click()
{
    const std::string current = s(verifyfiletxt_->text());
    const std::optional<std::string> chosen = platform::notifier().chooseFile(
        "株価検証ファイル", "株価検証ファイル|*.txt|", current.empty() ? settings::systemfolder : current);
    // Without a choice the box keeps its text.
    if (chosen) {
        verifyfiletxt_->setText(q(*chosen));
    }
    common::windowtofront(this);
}

// A rate must read as a 16-bit whole number (a fraction rounds); else the box is emptied.
void verify_Form::verifytxt_LostFocus(int index)
{
    QLineEdit* box = verifytxt_[static_cast<std::size_t>(index)];
    const std::optional<double> value = platform::parseNumber(s(box->text()));
    // The conversion only tests the range. The box keeps what was typed, so 12.5 passes and the
    // run later works with 12.5, not with a rounded rate, while 40000 is refused as above 32767.
    if (!value || !platform::toInt16(*value)) {
        platform::notifier().message(platform::programtitle, "指定値が正しくありません。",
                                     platform::MessageIcon::Warning);
        box->clear();
    }
}

// Called by the run before it works on a stock; the run then yields to events, which lets the new
// text be painted.
void verify_Form::stocklabel(const std::string& code) { Label7_->setText(q(code)); }

void verify_Form::busy(bool running)
{
    Command1_->setEnabled(!running);
}

void verify_Form::Command1_Click()
{
    // Copies of the texts, which must outlive verifyrun because it keeps a reference to them.
    // Typing in the boxes during the run does not change its rates.
    const verifyrates rates{s(verifytxt_[0]->text()), s(verifytxt_[1]->text())};
    // The window stays open while the run works, and no other run starts in its yields.
    const platform::RunHold run(this, "株価検証");
    // Leaves before busy is called, so a refused click does not touch the button that a run in
    // progress has disabled.
    if (run.refused()) {
        return;
    }
    busy(true);
    bool completed = false;
    try {
        // Lives inside the try block, so it is destroyed before the handler shows its message.
        const platform::Hourglass hourglass;
        completed = verifyrun(s(verifyfiletxt_->text()), rates, *this);
    } catch (const std::exception& error) {
        platform::notifier().message(platform::programtitle, std::string("株価検証を中断しました。\r\n") + platform::usertext(error),
                                     platform::MessageIcon::Error);
    }
    // Reached after a caught exception too, so the button comes back either way. In that case
    // completed is still false and the closing message is left out.
    busy(false);
    if (completed) {
        platform::notifier().beep();
        platform::notifier().message(platform::programtitle, "株価検証が完了しました。",
                                     platform::MessageIcon::Information);
    }
}

// QDialog answers the close event by calling reject, so this button is refused during a run just
// like the close box.
void verify_Form::Command2_Click() { close(); }

void verify_Form::Command3_Click()
{
    // Calling an empty std::function would throw, hence the test.
    if (helpshow_) {
        helpshow_(helpcontext);
    }
}

// The close box and Esc are refused while a run goes.
void verify_Form::reject()
{
    // When the base method is not called the dialog stays visible, and QDialog then ignores the
    // close event.
    if (!platform::runworkingin(this)) {
        QDialog::reject();
    }
}

bool verify_Form::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the double click, so the line edit does not also select the word
    // under the pointer.
    if (watched == verifyfiletxt_ && event->type() == QEvent::MouseButtonDblClick) {
        searchcmd_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::analysis
