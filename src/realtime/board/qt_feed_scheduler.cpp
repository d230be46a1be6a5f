/*
 * Joins the scheduler and the tick replay to the Qt quote window. One windowscheduler per window
 * serves as the scheduler's host, as the replay's view and as event filter for the tools' right
 * clicks and double click. The window's commands reach it through a shared pointer to the current
 * one, looked up at each call. The window's timer drives tick, which copies the settings into the
 * scheduler's state and then runs the tasks; the replay works on that same state.
 */
#include "realtime/board/qt_feed_scheduler.h"

#include <filesystem>
#include <functional>

// The core headers first: Qt's headers define "slots", a field name of the store's.
#include "analysis/screening/analysis_days.h"
#include "minutechart/minute_info_popup.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "realtime/board/feed_scheduler_host.h"
#include "realtime/board/quote_window.h"
#include "realtime/board/stored_day_redisplay.h"
#include "realtime/board/tick_replay.h"
#include "realtime/feed/feed_symbols.h"
#include "realtime/feed/real_list.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/relay/relay_summary.h"
#include "settings/settings.h"

#include "analysis/screening/analysisday_form.h"
#include "minutechart/tooltip2_form.h"
#include "realtime/board/rss_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace qarn::realtime {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

/// The mouse state as the handlers compare it: 1 Shift, 2 Ctrl, 4 Alt, summed.
/// The edge of a tool's click: a file that cannot be read or written is said, never left to
/// end the program; the tools have put their controls back by then.
void guarded(const char* what, const std::function<void()>& click)
{
    try {
        click();
    } catch (const std::exception& error) {
        platform::notifier().message(platform::programtitle, std::string(what) + "\r\n" + platform::usertext(error),
                                     platform::MessageIcon::Error);
    }
}

int shiftstate(Qt::KeyboardModifiers modifiers)
{
    // Callers compare the sum exactly: Shift with Ctrl gives 3, while adding Alt gives 7 and no
    // longer matches.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
           (modifiers & Qt::AltModifier ? 4 : 0);
}

class windowscheduler : public QObject, public feedschedulercorehost, public replaywindow {
public:
    // The window is the QObject parent and so deletes this object. The newest scheduler becomes
    // the current one.
    explicit windowscheduler(rss_Form& window) : QObject(&window), window_(window)
    {
        current_ = this;
        // The buttons' own click signal answers the left button only, and labels have none, so
        // right clicks are caught by a filter.
        for (QObject* watched : std::initializer_list<QObject*>{window.rss_update_Command, window.rss_update_Label,
                                                                window.rss_update_Text, window.rss_reshow_Command}) {
            watched->installEventFilter(this);
        }
    }
    ~windowscheduler() override
    {
        // A newer window's scheduler may already be the current one, and the older one must not
        // clear it. When the window deletes its children its own form part is already gone, so
        // window_ is not used here.
        if (current_ == this) {
            current_ = nullptr;
        }
        // a closed window's choice of the second stock is not kept for the next one
        secondstockinfocurrent.clear();
    }

    static windowscheduler* current() { return current_; }

    void tick()
    {
        const settings::realtimesettingsrecord& feed = settings::realtimesettings;
        feedschedulestate& state = scheduler_.state;
        // The settings are copied before each tick, so a change made in the window or the settings
        // holds from the next tick on.
        state.reshowinterval = static_cast<std::int16_t>(reshowinterval());
        state.openingreshownormal = quotewindow.openingreshownormal;
        state.reshowonchangeonly = feed.RealChartReshowOption != 0;
        state.rssanalysismeigaracode2x = feed.RssAnalysisMeigaraCode2x;
        state.rssanalysismeigaracode2 = feed.RssAnalysisMeigaraCode2;
        scheduler_.tick();
    }
    void updateclick()
    {
        // The replay of the recorded ticks keeps the window open, and no other run starts in its yields.
        const platform::RunHold run(&window_, "株価更新");
        // When another run is at work the click does nothing. The hold lives to the end of the
        // function and so covers the whole replay.
        if (!run.refused()) {
            replayer_.updateclick(window_.rss_update_Text->text().toStdString());
        }
    }
    void reshowclick()
    {
        // The redisplay waits between its steps, letting events through: the window stays.
        const platform::RunHold run(&window_, "再表示");
        if (run.refused()) {
            return;
        }
        // The redisplay gets three handles: the window's timer, its own button, and a chart redraw
        // that reuses no cached values. The wait between steps is the one chosen in waitchoose.
        storeddayredisplay({[this](bool on) { enabletimer(on); },
                            [this](bool on) { window_.rss_reshow_Command->setEnabled(on); },
                            [this] { feedschedulercorehost::chartredraw(false); }},
                           redisplaywait_);
    }

    // feedschedulerhost
    std::string shownclock() override { return window_.now_time_Label->text().toStdString(); }
    void showclock(const std::string& date, const std::string& time) override { window_.showclock(date, time); }
    // Goes through the button, so a restart takes the same path as a user's press. Qt ignores
    // click() on a disabled button, so nothing starts while a start is already running.
    void startacquisition() override { window_.run_cmd->click(); }
    std::string minifuturessymbolbuild() override
    {
        // The contract option is read at each build, so switching the box shows in the next symbol
        // built.
        return rsssymbolbuild(1005, window_.monthlycontractmonth_Check->isChecked() ? 1 : 0);
    }
    void stocklistreload() override { reallistload(window_.Text1->text().toStdString()); }
    void minuteinfopopup() override
    {
        // Once the user has closed the pop-up, the ticked box alone does not bring it back.
        if (window_.RssTechnicalAlwaysView_Check->isChecked() && !minutechart::minuteinfopopupclosed) {
            minutechart::minuteinfopopup(window_);
        }
    }
    bool replaystep(platform::DateTime moment) override
    {
        // A step lets events through at a stock-day's start: the window stays open through it.
        // Another window's run at work lets the step wait for a later tick.
        const platform::RunHold run(&window_, "株価更新", nullptr);
        // A refused hold returns true without taking a step, which ends the tick just as a step
        // that claims it would.
        return run.refused() || replayer_.replaystep(moment);
    }

    // replaywindow
    void showprogress(float percent) override { window_.ProgressBar1->setValue(static_cast<int>(percent)); }
    void showprogressbar(bool shown) override { window_.ProgressBar1->setVisible(shown); }
    void showstocklabel(const std::string& caption) override { window_.rss_update_meigara_Label->setText(q(caption)); }
    void showstocklabelvisible(bool shown) override { window_.rss_update_meigara_Label->setVisible(shown); }
    void enableupdatebutton(bool enabled) override { window_.rss_update_Command->setEnabled(enabled); }
    void settimerinterval(int milliseconds) override { window_.Timer1->setInterval(milliseconds); }
    void enabletimer(bool enabled) override
    {
        if (enabled) {
            // Starting a QTimer that already runs begins its interval anew, so the next tick comes
            // a full interval later.
            window_.Timer1->start();
        } else {
            window_.Timer1->stop();
        }
    }
    // The replay's redraw has no argument and never keeps the cache. Declaring it would hide the
    // version with the flag, which the using line below keeps visible.
    void chartredraw() override { feedschedulercorehost::chartredraw(false); }
    using feedschedulercorehost::chartredraw;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the double click, so the text field does not also select a word.
        // The other paths return false and leave the event to the widget.
        if (event->type() == QEvent::MouseButtonDblClick && watched == window_.rss_update_Text) {
            stocklistchoose();
            return true;
        }
        if (event->type() != QEvent::MouseButtonRelease) {
            return false;
        }
        // The cast holds because the type was checked just above; it must stay below that test.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) {
            return false;
        }
        const int shift = shiftstate(mouse->modifiers());
        if (watched == window_.rss_update_Command && shift == 3) {
            modechoose();
        } else if (watched == window_.rss_update_Label && shift == 3) {
            updatedayschoose();
        } else if (watched == window_.rss_reshow_Command && shift == 3) {
            // The redisplay button has two right-click tools: with Shift and Ctrl the days, with
            // Shift alone the wait.
            reshowdayschoose();
        } else if (watched == window_.rss_reshow_Command && shift == 1) {
            waitchoose();
        }
        return false;
    }

private:
    void modechoose()
    {
        const std::optional<std::string> answer =
            platform::notifier().inputBox(platform::programtitle, replaymodeprompt(), "3");
        // Cancelling counts as an empty answer, and the mode changes only when the answer yields
        // one.
        if (const std::optional<replaymode> mode = replaymodeanswer(answer.value_or(""))) {
            replayer_.mode = *mode;
        }
    }
    void updatedayschoose()
    {
        // Number 1 stands for the update's day list and 2 for the redisplay's, in the dialog as in
        // the file name call.
        analysis::analysisdayshow(1, &window_);
        if (std::filesystem::exists(analysis::analysisdayfile(1))) {
            platform::notifier().message(platform::programtitle,
                                         "リアル株価更新日付ファイル（rss_updateday.txt）を\r\n"
                                         "システムファイルと同じディレクトリに作成しました。",
                                         platform::MessageIcon::Information);
        }
    }
    void reshowdayschoose()
    {
        analysis::analysisdayshow(2, &window_);
        // The check may return nothing, and then no message is shown.
        if (const std::optional<std::string> message = redisplaydaycheck()) {
            platform::notifier().message(platform::programtitle, *message, platform::MessageIcon::Information);
        }
    }
    void waitchoose()
    {
        const std::optional<std::string> answer =
            platform::notifier().inputBox(platform::programtitle, redisplaywaitprompt, "0");
        // The wait is replaced in every case, so cancelling hands an empty text to
        // redisplaywaitanswer and stores what it makes of it.
        redisplaywait_ = redisplaywaitanswer(answer.value_or(""));
    }
    void stocklistchoose()
    {
        const std::optional<std::string> chosen = platform::notifier().chooseFile(
            platform::programtitle, "リアルタイム株価更新銘柄ファイル|*.txt;*.csv|",
            window_.rss_update_Text->text().toStdString());
        // A cancelled dialog or an empty name leaves the earlier path in the field.
        if (chosen && !chosen->empty()) {
            window_.rss_update_Text->setText(q(*chosen));
        }
        // Brings the quote window back to the front after the file dialog, whatever was chosen.
        window_.raise();
        window_.activateWindow();
    }

    // Null while no quote window is open, so users of current() have to test it.
    static inline windowscheduler* current_ = nullptr;
    rss_Form& window_;
    feedscheduler scheduler_{*this};
    // Has to be declared after scheduler_, because members are built in this order and the replay
    // is handed that scheduler's state.
    tickreplayer replayer_{*this, scheduler_.state};
    float redisplaywait_ = 0;
};

}  // namespace

void feedschedulercommandsinstall()
{
    quotewindowcalls& calls = quotewindowcommands();
    // The handlers hold no scheduler themselves, so they can be installed before a window exists
    // and do nothing after it has closed.
    calls.Timer1_Timer = [] {
        if (windowscheduler* scheduler = windowscheduler::current()) {
            scheduler->tick();
        }
    };
    calls.rss_update_Command_Click = [] {
        if (windowscheduler* scheduler = windowscheduler::current()) {
            guarded("株価更新できませんでした。", [scheduler] { scheduler->updateclick(); });
        }
    };
    calls.rss_reshow_Command_Click = [] {
        if (windowscheduler* scheduler = windowscheduler::current()) {
            guarded("分足チャートを再表示できませんでした。", [scheduler] { scheduler->reshowclick(); });
        }
    };
    // Needs no scheduler, so it runs without looking for the current one.
    calls.admput_Command_Click = [] { guarded("当日の銘柄情報を書き込めませんでした。", [] { admrelaysend(); }); };
}

// The pointer is not kept because the window owns the object. Attach once per window: a second
// object would take over as current and filter the same clicks again.
void feedschedulerattach(rss_Form& window) { new windowscheduler(window); }

}  // namespace qarn::realtime
