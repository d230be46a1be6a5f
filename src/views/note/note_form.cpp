#include "views/note/note_form.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

#include "views/note/note_pages.h"
#include "chart/chart_state.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/program_closing.h"
#include "platform/qt_keyboard_rules.h"
#include "platform/run_hold.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::views {

namespace {

constexpr int notehelpcontext = 800300;

struct pagewords {
    const char* button;
    const char* caption;   // the window caption before the stock's name
    const char* question;  // asked on closing with unsaved edits
};
constexpr std::array<pagewords, notepagecount> pages = {{
    {"決算書", "株ぽるてむ（決算書データ：", "決算書データの内容を変更して終了しますか？"},
    {"概要", "株ぽるてむ（会社の概要：", "会社の概要の内容を変更して終了しますか？"},
    {"財務", "株ぽるてむ（業績・財務の推移：", "業績・財務の推移の内容を変更して終了しますか？"},
    {"指標", "株ぽるてむ（投資参考指標：", "投資参考指標の内容を変更して終了しますか？"},
    {"ノート", "株ぽるてむ（銘柄情報ノート：", "銘柄情報ノートの内容を変更して終了しますか？"},
}};

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

// A page file as the box shows it: code page 932 with CR LF lines to UTF-8 lines.
QString pagetext(const std::string& bytes)
{
    QString text = QString::fromStdString(platform::utf8FromCp932Lenient(bytes));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

note_Form::note_Form(std::function<void(int)> help, QWidget* parent) : QDialog(parent), help_(std::move(help))
{
    const bool chartstock = chart::chartstate.pagingfocus == 1;
    code_ = chartstock ? store::currentstockcode : store::secondstockcode;
    name_ = chartstock ? store::currentcompanyname : store::secondcompanyname;

    auto* layout = new QVBoxLayout(this);
    RichTextBox1 = new QPlainTextEdit;
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setMinimumSize(560, 400);
    platform::tabtyping(*RichTextBox1);  // a note's columns are set with tabs
    layout->addWidget(RichTextBox1, 1);
    auto* frame = new QGroupBox("情報表示");
    auto* kinds = new QHBoxLayout(frame);
    for (int kind = 0; kind < notepagecount; ++kind) {
        QPushButton* button = new QPushButton(pages[static_cast<std::size_t>(kind)].button);
        button->setObjectName(QString("company_cmd(%1)").arg(kind));
        kinds->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, kind] { company_cmd_Click(kind); });
        company_cmd[static_cast<std::size_t>(kind)] = button;
    }
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("更新");
    Command2 = new QPushButton("クリア");
    Command3 = new QPushButton("情報取得");
    Command4 = new QPushButton("終了");
    Command5 = new QPushButton("ヘルプ");
    int number = 1;
    for (QPushButton* button : {Command1, Command2, Command3, Command4, Command5}) {
        button->setObjectName(QString("Command%1").arg(number++));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { close(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(RichTextBox1, &QPlainTextEdit::textChanged, this, [this] { changed_ = true; });

    // Every page file is there while the window is open; closing deletes those left empty.
    std::error_code ignored;
    std::filesystem::create_directories(settings::appfolder + "note", ignored);
    for (int kind = 0; kind < notepagecount; ++kind) {
        const std::string path = notepagepath(kind, code_);
        if (!std::filesystem::exists(path) && !platform::writeFileAtomically(path, "").ok()) {
            warn("銘柄情報のファイルを作成できませんでした。\r\n" + path);
        }
    }
    pageshow(userpage);
}

void note_Form::captionset()
{
    setWindowTitle(QString::fromStdString(std::string(pages[static_cast<std::size_t>(kind_)].caption) + name_ + "[" +
                                          std::to_string(code_) + "]）"));
}

void note_Form::pageshow(int kind)
{
    kind_ = kind;
    captionset();
    const std::optional<std::string> bytes = platform::readFileBytes(notepagepath(kind_, code_));
    RichTextBox1->setPlainText(pagetext(bytes.value_or(std::string())));
    changed_ = false;
}

void note_Form::pagesave(const std::string& text)
{
    std::string lines = text;
    for (std::size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 2)) {
        lines.replace(at, 1, "\r\n");
    }
    const std::string path = notepagepath(kind_, code_);
    const platform::WriteResult written = platform::writeFileAtomically(path, platform::cp932FromUtf8Replacing(lines));
    if (!written.ok()) {
        warn("銘柄情報を保存できませんでした。\r\n" + written.reason());
        return;
    }
    changed_ = false;
}

void note_Form::company_cmd_Click(int index)
{
    unsavedask();
    pageshow(index);
}

void note_Form::Command1_Click() { pagesave(RichTextBox1->toPlainText().toStdString()); }

void note_Form::Command2_Click()
{
    RichTextBox1->clear();
    pagesave("");
}

void note_Form::Command3_Click()
{
    // The pages are written as each arrives: the window and the program stay till then, and
    // no run starts in the events the fetch lets through.
    const platform::RunHold run(this, "情報取得");
    if (run.refused()) {
        return;
    }
    Command3->setEnabled(false);
    std::string failures;
    for (int kind : {profilepage, historypage, indicatorpage}) {
        notepagefetch(kind, failures);
    }
    Command3->setEnabled(true);
    if (!failures.empty()) {
        warn("次の情報を取得できませんでした。" + failures);
    }
}

void note_Form::notepagefetch(int kind, std::string& failures)
{
    // A lookup without side effects: the chart stock and the second stock stay.
    if (store::stocklookup(code_) == -999) {
        platform::notifier().message(platform::programtitle, store::stocknotfoundmessage(code_),
                                     platform::MessageIcon::Information);
        return;
    }
    if (const std::string failure = companypagefetch(code_, kind); !failure.empty()) {
        failures += "\r\n" + std::string(pages[static_cast<std::size_t>(kind)].button) + "：" + failure;
    }
}

void note_Form::Command5_Click()
{
    if (help_) {
        help_(notehelpcontext);
    }
}

// Whatever leaves the page shown, a close or another page, asks first about its unsaved
// edits, and saves them on a yes.
void note_Form::unsavedask()
{
    if (!changed_) {
        return;
    }
    if (platform::programcloses()) {  // nobody answers at a logout: what was typed is kept
        pagesave(RichTextBox1->toPlainText().toStdString());
        return;
    }
    const platform::Answer answer =
        platform::notifier().ask(platform::programtitle, pages[static_cast<std::size_t>(kind_)].question,
                                 platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::Yes);
    if (answer == platform::Answer::Yes) {
        pagesave(RichTextBox1->toPlainText().toStdString());
    }
}

// Esc closes through the same question as the close box.
void note_Form::reject() { close(); }

void note_Form::closeEvent(QCloseEvent* event)
{
    // The pages being fetched are written when each arrives: the window stays till then.
    if (platform::runworkingin(this)) {
        event->ignore();
        return;
    }
    unsavedask();
    for (int kind = 0; kind < notepagecount; ++kind) {
        const std::string path = notepagepath(kind, code_);
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored) && std::filesystem::file_size(path, ignored) == 0) {
            std::filesystem::remove(path, ignored);
        }
    }
    event->accept();
    QDialog::reject();
}

}  // namespace qarn::views
