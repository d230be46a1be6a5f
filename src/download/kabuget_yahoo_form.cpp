/*
 * Runs the web download of prices from a dialog, either at once or at a reserved time watched by a
 * one-minute timer. A press, the keyboard or the timer all lead to run_cmd_Click, which lets one
 * run through at a time and hands the work to webdownloadrun. The run reports back through the
 * shared downloadview hooks, which the dialog sets while it lives. A close during a run only sets
 * stopasked_; the window really closes after the run has returned, and done then saves the
 * settings and ends the reservation.
 */
#include "download/kabuget_yahoo_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/qt_window_helpers.h"
#include "download/download_tables.h"
#include "download/download_view.h"
#include "download/market_pages.h"
#include "download/qt_command_buttons.h"
#include "download/update_form.h"
#include "download/web_download_run.h"
#include "platform/http.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr int webdownloadhelp = 200006;
constexpr int settingsgroup = 18;
// The reservation is looked at once a minute.
constexpr int tickmilliseconds = 60000;
// Compared for equality, so a further modifier reported by shiftstate defeats the match.
constexpr std::int16_t shiftctrl = 3;

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

kabuget_yahoo_Form::kabuget_yahoo_Form(std::int16_t source, platform::DateTime& newestdaydate,
                                       std::function<void(int)> helpshow, std::function<void()> focusback,
                                       QWidget* parent)
    : QDialog(parent), source_(source), newestdaydate_(newestdaydate), helpshow_(std::move(helpshow)),
      focusback_(std::move(focusback))
{
    setObjectName("kabuget_yahoo_Form");
    // The widgets must exist before the hooks below and Form_Load use them.
    build();
    downloadview.caption = [this](const std::string& text) { setWindowTitle(q(text)); };
    downloadview.status = [this](const std::string& text) { Label3->setText(q(text)); };
    downloadview.code = [this](const std::string& text) { meigaracodelbl->setText(q(text)); };
    downloadview.progress = [this](int value) { ProgressBar1->setValue(value); };
    downloadview.progressshown = [this](bool shown) { ProgressBar1->setVisible(shown); };
    // The update window is modal: exec returns to the caller only after it has been closed.
    updatewindowshow = [this] {
        update_Form form(newestdaydate_, this);
        form.exec();
    };
    Form_Load();
}

kabuget_yahoo_Form::~kabuget_yahoo_Form()
{
    // The hooks capture this window; left in place, they would call into a destroyed object.
    downloadview = {};
    updatewindowshow = {};
}

void kabuget_yahoo_Form::build()
{
    auto* layout = new QVBoxLayout(this);
    Label3 = new QLabel;
    Label3->setObjectName("Label3");
    layout->addWidget(Label3);
    auto* grid = new QGridLayout;
    Label1 = new QLabel("銘柄コード：");
    Label1->setObjectName("Label1");
    Label1->setToolTip("Shift+Ctrl+右クリック：月替わりの情報取得の抑止");
    // A QLabel has no click signal, so its presses are caught in eventFilter.
    Label1->installEventFilter(this);
    meigaracodelbl = new QLabel;
    meigaracodelbl->setObjectName("meigaracodelbl");
    meigaracodelbl->setMinimumWidth(360);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(meigaracodelbl, 0, 1);
    layout->addLayout(grid);
    update_Check = new QCheckBox("同時に株価更新");
    update_Check->setObjectName("update_Check");
    layout->addWidget(update_Check);
    ProgressBar1 = progressbaradd(*layout);
    const commandbuttons buttons = commandbuttonsadd(*layout);
    run_cmd = buttons.run;
    end_cmd = buttons.end;
    help_cmd = buttons.help;
    run_cmd->setToolTip("Shift+Ctrl+右クリック：株価ダウンロードの予約");
    run_cmd->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(tickmilliseconds);
    // The press starts the run (see eventFilter): the click answers the keyboard alone.
    connect(run_cmd, &QPushButton::clicked, this, [this] { run_cmd_Click(); });
    // close leads to closeEvent, so during a run this button asks for a stop instead of closing
    // the window.
    connect(end_cmd, &QPushButton::clicked, this, [this] { close(); });
    connect(help_cmd, &QPushButton::clicked, this, [this] {
        if (helpshow_) {
            helpshow_(webdownloadhelp);
        }
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void kabuget_yahoo_Form::Form_Load()
{
    setWindowTitle(q(idlecaption(source_)));
    Label3->setText(q(idlestatus(source_)));
    // The group is loaded before the check box reads its option from it.
    settings::registrygroupload(settingsgroup);
    update_Check->setChecked(settings::webdownloadoptions.YahooKabugetAndUpdate != 0);
    marketletterload();
}

// Called from done, so the check box is saved however the window is closed.
void kabuget_yahoo_Form::Form_QueryUnload()
{
    reservationactive = 0;
    settings::webdownloadoptions.YahooKabugetAndUpdate = update_Check->isChecked() ? 1 : 0;
    settings::registrygroupsave(settingsgroup);
    Timer1->stop();
    // Timer1_Timer looks for this empty reservation after its run, to learn that the window was
    // closed meanwhile.
    reservation_.reset();
}

void kabuget_yahoo_Form::run_cmd_Click()
{
    if (running_) {
        return;  // one run at a time: a press or a tick during a run starts none
    }
    // A close during the run stops it at its next page; no other run starts in its yields.
    const platform::RunHold run(this, "株価取得", &platform::notifier(), platform::RunClose::bywindow);
    if (run.refused()) {
        return;
    }
    running_ = true;
    // Cleared before the run, so a stop asked of an earlier run cannot end this one.
    stopasked_ = false;
    run_cmd->setEnabled(false);
    webdownloadresult result;
    {
        // The inner block limits the scope: stopasked_ is tied to the HTTP requests only while
        // webdownloadrun works.
        platform::HttpStopScope stoppable(stopasked_);
        result = webdownloadrun(source_, update_Check->isChecked());
    }
    // Only a completed run turns the code label into a count; otherwise the last code shown stays.
    if (result.completed) {
        Label1->setText("取得銘柄数：");
        meigaracodelbl->setText(q(result.readout));
    }
    run_cmd->setEnabled(true);
    ProgressBar1->setVisible(false);
    // Must be cleared before the close below, since closeEvent and done take a close with running_
    // set for another stop request and keep the window open.
    running_ = false;
    if (stopasked_) {
        failedpages.clear();  // a stopped run reports nothing, nor leaves its list to the next
        close();              // the close asked during the run
        return;
    }
    webdownloadendmessages(result);
}

// Without Shift+Ctrl, a press of whichever button starts the run. With them, the right button asks
// for a reservation, the left one runs and a middle press starts nothing.
void kabuget_yahoo_Form::run_cmd_MouseDown(Qt::MouseButton button, std::int16_t shift)
{
    reservationactive = 0;
    if (shift != shiftctrl) {
        run_cmd_Click();
    } else if (button == Qt::RightButton) {
        reservationask();
    } else if (button == Qt::LeftButton) {
        run_cmd_Click();
    }
}

void kabuget_yahoo_Form::reservationask()
{
    platform::Answer answer = platform::notifier().ask(
        platform::programtitle,
        "株価ダウンロードを毎日予約しますか？\r\nはい　　　：毎日予約\r\nいいえ　　：本日のみ予約\r\n"
        "キャンセル：予約しない",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNoCancel, platform::Answer::Cancel);
    if (answer == platform::Answer::Cancel) {
        return;
    }
    // Yes reserves every day and No only today; the result is empty when the stored time cannot be
    // read as a time.
    reservation_ = reservationarm(settings::KabugetReserveTime, answer == platform::Answer::Yes);
    if (!reservation_) {
        platform::notifier().message(platform::programtitle,
                                     "予約時刻（" + settings::KabugetReserveTime + "）が時刻ではないため、予約できません。",
                                     platform::MessageIcon::Warning);
        return;
    }
    run_cmd->setText("予約");
    // While the button is disabled, eventFilter swallows its presses, so a reservation is given up
    // by closing the window.
    run_cmd->setEnabled(false);
    Timer1->start();
    reservationactive = -1;
}

void kabuget_yahoo_Form::Timer1_Timer()
{
    if (platform::runworking() && !running_) {
        return;  // another window's run: the reserved time stays ahead of the last tick until it ends
    }
    // The reservation is tested first because reservationticked needs one to work on.
    if (!reservation_ || reservationticked(*reservation_) != reservationtick::run || running_) {
        return;
    }
    run_cmd->setText("実行");
    // Events are handled during the run, so the window may be closed and the reservation reset
    // before this call returns.
    run_cmd_Click();
    if (!reservation_) {
        return;  // the run was stopped by a close, which ended the reservation
    }
    if (reservation_->reservedaily) {
        // run_cmd_Click has enabled the button again, so a daily reservation puts back its waiting
        // look; the timer goes on for the next day.
        run_cmd->setText("予約");
        run_cmd->setEnabled(false);
    } else {
        Timer1->stop();
        reservation_.reset();
    }
}

void kabuget_yahoo_Form::Label1_MouseDown(Qt::MouseButton button, std::int16_t shift)
{
    if (shift != shiftctrl || button != Qt::RightButton) {
        return;
    }
    platform::Answer answer = platform::notifier().ask(
        platform::programtitle,
        "月替わりの情報取得を抑止しますか？\r\nはい　　　　：分割情報等を取得しない\r\n"
        "いいえ　　　：分割情報等を取得する",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::No);
    // Yes stores -1 and No, also the default answer, stores 0, so asking again can lift the
    // suppression.
    settings::MonthNotGet = answer == platform::Answer::Yes ? -1 : 0;
}

void kabuget_yahoo_Form::closeEvent(QCloseEvent* event)
{
    if (running_) {
        stopasked_ = true;  // the window closes once the run has ended
        event->ignore();
        return;
    }
    // Outside a run, QDialog passes the close of a visible dialog through reject to done, where
    // the settings are saved; saving here too would do it twice.
    QDialog::closeEvent(event);
}

void kabuget_yahoo_Form::done(int result)
{
    if (running_) {
        stopasked_ = true;  // Escape during a run, as the close box
        return;
    }
    Form_QueryUnload();
    QDialog::done(result);
    // Called after QDialog::done has hidden the dialog, so the focus goes back to a window no
    // longer covered by it.
    if (focusback_) {
        focusback_();
    }
}

bool kabuget_yahoo_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || (watched != run_cmd && watched != Label1)) {
        return QDialog::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const std::int16_t shift = common::shiftstate(mouse->modifiers());
    if (watched == Label1) {
        Label1_MouseDown(mouse->button(), shift);
        // The label's press goes on to normal handling, unlike the run button's, which ends in
        // this filter.
        return QDialog::eventFilter(watched, event);
    }
    if (!run_cmd->isEnabled()) {
        return true;  // a disabled button still passes its presses to this filter
    }
    run_cmd_MouseDown(mouse->button(), shift);
    return true;  // the press was the command: no click follows it
}

}  // namespace qarn::download
