// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/screening/rehearsals/tick_file_run.h"

#include "realtime/screening/window/qt_simulation_frame.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

#include "analysis/screening/analysisday_form.h"
#include "common/qt_window_helpers.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "realtime/screening/engine/analysis_day_record.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/rehearsals/quick_analysis_run.h"
#include "realtime/screening/window/qt_caption_paint.h"
#include "settings/settings.h"

namespace qarn::realtime {
namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// Left counts as 1, right as 2 and whatever else was pressed as 4, so a side button of the mouse
// arrives as 4 just as the middle one does. The gesture handlers called from eventFilter() get
// these numbers, not Qt's.
int mousebutton(const QMouseEvent& mouse)
{
    return mouse.button() == Qt::RightButton ? 2 : (mouse.button() == Qt::LeftButton ? 1 : 4);
}

}  // namespace

// Only the controls and their connections are made here; the stored texts and the chosen option
// come with boxesshow(), once the window has loaded its settings. The frame is the Qt parent of
// every control and deletes them. The hooks are kept for the frame's whole life, so what they
// capture must live at least as long.
simulationframe::simulationframe(QWidget* parent, windowhooks hooks)
    : QGroupBox("値動き情報ファイルによる株価分析（シミュレーション）", parent), hooks_(std::move(hooks))
{
    setObjectName("Frame1");
    // The frame filters itself, so that its own mouse events and those of its labels and the
    // quick-analysis button are told apart in one place, eventFilter().
    installEventFilter(this);
    quickanalysisoptionsreset();  // values of the window: each opening starts without them
    auto* grid = new QGridLayout(this);
    rss_update_Label_ = new QLabel("銘柄ファイル：", this);
    rss_update_Label_->setObjectName("rss_update_Label");
    rss_update_Label_->installEventFilter(this);
    rss_update_Text_ = new QLineEdit(this);
    rss_update_Text_->setObjectName("rss_update_Text");
    common::doubleclickaction(*rss_update_Text_, [this] { rss_update_Text_DblClick(); });
    // The signal comes when the user ends an edit. A path set by setText() does not raise it,
    // which is why rss_update_Text_DblClick() stores the chosen path itself.
    connect(rss_update_Text_, &QLineEdit::editingFinished, this,
            [this] { settings::realtimesettings.RssUpdateAnalysisText = rss_update_Text_->text().toStdString(); });
    rss_update_Command_ = new QPushButton("株価分析", this);
    rss_update_Command_->setObjectName("rss_update_Command");
    connect(rss_update_Command_, &QPushButton::clicked, this, [this] { rss_update_Command_Click(); });
    AbbreviatedanAlysisCommand_ = new QPushButton("簡易分析", this);
    AbbreviatedanAlysisCommand_->setObjectName("AbbreviatedanAlysisCommand");
    AbbreviatedanAlysisCommand_->installEventFilter(this);
    connect(AbbreviatedanAlysisCommand_, &QPushButton::clicked, this, [this] { AbbreviatedanAlysisCommand_Click(); });
    grid->addWidget(rss_update_Label_, 0, 0);
    grid->addWidget(rss_update_Text_, 0, 1, 1, 4);
    grid->addWidget(rss_update_Command_, 0, 5);
    grid->addWidget(AbbreviatedanAlysisCommand_, 0, 6);

    Effective_analysis_time_Label_ = new QLabel("有効分析時間：", this);
    Effective_analysis_time_Label_->setObjectName("Effective_analysis_time_Label");
    Effective_analysis_time_Label_->installEventFilter(this);
    grid->addWidget(Effective_analysis_time_Label_, 1, 0);
    // The position in this list is the value stored as sessionoption: the fourth caption, 前場のみ,
    // has i = 3, stores 3 and is checked again by captionsshow() for 3. Reordering the captions
    // changes what a stored number means.
    const char* sessions[] = {"日中＋夕場", "日中のみ", "夕場のみ", "前場のみ", "後場のみ"};
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(sessions[i], this);
        option->setObjectName(common::controlname("Effective_analysis_time_Option", i));
        // clicked comes from the user alone; the setChecked() in captionsshow() does not raise it,
        // so showing an option is never taken for choosing one. The option is stored before the
        // handler runs, so that the handler works with the new value.
        connect(option, &QRadioButton::clicked, this, [i] {
            quickanalysisoptions.sessionoption = static_cast<std::int16_t>(i);
            Effective_analysis_time_Option_Click();
        });
        Effective_analysis_time_Option_[static_cast<std::size_t>(i)] = option;
        grid->addWidget(option, 1, 1 + i);
    }
    Effective_Last_Label_ = new QLabel(this);
    Effective_Last_Label_->setObjectName("Effective_Last_Label");
    grid->addWidget(Effective_Last_Label_, 1, 6);
    rss_update_meigara_Label_ = new QLabel("銘柄コード：", this);
    rss_update_meigara_Label_->setObjectName("rss_update_meigara_Label");
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName("ProgressBar1");
    ProgressBar1_->setRange(0, 100);
    grid->addWidget(rss_update_meigara_Label_, 2, 0, 1, 2);
    grid->addWidget(ProgressBar1_, 2, 2, 1, 5);
    // The third row appears only while a run works: runningshow() shows the label and the bar and
    // hides them again.
    rss_update_meigara_Label_->hide();
    ProgressBar1_->hide();
}

void simulationframe::boxesshow()
{
    rss_update_Text_->setText(qtext(settings::realtimesettings.RssUpdateAnalysisText));
    captionsshow();
}

// Copies the shared option and caption state into the controls. It is called again after each
// gesture, run and progress step, since those may change that state. An option outside 0 to 4
// leaves the radio buttons as they stand.
void simulationframe::captionsshow()
{
    const int option = quickanalysisoptions.sessionoption;
    if (option >= 0 && option < 5) {
        Effective_analysis_time_Option_[static_cast<std::size_t>(option)]->setChecked(true);
    }
    Effective_Last_Label_->setText(qtext(quickanalysisoptions.effectivelastcaption));
    setTitle(qtext(tickfilerun.frame1caption));
    captionpaint(*this, tickfilerun.frame1highlighted, qbcolour9);
}

// Called with true as a run begins and with false as it ends; a run that left out the second call
// would leave its button grey and the window's timer stopped.
void simulationframe::runningshow(QPushButton* button, bool running)
{
    button->setEnabled(!running);
    rss_update_meigara_Label_->setVisible(running);
    ProgressBar1_->setVisible(running);
    // The hook takes the opposite sense: running = true passes false, which holds the timer off.
    // An unset hook is passed over, as calling an empty std::function throws.
    if (hooks_.timerenable) {
        hooks_.timerenable(!running);
    }
}

void simulationframe::progressshow(const std::string& label, int percent)
{
    // An empty label means that only the percentage moved, and the last label stays.
    if (!label.empty()) {
        rss_update_meigara_Label_->setText(qtext(label));
    }
    // QProgressBar ignores a value outside its range, so the bar would stand still; clamped, 130
    // shows as 100 and -5 as 0.
    ProgressBar1_->setValue(std::clamp(percent, 0, 100));
    captionsshow();
}

void simulationframe::AbbreviatedanAlysisCommand_Click()
{
    // The window stays open while the run works, and no other run starts in its yields.
    const platform::RunHold run(window(), "簡易分析");
    if (run.refused()) {
        return;
    }
    try {
        // The qualified name reaches the free function of the same name; unqualified, the call
        // would look up this member instead.
        realtime::AbbreviatedanAlysisCommand_Click(runview(AbbreviatedanAlysisCommand_), platform::notifier());
    } catch (const std::exception& error) {
        // An exception must not pass from a slot into Qt's event loop, so a failed run ends here
        // as a warning.
        platform::notifier().message("株ぽるてむ（簡易分析）", platform::usertext(error), platform::MessageIcon::Warning);
    }
    captionsshow();
}

// The callbacks hold this frame and the button by pointer, so the view may be used only while both
// exist. Both kinds of run get their view here and differ just in the button that is greyed.
simulatedrunview simulationframe::runview(QPushButton* button)
{
    simulatedrunview view;
    view.runningshow = [this, button](bool running) { runningshow(button, running); };
    view.progressshow = [this](const std::string& label, int percent) { progressshow(label, percent); };
    return view;
}

void simulationframe::rss_update_Command_Click()
{
    const platform::RunHold run(window(), "株価分析");
    if (run.refused()) {
        return;
    }
    // The box is stored once more before the run, which is handed no path in its view.
    settings::realtimesettings.RssUpdateAnalysisText = rss_update_Text_->text().toStdString();
    tickfilerunview view;
    view.run = runview(rss_update_Command_);
    view.dayfilereload = hooks_.showndayreload;
    view.clockshown = hooks_.clockshown;
    view.secondstockshown = hooks_.secondstockshown;
    realtime::rss_update_Command_Click(view, platform::notifier());
}

void simulationframe::rss_update_Text_DblClick()
{
    const auto path = platform::notifier().chooseFile("リアルタイム株価分析銘柄ファイル",
                                                      "リアルタイム株価分析銘柄ファイル|*.txt;*.csv|",
                                                      rss_update_Text_->text().toStdString());
    // A cancelled dialog or an empty path changes neither the box nor the setting; the window
    // comes to the front in each case.
    if (path && !path->empty()) {
        rss_update_Text_->setText(qtext(*path));
        settings::realtimesettings.RssUpdateAnalysisText = *path;
    }
    common::windowtofront(window());
}

void simulationframe::analysisdayrecordrun()
{
    // The quick analysis is passed as the same method the button calls, so an automatic run also
    // goes through the run hold and is refused like a click while another run works.
    analysisdayrecord({[this] { AbbreviatedanAlysisCommand_Click(); }, hooks_.showndayreload});
}

// Returning true ends an event here. The button's press and release go on to the base filter after
// their gesture, as the button would otherwise never see them and never raise clicked.
bool simulationframe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == this) {
        Frame1_DblClick();
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) {
        return QGroupBox::eventFilter(watched, event);
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const int shift = common::shiftstate(mouse->modifiers());
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == AbbreviatedanAlysisCommand_ && press) {
        AbbreviatedanAlysisCommand_MouseDown();
    } else if (watched == AbbreviatedanAlysisCommand_) {
        AbbreviatedanAlysisCommand_MouseUp(mousebutton(*mouse), shift, platform::notifier(),
                                           [this] { analysisdayrecordrun(); });
        captionsshow();
    } else if (watched == Effective_analysis_time_Label_ && !press) {
        Effective_analysis_time_Label_MouseUp(mousebutton(*mouse), shift, platform::notifier());
        captionsshow();
        return true;  // a label passes its clicks on to the frame, whose own right click differs
    } else if (watched == rss_update_Label_ && !press) {
        rss_update_Label_MouseUp(mousebutton(*mouse), shift, platform::notifier(),
                                 [this] { return analysis::analysisdayshow(3, window()); });
        return true;
    } else if (watched == this && !press) {
        Frame1_MouseUp(mousebutton(*mouse), shift, platform::notifier());
        captionsshow();
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace qarn::realtime
