/*
 * Runs the window that polls delayed quotes on a one-shot timer. The run button hands the chosen
 * list to pollingrunstart; a timeout then calls pollingtick and rearms the timer with the interval
 * it returns, until a tick reports the end and the window closes. Events can arrive while a tick
 * waits for a page, so ticking_, closerequested_ and unloaded_ keep ticks from nesting, put off a
 * close and let the closing steps run once. The polling code shows its progress here through the
 * callbacks in pollview.
 */
#include "download/dailyget_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/qt_window_helpers.h"
#include "download/polling_run.h"
#include "download/qt_command_buttons.h"
#include "download/polling_tables.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/ramdisk_copy.h"
#include "store/system_tables.h"

namespace qarn::download {

namespace {

constexpr int pollinghelp = 800400;
constexpr int listgroup = 12;
constexpr int minutegroup = 14;
// Milliseconds from the start of a run to its first tick; the later intervals come from
// pollingtick.
constexpr int firsttick = 10;

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

dailyget_Form::dailyget_Form(std::function<void(int)> helpshow, std::function<void()> chartredraw,
                             std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Window), helpshow_(std::move(helpshow)), closed_(std::move(closed))
{
    setObjectName("dailyget_Form");
    // Qt deletes the window after an accepted close through deleteLater, so a handler that has
    // called close() still returns into a live object.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("株ぽるてむ（日中足データ取得）");
    build();
    resetpollingrun();
    pollview.codelabel = [this](const std::string& text) { meigaracodelbl->setText(q(text)); };
    pollview.progress = [this](int value) { ProgressBar1->setValue(value); };
    pollview.chartredraw = std::move(chartredraw);
    Form_Load();
}

// The callbacks in pollview hold this window's pointer and pollview outlives it, so they are
// emptied before the widgets go.
dailyget_Form::~dailyget_Form() { pollview = {}; }

void dailyget_Form::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Label1 = new QLabel("取得銘柄の種類：");
    getcmb = new QComboBox;
    getcmb->setObjectName("getcmb");
    // run_cmd_Click passes the row number to pollingrunstart and Form_Load selects ownlistitem by
    // number, so the order of these entries carries meaning: 0 is 全銘柄 and 6 the user's own file.
    getcmb->addItems({"全銘柄", "東証一部銘柄", "東証二部銘柄", "東証以外銘柄", "貸借銘柄", "２２５銘柄",
                      "ファイルに指定された銘柄"});
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(getcmb, 0, 1, 1, 2);
    Label2 = new QLabel("分足データ取得銘柄ファイル");
    Text1 = new QLineEdit;
    Text1->setObjectName("Text1");
    Text1->setMinimumWidth(320);
    Text1->installEventFilter(this);
    Command3 = new QPushButton("検索...");
    Command3->setObjectName("Command3");
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(Command3, 1, 2);
    meigaralbl = new QLabel("銘柄コード：");
    meigaralbl->setObjectName("meigaralbl");
    meigaralbl->installEventFilter(this);
    meigaracodelbl = new QLabel;
    meigaracodelbl->setObjectName("meigaracodelbl");
    grid->addWidget(meigaralbl, 2, 0);
    grid->addWidget(meigaracodelbl, 2, 1, 1, 2);
    layout->addLayout(grid);
    ProgressBar1 = progressbaradd(*layout);
    const commandbuttons buttons = commandbuttonsadd(*layout);
    run_cmd = buttons.run;
    end_cmd = buttons.end;
    help_cmd = buttons.help;
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);  // each tick sets the next interval at its end
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(run_cmd, &QPushButton::clicked, this, [this] { run_cmd_Click(); });
    connect(end_cmd, &QPushButton::clicked, this, [this] { end_cmd_Click(); });
    connect(help_cmd, &QPushButton::clicked, this, [this] { help_cmd_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void dailyget_Form::Form_Load()
{
    failcount = 0;
    settings::registrygroupload(listgroup);
    Text1->setText(q(settings::pollinglist.DailyGetMeigaraFile));
    getcmb->setCurrentIndex(ownlistitem);
    batchsize = 50;
    polllimit = store::stockcount;
    batchmode = platform::notifier().ask(platform::programtitle,
                                         "５０銘柄まとめて株価取得しますか？\r\nはい　：５０銘柄まとめて株価取得\r\n"
                                         "いいえ：１銘柄ずつ株価取得",
                                         platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                                         platform::Answer::No) == platform::Answer::Yes;
    settings::registrygroupload(minutegroup);
    // The settings file's sections are in memory since the start-up and kept by the
    // settings dialog: only the folders go back to the RAM disk, once it was filled.
    store::ramdiskfoldersrepoint();
    waitminutes = 0;
}

void dailyget_Form::Command3_Click()
{
    std::optional<std::string> chosen = platform::notifier().chooseFile(
        "分足データ取得銘柄ファイル", "分足データ取得銘柄ファイル|*.*|", Text1->text().toStdString());
    if (chosen) {
        Text1->setText(q(*chosen));
    }
    common::windowtofront(this);
}

void dailyget_Form::run_cmd_Click()
{
    // The button stays disabled for the whole run, so a second run cannot be started over the
    // first; it comes back when pollingrunstart returns false or the trading session ends.
    run_cmd->setEnabled(false);
    ProgressBar1->setVisible(true);
    pollindex = 0;
    if (pollingrunstart(getcmb->currentIndex(), Text1->text().toStdString())) {
        showMinimized();
        Timer1->start(firsttick);
        return;
    }
    run_cmd->setEnabled(true);
    ProgressBar1->setVisible(false);
}

void dailyget_Form::Timer1_Timer()
{
    if (ticking_ || unloaded_) {
        return;
    }
    // A close during the tick waits for its page; another window's run lets the tick wait.
    const platform::RunHold run(this, "日中足データ取得", nullptr, platform::RunClose::bywindow);
    if (run.refused()) {
        // start() without a number reuses the last interval: a first tick that is refused comes
        // again after 10 ms, one refused after an outcome of 60000 comes after another 60000 ms.
        Timer1->start();
        return;
    }
    ticking_ = true;
    pollingtickoutcome outcome = pollingtick();
    // Cleared before the close() calls below, since closeEvent turns a close away while it is set.
    ticking_ = false;
    // Comes before the outcome is looked at, so a close asked for during the tick neither rearms
    // the timer nor shows the end-of-session message.
    if (closerequested_) {
        close();
        return;
    }
    if (!outcome.ended) {
        Timer1->start(outcome.interval);
        return;
    }
    run_cmd->setEnabled(true);
    ProgressBar1->setVisible(false);
    platform::notifier().message(platform::programtitle, "証券市場の立会時間は終了しました。",
                                 platform::MessageIcon::Warning);
    close();
}

void dailyget_Form::meigaralbl_DblClick() { pollingredisplay(); }

void dailyget_Form::help_cmd_Click()
{
    if (helpshow_) {
        helpshow_(pollinghelp);
    }
}

void dailyget_Form::end_cmd_Click() { close(); }

void dailyget_Form::closeEvent(QCloseEvent* event)
{
    if (ticking_) {
        // A page is awaited: the tick stores nothing more and closes the window when the
        // page has come.
        pollingclosing = true;
        closerequested_ = true;
        event->ignore();
        return;
    }
    Form_QueryUnload();
    event->accept();
}

void dailyget_Form::Form_QueryUnload()
{
    if (unloaded_) {
        return;
    }
    // Set ahead of the steps, so that a further close or a late timeout in Timer1_Timer returns at
    // once: the settings are saved and closed_ is called a single time.
    unloaded_ = true;
    Timer1->stop();
    settings::pollinglist.DailyGetMeigaraFile = Text1->text().toStdString();
    settings::registrygroupsave(listgroup);
    // Qt does not support exceptions leaving an event handler, and this runs inside closeEvent;
    // the error is shown and closed_ still runs.
    try {
        pollingfinish();
    } catch (const std::exception& error) {
        platform::notifier().message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Warning);
    }
    if (closed_) {
        closed_();
    }
}

bool dailyget_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Text1) {
            Command3_Click();
            // Returning true ends the event here, so the line edit does not also select the word
            // under the pointer; events not handled here go on to the base class.
            return true;
        }
        if (watched == meigaralbl) {
            meigaralbl_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qarn::download
