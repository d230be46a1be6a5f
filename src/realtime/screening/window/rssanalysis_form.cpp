/*
 * Builds the screening window and carries values both ways between its controls and the shared
 * screening state: user signals call the engine's functions, and viewshow(), itemlistsshow() and
 * gridshow() copy the resulting state back into the controls. A one-second timer drives the
 * scheduler, which reaches the window through hooks for the clock, the countdown, the blinking
 * tabs and the item values, while the engine announces each rewritten grid through
 * screeningview.gridwritten. Construction order matters: controls first, then the hooks, then the
 * load of the settings, then the first show, and the timer last. Closing runs the opposite way,
 * with the timer stopped before the state is unloaded. Grid cells and tab captions remember what
 * they last showed, so that a tick repaints only what changed.
 */
#include "realtime/screening/window/rssanalysis_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/analysis_tables.h"
#include "analysis/editor/checktextmake_form.h"
#include "analysis/personal_form.h"
#include "common/qt_box_width.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "minutechart/tooltip2_form.h"
#include "platform/notifier.h"
#include "platform/qt_kept_window.h"
#include "platform/run_hold.h"
#include "realtime/screening/engine/analysis_titles.h"
#include "realtime/screening/engine/item_table.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_grids.h"
#include "realtime/screening/engine/screening_inputs.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/window/analysis_info_export.h"
#include "realtime/screening/window/hit_signals.h"
#include "realtime/screening/window/qt_autodeal_pages.h"
#include "realtime/screening/window/qt_caption_paint.h"
#include "realtime/screening/window/qt_clock_label.h"
#include "realtime/screening/window/qt_grid_cells.h"
#include "realtime/screening/window/qt_screening_boxes.h"
#include "realtime/screening/window/qt_simulation_frame.h"
#include "realtime/screening/window/qt_tab_blink.h"
#include "realtime/screening/window/qt_title_frame.h"
#include "realtime/screening/window/scheduler_settings.h"
#include "realtime/screening/window/screening_item_lists.h"
#include "realtime/screening/window/screening_window_life.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

// The one window of this kind: instance() makes it through here when needed, existing() only looks
// it up.
platform::KeptWindow<rssanalysis_Form> theinstance;
constexpr int helpcontext = 800470;

QString qtext(const std::string& text) { return QString::fromStdString(text); }
std::string stdtext(const QString& text) { return text.toStdString(); }

QColor colourof(std::int32_t setting, const QWidget& widget) { return common::qtcolour(setting, widget.palette()); }

constexpr int gridcolumns = 10;
// Row 0 is the heading, row 1 is kept hidden and rows 2 to 21 hold the data: 1 + 1 + 20 = 22.
// Twenty-one of them show, which is what gridheight counts: 21 × 18 + 5 = 383 pixels.
constexpr int gridrows = 22;
constexpr int rowheight = 18;
/// The height of a grid's heading and twenty data rows, with its frame.
constexpr int gridheight = 21 * rowheight + 5;
/// Column widths in twentieths of the grid's width, times ten.
constexpr std::array<int, gridcolumns> columnshares = {13, 11, 29, 21, 21, 21, 21, 21, 21, 21};

/// The application's style for the grids, without the panel of a row beneath a cell that
/// is not selected: every cell of the grids has an opaque background, painted over the
/// whole of it, where the style worked its frame colours out again for each cell a tick
/// repaints.
/// The name of the style the application draws in, beneath the proxies it may wear: a proxy's
/// own name is empty, and a style made from it would be the platform's default instead.
QString applicationstylename()
{
    // Each proxy is peeled off in turn until a style that is no proxy is reached; its name is one
    // that a style can be made from.
    const QStyle* style = QApplication::style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) {
        style = proxy->baseStyle();
    }
    return style->name();
}

class gridcellstyle : public QProxyStyle {
public:
    // Made from a name, the proxy gets a base style of its own. Handing it the application's style
    // object would pass the ownership of that object to the proxy, which would delete it along
    // with itself. The owner given here deletes the proxy, since a widget does not own the style
    // set on it.
    explicit gridcellstyle(QObject* owner) : QProxyStyle(applicationstylename()) { setParent(owner); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Only the row panel of an unselected cell is left out; a selected cell and every other
        // element are drawn by the base style. This holds only as long as each cell has an opaque
        // background, which bindgrid() gives it.
        if (element != PE_PanelItemViewRow || option->state.testFlag(State_Selected)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};

}  // namespace

// The hooks are set before the load, so that whatever the load reports through them already
// reaches finished controls. The showing calls come after it because they read what it stored.
rssanalysis_Form::rssanalysis_Form(QWidget* chartwindow) : QWidget(nullptr, Qt::Window), chartwindow_(chartwindow)
{
    setObjectName("rssanalysis_Form");
    setWindowTitle("株ぽるてむ（リアル株価スクリーニング）");
    // A closed window is deleted by Qt, so a pointer or reference got from instance() or
    // existing() must not be kept across a close.
    setAttribute(Qt::WA_DeleteOnClose);
    theinstance.keep(this);
    build();
    sizetoscreen();
    // Reads the texts the engine left in screeningview. The simulation frame calls this same hook
    // after a tick-file pass, so it must stay set for the life of the window.
    scheduler_.hooks().clockshown = [this] {
        now_time_Label_->setText(qtext(screeningview.nowtimetext));
        now_date_Label_->setText(qtext(screeningview.nowdatetext));
    };
    scheduler_.hooks().countdown = [this](const std::string& text) {
        // Label10 belongs to the chart window and is looked up by its object name at each call.
        // With no chart window, or none of that name in it, the countdown text is dropped.
        if (auto* label = chartwindow_ ? chartwindow_->findChild<QLabel*>("Label10") : nullptr) {
            label->setText(qtext(text));
        }
    };
    scheduler_.hooks().minuteinfopopup = [this] { minutechart::minuteinfopopup(*this); };
    scheduler_.hooks().suppressiondaycheck = [] {
        schedulerstate.suppressedtoday = suppressiondaycheck(screeningwindow.activitycountdown);
    };
    scheduler_.hooks().itemvaluesload = [] { itemvaluesload(*screeningwindow.context); };
    // Runs the signal logic first, then shows its outcome. Each tab gets two captions: the one of
    // the moment, which is empty in the dark phase of a blink, and the steady one, which holds the
    // tab's width meanwhile.
    scheduler_.hooks().hitsignaltick = [this] {
        hitsignaltick();
        for (int i = 0; i < analysistitlecount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            tabshow(i, hitsignals.tabcaptions[at], screeningview.tabcaptions[at]);
        }
        // A run of the window's own (its questions come before its walk stops the timer)
        // keeps 終了 greyed until it ends.
        Command2_->setEnabled(hitsignals.endenabled && !platform::runworkingin(this));
        autodealpages_->signalsshow();
    };
    // screeningview is shared state outside the window, and this callback holds the window's
    // pointer; the destructor takes it out again.
    screeningview.gridwritten = [this](int grid) { gridshow(grid); };
    // The chart window's title is noted before the load; without a chart window the text is empty.
    screeningview.chartcaptionatopen = chartwindow_ ? stdtext(chartwindow_->windowTitle()) : std::string();
    scheduler_.hooks().analysisdayrecord = [this] { simulationframe_->analysisdayrecordrun(); };
    screeningwindowload(platform::notifier());
    hitsignalsreset();
    secondstockboxes_->boxesshow();
    // buildtop() keeps no member for these two boxes, so they are found by their type among the
    // children, and skipped if there is none.
    if (auto* boxes = findChild<soundstopboxes*>()) {
        boxes->boxesshow();
    }
    if (auto* box = findChild<invalidresultbox*>()) {
        box->boxesshow();
    }
    simulationframe_->boxesshow();
    scheduler_.hooks().passended = [this] { secondstockboxes_->label7show(); };
    viewshow();
    itemlistsshow();
    autodealpages_->pagesshow();
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Started last and due a second later, so the first tick finds the state loaded and every
    // control filled.
    Timer1_->start(1000);
}

rssanalysis_Form::~rssanalysis_Form()
{
    // Without this, the next grid written by the engine after the window is gone would call into a
    // deleted object.
    screeningview.gridwritten = nullptr;
}

std::function<void(int context)> rssanalysis_Form::helpshow;

rssanalysis_Form& rssanalysis_Form::instance(QWidget* chartwindow)
{
    // The chart window counts only when the factory runs, for it is passed to the constructor
    // there and nowhere else.
    return theinstance.made([chartwindow] { return new rssanalysis_Form(chartwindow); });
}

rssanalysis_Form* rssanalysis_Form::existing() { return theinstance.get(); }

// The order of the steps matters. All grids must exist before the binding loop gives them their
// cells. Several lambdas made in buildtop() name members that are set later, such as Timer1_; they
// read them when called, not when made.
void rssanalysis_Form::build()
{
    // The panels stand taller (and wider) than a small screen: they scroll inside the window.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setObjectName("windowcontent");
    auto* column = new QVBoxLayout(content);
    column->addWidget(buildtop());
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");
    // The title tabs go in first, so that tab i, grid i and title i share one number; tabshow()
    // and the caption arrays rely on it. The automatic-dealing pages are made after them for that
    // reason.
    for (int i = 0; i < analysistitlecount; ++i) {
        SSTab1_->addTab(buildgrid(i), QString());
    }
    autodealpages_ = new autodealpages(*SSTab1_, *this);
    tabkeysbind();
    auto* grids = new QHBoxLayout;
    grids->addWidget(SSTab1_, 1);
    // The grid of the registered stocks stands beside the tabs and stays in sight whichever tab is
    // chosen. It goes through the same buildgrid() and is told apart by its index alone.
    grids->addWidget(buildgrid(registeredgrid), 1);
    column->addLayout(grids, 1);
    frames_[registeredgrid]->setTitle("スクリーニング登録銘柄");
    for (int i = 0; i < screeninggridcount; ++i) {
        bindgrid(i);
    }
    outer->addWidget(common::scrollingcontent(content, "windowscroll"));
}

void rssanalysis_Form::sizetoscreen()
{
    // Finds the content by the object name build() gave it, so it must run after build(). The
    // height wanted is what the layout asks for, the width a fixed 1400.
    const QSize wanted(1400, findChild<QWidget*>("windowcontent")->sizeHint().height());
    const QRect area = common::screenroom(chartwindow_ != nullptr ? *chartwindow_ : *this);
    // boundedTo() takes the smaller of each side by itself: 1400 × 1100 wanted in a room of 1600 ×
    // 900 gives 1400 × 900, and the scroll area makes up for the missing height.
    resize(wanted.boundedTo(common::roomwithin(*this, area).size()));
}

void rssanalysis_Form::tabkeysbind()
{
    // Ctrl+PageDown and Ctrl+PageUp step through the tabs wherever the focus stands on them:
    // the grids would take the keys for themselves.
    const auto bind = [this](int key, int step) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), SSTab1_);
        // The default context would make the keys work from anywhere in the window; this one
        // limits them to the tab widget and what lies in it.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            const int count = SSTab1_->count();
            // Adding count keeps the left side from going below zero, as % in C++ keeps the sign:
            // with 12 tabs, a step of -1 from tab 0 gives (0 - 1 + 12) % 12 = 11, the last tab. A
            // step of 1 from tab 11 gives 12 % 12 = 0.
            SSTab1_->setCurrentIndex((SSTab1_->currentIndex() + step + count) % count);
        });
    };
    bind(Qt::Key_PageDown, 1);
    bind(Qt::Key_PageUp, -1);
}

// Makes everything above the grids, in rows of one grid layout. The combo boxes, check boxes and
// line edits are connected by activated, clicked and editingFinished, which the user raises and
// setText(), setChecked() or setCurrentIndex() do not. viewshow() can therefore fill the controls
// without setting off their handlers.
QWidget* rssanalysis_Form::buildtop()
{
    auto* top = new QWidget(this);
    auto* grid = new QGridLayout(top);
    // The object name is more than decoration: findChild() looks controls up by it, as the
    // countdown hook does with a label of the chart window.
    const auto label = [top](const char* name, const QString& text = {}) {
        auto* made = new QLabel(text, top);
        made->setObjectName(name);
        return made;
    };
    now_date_Label_ = label("now_date_Label");
    now_time_Label_ = new clocklabel(top);
    now_time_Label_->setObjectName("now_time_Label");
    dailyday_Label_ = label("dailyday_Label");
    meigaracount_Label_ = label("meigaracount_Label");
    // The clock's text changes every second: held at the size of its widest text, the label
    // repaints alone, where a label's new text otherwise lays the window out again and
    // repaints the whole of it; filling its own background (the window's, as its parents
    // paint it), it is opaque, and its parents are not painted again beneath it. Its text
    // is digits and colons, which shaping only sets one after another: laid out without
    // shaping, each second's new text shows the same at a fraction of the cost (and
    // clocklabel draws it as a run of the glyphs it looked up once, without a layout).
    QFont clockfont = now_time_Label_->font();
    clockfont.setStyleStrategy(QFont::PreferNoShaping);
    now_time_Label_->setFont(clockfont);
    const QFontMetrics clockmetrics = now_time_Label_->fontMetrics();
    // The height and width are taken from the font set just above, so the font must be set first.
    // Every clock text is held to the eight characters of "00:00:00"; a longer one would be cut
    // off.
    now_time_Label_->setFixedSize(clockmetrics.horizontalAdvance(QStringLiteral("00:00:00")) + 2, clockmetrics.height());
    now_time_Label_->setAutoFillBackground(true);
    grid->addWidget(now_date_Label_, 0, 0);
    grid->addWidget(now_time_Label_, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(dailyday_Label_, 0, 2);
    grid->addWidget(label("Label4", "スクリーニング対象銘柄数："), 0, 3);
    grid->addWidget(meigaracount_Label_, 0, 4);

    dailyfile_Combo_ = new QComboBox(top);
    dailyfile_Combo_->setObjectName("dailyfile_Combo");
    connect(dailyfile_Combo_, &QComboBox::activated, this, [this] { dailyfile_Combo_Click(); });
    grid->addWidget(dailyfile_Combo_, 1, 0);
    rssanalysisentry_ = new QCheckBox("登録銘柄", top);
    rssanalysisentry_->setObjectName("rssanalysisentry");
    // The new state is stored as 1 or 0 before the day file is loaded again, because the reload
    // takes no argument for it. The LAN check below works the same way but keeps its state in the
    // settings.
    connect(rssanalysisentry_, &QCheckBox::clicked, this, [this](bool on) {
        screeningwindow.rssanalysisentry = on ? 1 : 0;
        dailyfile_Combo_Click();
    });
    grid->addWidget(rssanalysisentry_, 1, 1);
    rssanalysislan_ = new QCheckBox("ＬＡＮ接続全銘柄", top);
    rssanalysislan_->setObjectName("rssanalysislan");
    connect(rssanalysislan_, &QCheckBox::clicked, this, [this](bool on) {
        settings::realtimesettings.RssAnalysisLan_Check = on ? 1 : 0;
        dailyfile_Combo_Click();
    });
    grid->addWidget(rssanalysislan_, 1, 2);
    firstfileCombo_ = new QComboBox(top);
    firstfileCombo_->setObjectName("firstfileCombo");
    connect(firstfileCombo_, &QComboBox::activated, this, [this] { firstfileCombo_Click(); });
    grid->addWidget(label("Label12", "先頭ファイル："), 1, 3);
    grid->addWidget(firstfileCombo_, 1, 4);

    select_file_ = new QLineEdit(top);
    select_file_->setObjectName("select_file");
    select_file_->installEventFilter(this);
    // The typed path takes effect when the edit ends, and viewshow() then puts back the text the
    // engine holds, which may differ from what was typed.
    connect(select_file_, &QLineEdit::editingFinished, this, [this] {
        registeredfilechange(stdtext(select_file_->text()));
        viewshow();
    });
    grid->addWidget(select_file_, 2, 0, 1, 3);
    auto* select_search = new QPushButton("検索...", top);
    select_search->setObjectName("select_search");
    connect(select_search, &QPushButton::clicked, this, [this] { registeredfilepick(); });
    grid->addWidget(select_search, 2, 3);
    select_change_ = new QPushButton(top);
    select_change_->setObjectName("select_change");
    connect(select_change_, &QPushButton::clicked, this, [this] { registeredfileedit(); });
    grid->addWidget(select_change_, 2, 4);

    Frame3_ = new titleframe(top);
    Frame3_->setObjectName("Frame3");
    // Frame3_ answers the press of a button, analysis_Frame_ its release; eventFilter() tells them
    // apart.
    Frame3_->installEventFilter(this);
    auto* frame3 = new QHBoxLayout(Frame3_);
    Label5_ = label("Label5");
    frame3->addWidget(Label5_);
    timer_Combo_ = new QComboBox(Frame3_);
    timer_Combo_->setObjectName("timer_Combo");
    // The entries run from 0 to 69 and each carries its seconds as item data. viewshow() clamps
    // the stored entry to the same range, so a change of the count has to be made in both places.
    for (int i = 0; i < 70; ++i) {
        timer_Combo_->addItem(qtext(timerentrytext(i)), timerentryseconds(i));
    }
    connect(timer_Combo_, &QComboBox::activated, this, [this] { timer_Combo_Click(); });
    frame3->addWidget(timer_Combo_);
    frame3->addWidget(new QLabel("＋", Frame3_));
    timer_gap_ = new QLineEdit(Frame3_);
    timer_gap_->setObjectName("timer_gap");
    // The handler takes the typed text and returns the text to show, so the box ends up with the
    // value as it was accepted. The other boxes with a _LostFocus function in this method follow
    // the same pattern.
    connect(timer_gap_, &QLineEdit::editingFinished, this,
            [this] { timer_gap_->setText(qtext(timer_gap_LostFocus(stdtext(timer_gap_->text())))); });
    frame3->addWidget(timer_gap_);
    frame3->addWidget(new invalidresultbox(Frame3_));
    Command1_ = new QPushButton("分析実行", Frame3_);
    Command1_->setObjectName("Command1");
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    frame3->addWidget(Command1_);
    Command2_ = new QPushButton("終了", Frame3_);
    Command2_->setObjectName("Command2");
    // The button only closes the window, so leaving by it and by the window's own close control
    // both pass through closeEvent().
    connect(Command2_, &QPushButton::clicked, this, [this] { close(); });
    frame3->addWidget(Command2_);
    auto* Command3 = new QPushButton("ヘルプ", Frame3_);
    Command3->setObjectName("Command3");
    connect(Command3, &QPushButton::clicked, this, [] {
        // helpshow is a static function object that stays empty until it is set from outside the
        // class; till then the button does nothing.
        if (helpshow) {
            helpshow(helpcontext);
        }
    });
    frame3->addWidget(Command3);
    grid->addWidget(Frame3_, 3, 0, 1, 5);

    analysis_Frame_ = new QGroupBox(top);
    analysis_Frame_->setObjectName("analysis_Frame");
    analysis_Frame_->installEventFilter(this);
    // Made without a parent because it becomes the upper part of panel; the frame gets its one
    // layout at the end, when panel is complete.
    auto* analysis = new QHBoxLayout;
    evening_stop_check_ = new QCheckBox("イブニング停止", analysis_Frame_);
    evening_stop_check_->setObjectName("evening_stop_check");
    connect(evening_stop_check_, &QCheckBox::clicked, this, [](bool on) { evening_stop_check_Click(on); });
    analysis->addWidget(evening_stop_check_);
    auto_stop_Text_ = new QLineEdit(analysis_Frame_);
    auto_stop_Text_->setObjectName("auto_stop_Text");
    common::holdswhole(*auto_stop_Text_, QStringLiteral("00:00:00"));
    connect(auto_stop_Text_, &QLineEdit::editingFinished, this,
            [this] { auto_stop_Text_->setText(qtext(auto_stop_Text_LostFocus(stdtext(auto_stop_Text_->text())))); });
    analysis->addWidget(auto_stop_Text_);
    RssScrAnalysisOutCountText_ = new QLineEdit(analysis_Frame_);
    RssScrAnalysisOutCountText_->setObjectName("RssScrAnalysisOutCountText");
    connect(RssScrAnalysisOutCountText_, &QLineEdit::editingFinished, this, [this] {
        RssScrAnalysisOutCountText_->setText(
            qtext(RssScrAnalysisOutCountText_LostFocus(stdtext(RssScrAnalysisOutCountText_->text()))));
    });
    analysis->addWidget(new QLabel("分析出力回数", analysis_Frame_));
    analysis->addWidget(RssScrAnalysisOutCountText_);
    secondstockboxes_ = new secondstockboxes(analysis_Frame_);
    analysis->addWidget(secondstockboxes_);
    analysis->addWidget(new soundstopboxes(analysis_Frame_));
    auto* panel = new QVBoxLayout;
    panel->addLayout(analysis);
    panel->addWidget(buildtitles(analysis_Frame_));
    analysis_Frame_->setLayout(panel);
    grid->addWidget(analysis_Frame_, 4, 0, 1, 3);

    auto* ranking = new QGroupBox("リアル株価スクリーニング結果表示項目", top);
    ranking->setObjectName("Frame2");
    auto* items = new QGridLayout(ranking);
    const char* captions[] = {"表示項目１", "表示項目２", "表示項目３", "表示項目４", "表示項目５", "表示項目６", "表示項目７"};
    // Combo 0 is the ranking key and 1 to displayitemcount are the display items, hence the <= and
    // the j - 1 for captions and rows: j = 3 gets the caption 表示項目３ in row 2. All of them share
    // one handler, which tells them apart by j.
    for (int j = 0; j <= displayitemcount; ++j) {
        auto* combo = new QComboBox(ranking);
        combo->setObjectName(common::controlname("rssanalysis_Combo", j));
        rssanalysis_Combo_[static_cast<std::size_t>(j)] = combo;
        connect(combo, &QComboBox::activated, this, [this, j](int position) {
            // A changed display item alters the grids as well as the texts the ranking key offers,
            // so both showing methods run after it.
            rssanalysis_Combo_Click(j, position);
            viewshow();
            itemlistsshow();
        });
        // Combo 0 gets no entries here: itemlistsshow() fills it from the texts of the chosen
        // display items, and does so anew each time they change.
        if (j > 0) {
            for (const realitem& item : realitems) {
                combo->addItem(qtext(std::string(item.name)));
            }
            auto* label = new QLabel(captions[j - 1], ranking);
            label->setObjectName(common::controlname("Rank_Label", j - 1));
            items->addWidget(label, j - 1, 0);
            items->addWidget(combo, j - 1, 1, 1, 3);
        }
    }
    const int rankrow = displayitemcount;
    items->addWidget(rssanalysis_Combo_[0], rankrow, 0, 1, 2);
    const char* orders[] = {"昇順", "降順"};
    // Option 0 is ascending and option 1 descending; viewshow() checks option 1 for any stored
    // order other than 0.
    for (int i = 0; i < 2; ++i) {
        ranksearch_Option_[static_cast<std::size_t>(i)] = new QRadioButton(orders[i], ranking);
        ranksearch_Option_[static_cast<std::size_t>(i)]->setObjectName(common::controlname("ranksearch_Option", i));
        connect(ranksearch_Option_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [i] { ranksearch_Option_Click(i); });
        items->addWidget(ranksearch_Option_[static_cast<std::size_t>(i)], rankrow, 2 + i);
    }
    Rank_LabelE_ = new QLabel(ranking);
    Rank_LabelE_->setObjectName("Rank_LabelE");
    Rank_LabelE_->installEventFilter(this);
    items->addWidget(Rank_LabelE_, rankrow + 1, 0, 1, 2);
    Rank_Text_ = new QLineEdit(ranking);
    Rank_Text_->setObjectName("Rank_Text");
    connect(Rank_Text_, &QLineEdit::editingFinished, this,
            [this] { Rank_Text_->setText(qtext(Rank_Text_LostFocus(stdtext(Rank_Text_->text())))); });
    items->addWidget(Rank_Text_, rankrow + 1, 2, 1, 2);
    auto* listlabel = new QLabel("リアル株価スクリーニング結果表示項目選択リスト", ranking);
    listlabel->setObjectName("Label3");
    items->addWidget(listlabel, rankrow + 2, 0, 1, 4);
    rssanalysislist_Combo_ = new QComboBox(ranking);
    rssanalysislist_Combo_->setObjectName("rssanalysislist_Combo");
    // Editable, so that a new name can be typed in. The entry button hands on both the chosen
    // position and the text in the box.
    rssanalysislist_Combo_->setEditable(true);
    connect(rssanalysislist_Combo_, &QComboBox::activated, this, [this](int p) {
        screeningitemlistchoose(p, platform::notifier());
        viewshow();
        itemlistsshow();
    });
    items->addWidget(rssanalysislist_Combo_, rankrow + 3, 0, 1, 4);
    Entry_Command_ = new QPushButton("登録", ranking);
    Entry_Command_->setObjectName("Entry_Command");
    Entry_Command_->setToolTip("リアル株価スクリーニング項目選択リストにこの内容を追加、または、変更します。");
    connect(Entry_Command_, &QPushButton::clicked, this, [this] {
        // The position must be read before the call, as itemlistsshow() then clears and refills
        // this combo box.
        const int p = common::chosenentry(*rssanalysislist_Combo_);
        screeningitemlistentry(p, stdtext(rssanalysislist_Combo_->currentText()), platform::notifier());
        viewshow();
        itemlistsshow();
    });
    items->addWidget(Entry_Command_, rankrow + 4, 2);
    Delete_Command_ = new QPushButton("削除", ranking);
    Delete_Command_->setObjectName("Delete_Command");
    Delete_Command_->setToolTip("リアル株価スクリーニング項目選択リストからこの内容を削除します。");
    connect(Delete_Command_, &QPushButton::clicked, this, [this] {
        screeningitemlistdelete(common::chosenentry(*rssanalysislist_Combo_), platform::notifier());
        viewshow();
        itemlistsshow();
    });
    items->addWidget(Delete_Command_, rankrow + 4, 3);
    grid->addWidget(ranking, 4, 3, 1, 2);
    // The four hooks are matched by position to timerenable, showndayreload, clockshown and
    // secondstockshown. The last three have the same type, so swapping them would still compile
    // and call the wrong one. Giving the timer back starts a full second anew instead of going on
    // with the rest of the old one.
    simulationframe_ = new simulationframe(top, {[this](bool on) { on ? Timer1_->start(1000) : Timer1_->stop(); },
                                                 [this] { dailyfile_Combo_Click(); },
                                                 [this] { scheduler_.hooks().clockshown(); },
                                                 [this] { secondstockboxes_->label7show(); }});
    grid->addWidget(simulationframe_, 5, 0, 1, 5);
    return top;
}

/// The item-list panel from the settings and the held lists: the ranking item lists the
/// seven display items' texts, the list selection the lists' names without blanks.
void rssanalysis_Form::itemlistsshow()
{
    const auto& chosen = settings::realtimesettings.RealScreening;
    for (int j = 1; j <= displayitemcount; ++j) {
        rssanalysis_Combo_[static_cast<std::size_t>(j)]->setCurrentIndex(chosen[static_cast<std::size_t>(j)]);
    }
    // The key's entries are replaced before its position is set, because a position counts only
    // among entries that exist. The list selection below is handled in the same order.
    QComboBox& key = *rssanalysis_Combo_[0];
    key.clear();
    for (const std::string& text : screeningwindow.displayitemtexts) {
        key.addItem(qtext(text));
    }
    key.setCurrentIndex(chosen[0]);
    rssanalysislist_Combo_->clear();
    for (const itemlist& list : screeningitemlistsheld()) {
        rssanalysislist_Combo_->addItem(qtext(itemlistshownname(list)));
    }
    rssanalysislist_Combo_->setCurrentIndex(settings::realtimesettings.RealScreeningSelectListNo);
}

// Lays the titles out in two groups of five, side by side, each group five layout columns wide
// under its two headings. The controls of title i are kept at index i of their arrays and carry i
// in their object names.
QWidget* rssanalysis_Form::buildtitles(QWidget* parent)
{
    auto* titles = new QWidget(parent);
    auto* rows = new QGridLayout(titles);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setVerticalSpacing(1);
    const char* headings[] = {"スクリーニング条件式／分析結果音（０１～０５）", "スクリーニング条件式／分析結果音（０６～１０）"};
    for (int group = 0; group < 2; ++group) {
        auto* name = new QLabel("分析項目名", titles);
        name->setObjectName(common::controlname("rssanalysis1_Label", group));
        auto* condition = new QLabel(headings[group], titles);
        condition->setObjectName(common::controlname("rssanalysis2_Label", group));
        rows->addWidget(name, 0, group * 5);
        rows->addWidget(condition, 0, group * 5 + 1, 1, 4);
    }
    for (int i = 0; i < analysistitlecount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Title 7, for example, gets row 1 + 7 % 5 = 3 and column (7 / 5) * 5 = 5: third line of
        // the right group, below the heading row 0.
        const int row = 1 + i % 5;
        const int column = (i / 5) * 5;
        auto* frame = new QGroupBox(titles);
        frame->setObjectName(common::controlname("rssanalysistitleset_Frame", i));
        rssanalysistitleset_Frame_[at] = frame;
        auto* line = new QHBoxLayout(frame);
        line->setContentsMargins(2, 0, 2, 0);
        rssanalysisdata1_txt_[at] = new QLineEdit(frame);
        rssanalysisdata1_txt_[at]->setObjectName(common::controlname("rssanalysisdata1_txt", i));
        // Every item-name box holds the longest default name, 分析項目１０, whole.
        common::holdswhole(*rssanalysisdata1_txt_[at], QStringLiteral("分析項目１０"));
        // The loop values are captured by copy; captured by reference they would be gone by the
        // time the signal comes.
        connect(rssanalysisdata1_txt_[at], &QLineEdit::editingFinished, this, [this, i, at] {
            rssanalysisdata1_txt_LostFocus(i, stdtext(rssanalysisdata1_txt_[at]->text()));
            viewshow();
        });
        rssanalysisdata2_txt_[at] = new QLineEdit(frame);
        rssanalysisdata2_txt_[at]->setObjectName(common::controlname("rssanalysisdata2_txt", i));
        // The condition can be read but not typed over; it changes through the button beside it,
        // which opens the editor by way of titleedit().
        rssanalysisdata2_txt_[at]->setReadOnly(true);
        auto* choose = new QPushButton("選択...", frame);
        choose->setObjectName(common::controlname("rssanalysisdata_cmd", i));
        connect(choose, &QPushButton::clicked, this, [this, i] { titleedit(i); });
        rssanalysiswav_txt_[at] = new QLineEdit(frame);
        rssanalysiswav_txt_[at]->setObjectName(common::controlname("rssanalysiswav_txt", i));
        rssanalysiswav_txt_[at]->installEventFilter(this);
        // The text has to reach soundtexts, since viewshow() writes the box from there and would
        // otherwise wipe out what was typed.
        connect(rssanalysiswav_txt_[at], &QLineEdit::editingFinished, this,
                [this, at] { screeningview.soundtexts[at] = stdtext(rssanalysiswav_txt_[at]->text()); });
        // Made in the row's order, so that Tab goes along it as it reads.
        auto* sound = new soundchoosebutton(i, rssanalysiswav_txt_[at], frame);
        rssanalysis_Check_[at] = new QCheckBox(frame);
        rssanalysis_Check_[at]->setObjectName(common::controlname("rssanalysis_Check", i));
        // The filter sees the release with its button and Shift or Ctrl keys, which the clicked
        // signal does not carry.
        rssanalysis_Check_[at]->installEventFilter(this);
        connect(rssanalysis_Check_[at], &QCheckBox::clicked, this, [i](bool on) { rssanalysis_Check_Click(i, on); });
        line->addWidget(rssanalysisdata1_txt_[at], 2);
        line->addWidget(rssanalysisdata2_txt_[at], 5);
        line->addWidget(choose);
        line->addWidget(rssanalysiswav_txt_[at], 2);
        line->addWidget(sound);
        line->addWidget(rssanalysis_Check_[at]);
        rows->addWidget(frame, row, column, 1, 5);
    }
    return titles;
}

QPushButton* rssanalysis_Form::rssanalysisdata_cmd(int index) const
{
    // Found by the name buildtitles() gave the button; an index without a title yields null.
    return findChild<QPushButton*>(common::controlname("rssanalysisdata_cmd", index));
}

void rssanalysis_Form::titleedit(int i)
{
    // The engine decides whether and when to open the editor and gets the opening as a callback.
    // The view is shown again afterwards, which brings a changed condition into its box.
    rssanalysisdata_cmd_Click(i, [this] { analysis::checktextmakeshow(this); });
    viewshow();
}

// Makes the frame, the table and its scroll bar, and files them under index in three parallel
// arrays. The cells are still without items afterwards; bindgrid() adds them. The table's own
// scroll bars are switched off because the separate bar moves through the engine's result lines,
// not through table rows.
QWidget* rssanalysis_Form::buildgrid(int index)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(common::controlname("title_Frame", index));
    frames_[static_cast<std::size_t>(index)] = frame;
    auto* row = new QHBoxLayout(frame);
    // The cells draw the grid's lines in the menu line colour (see gridcells).
    auto* table = new gridview(gridrows, gridcolumns, colourof(settings::mnuline_color, *frame), frame);
    table->setObjectName(common::controlname("MSFlexGrid1", index));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Twenty-one rows of one height show at once: the heading and the twenty data rows.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(rowheight);
    // Hiding the row does not change the numbering: the first data line stays row 2, for the
    // writing in gridshow() as well as for the row number that gridpress() passes on.
    table->setRowHidden(1, true);
    table->setFixedHeight(gridheight);
    // In a Qt scroll area the mouse events arrive at the viewport, not at the table, so the filter
    // has to sit there. The viewport's width is also the one the columns are fitted to.
    table->viewport()->installEventFilter(this);
    grids_[static_cast<std::size_t>(index)] = table;
    auto* scroll = new QScrollBar(Qt::Vertical, frame);
    scroll->setObjectName(common::controlname("VScroll1", index));
    scroll->setSingleStep(1);
    scroll->setPageStep(20);
    scrolls_[static_cast<std::size_t>(index)] = scroll;
    // The grid and its scroll bar stand at the frame's top when the tabs give it more room.
    scroll->setFixedHeight(table->height());
    row->addWidget(table, 1, Qt::AlignTop);
    row->addWidget(scroll, 0, Qt::AlignTop);
    return frame;
}

// Puts an item into every cell, including the hidden row. gridshow() and cellshow() use the items
// without asking whether they exist, so this must have run for a grid before its first show.
void rssanalysis_Form::bindgrid(int index)
{
    QTableWidget* table = grids_[static_cast<std::size_t>(index)];
    const common::ColourPair fixed =
        common::colourpair(settings::mnufixbase_color, settings::mnufixchar_color, table->palette());
    const common::ColourPair plain = common::colourpair(settings::mnubase_color, settings::mnuchar_color, table->palette());
    for (int r = 0; r < gridrows; ++r) {
        for (int c = 0; c < gridcolumns; ++c) {
            auto* cell = new QTableWidgetItem;
            // The heading row and the first column take the fixed colours, the rest the plain
            // ones.
            const common::ColourPair& look = r == 0 || c == 0 ? fixed : plain;
            cell->setBackground(look.face);
            cell->setForeground(look.text);
            // Headings and columns 0 to 2 are centred; from column 3 on the data is set to the
            // right. Later writes change only text and colour, so the alignment given here lasts.
            const Qt::Alignment align = r == 0 || c <= 2 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
            cell->setTextAlignment(align);
            table->setItem(r, c, cell);
        }
    }
    if (gridstyle_ == nullptr) {
        // One style for every grid: made after the grids, it outlives them as the window's
        // children go.
        gridstyle_ = new gridcellstyle(this);
    }
    table->setStyle(gridstyle_);
    // valueChanged also comes when the code moves the bar, unlike the signals used for the other
    // controls. filling_ marks those moves, so that only a user's scrolling reaches
    // VScroll1_Change().
    connect(scrolls_[static_cast<std::size_t>(index)], &QScrollBar::valueChanged, this, [this, index](int value) {
        if (!filling_) {
            VScroll1_Change(index, value);
        }
    });
}

// The engine calls this through screeningview.gridwritten after it has written a page, and
// viewshow() calls it for all grids.
void rssanalysis_Form::gridshow(int grid)
{
    // A tick writes every shown line again, of which few cells change: only the cells whose
    // text or colour differs from what they show are set, so that only those repaint. The
    // columns are fitted again only to new headings (and by the viewport as it resizes).
    // What the cells show is told from the texts they were set to, not read back from them.
    QTableWidget* table = grids_[static_cast<std::size_t>(grid)];
    const screeninggridpage& page = screeningview.pages[static_cast<std::size_t>(grid)];
    auto& headings = shownheadings_[static_cast<std::size_t>(grid)];
    bool headingschanged = false;
    for (int c = 0; c < gridcolumns; ++c) {
        const std::string& heading = page.headings[static_cast<std::size_t>(c)];
        std::string& shown = headings[static_cast<std::size_t>(c)];
        if (heading != shown) {
            table->item(0, c)->setText(qtext(heading));
            shown = heading;
            headingschanged = true;
        }
    }
    // A new heading may need a wider column; data alone never changes the widths, so a tick does
    // not shift the columns.
    if (headingschanged) {
        columnsfit(*table);
    }
    auto& shown = showncells_[static_cast<std::size_t>(grid)];
    for (int r = 0; r < screeninggridrows; ++r) {
        const gridline& line = page.lines[static_cast<std::size_t>(r)];
        for (int c = 0; c < gridcolumns; ++c) {
            cellshow(*table, r + 2, c, line, shown[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        }
    }
    // Set before setMaximum() already: lowering the maximum below the present value moves the bar
    // and raises valueChanged by itself.
    filling_ = true;
    QScrollBar* scroll = scrolls_[static_cast<std::size_t>(grid)];
    // The maximum comes before the value, since a scroll bar cuts a value down to its range: with
    // an old maximum of 20, a position of 35 would be set as 20.
    scroll->setMaximum(screeningwindow.scrollmaxima[static_cast<std::size_t>(grid)]);
    scroll->setValue(screeningview.scrollpositions[static_cast<std::size_t>(grid)]);
    filling_ = false;
}

// Brings one cell up to date and records in shown what it now displays. Whatever else sets a
// cell's text or colour must update that record too, or the next comparison would skip a needed
// change.
void rssanalysis_Form::cellshow(QTableWidget& table, int row, int column, const gridline& line, showncell& shown)
{
    const auto at = static_cast<std::size_t>(column);
    const std::string& text = line.texts[at];
    if (text != shown.text) {
        table.item(row, column)->setText(qtext(text));
        shown.text = text;
    }
    // A blank cell keeps the colour it had; column 0 keeps the fixed cells' colour.
    if (column >= 1 && !text.empty() && shown.colour != line.colours[at]) {
        // While a cell is blank the record keeps the colour the item really has. A red cell that
        // goes blank stays recorded as red; when text returns in black, the two differ and the new
        // colour is set.
        table.item(row, column)->setForeground(colourof(line.colours[at], table));
        shown.colour = line.colours[at];
    }
}

// Compares with the last pair of captions shown, before any conversion to QString. viewshow()
// passes the same text for both, which can never be a dark phase: if the caption is empty, so is
// the steady one.
void rssanalysis_Form::tabshow(int tab, const std::string& caption, const std::string& steady)
{
    // Asked for at every tick, a caption mostly stays: the tab is looked at only for another.
    std::pair<std::string, std::string>& shown = showntabs_[static_cast<std::size_t>(tab)];
    if (shown.first != caption || shown.second != steady) {
        tabcaptionshow(*SSTab1_, tab, qtext(caption), qtext(steady));
        shown = {caption, steady};
    }
}

// Works from the heading texts and the viewport's width at the moment, so it runs after new
// headings and at each resize of the viewport. A cell without an item counts as an empty heading.
void rssanalysis_Form::columnsfit(QTableWidget& table)
{
    // Each column shows its heading whole, the first (the hit's time) its "hh:nn:ss" too,
    // and takes its share of a wider grid; a grid narrower than its headings scrolls
    // sideways below its rows.
    const QFontMetrics metrics = table.fontMetrics();
    // Two digit widths of room are added to each text, so that it does not touch the column's
    // edges.
    const int margin = 2 * metrics.horizontalAdvance(QChar('0'));
    const int width = table.viewport()->width();
    int total = 0;
    for (int c = 0; c < gridcolumns; ++c) {
        const QTableWidgetItem* heading = table.item(0, c);
        int need = metrics.horizontalAdvance(heading != nullptr ? heading->text() : QString()) + margin;
        if (c == 0) {
            need = std::max(need, metrics.horizontalAdvance(QStringLiteral("00:00:00")) + margin);
        }
        // The shares add up to 200, hence the divisor. In a viewport 1000 wide the third column
        // gets 1000 × 29 / 200 = 145, unless its heading needs more. The division rounds down, so
        // the shares alone never exceed the width; only headings that need more than their share
        // can.
        const int column = std::max(need, width * columnshares[static_cast<std::size_t>(c)] / 200);
        table.setColumnWidth(c, column);
        total += column;
    }
    const bool sideways = total > width;
    table.setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The sideways bar takes its height from the rows, so the table grows by that much while the
    // bar is shown and twenty data rows stay in sight.
    table.setFixedHeight(gridheight + (sideways ? table.horizontalScrollBar()->sizeHint().height() : 0));
}

// Writes the whole window from the settings and the screening state. It overwrites every box, so a
// handler must store what the user entered before calling it.
void rssanalysis_Form::viewshow()
{
    const auto& view = screeningview;
    const auto& options = settings::realtimesettings;
    filling_ = true;
    dailyday_Label_->setText(qtext(view.dailydaytext));
    meigaracount_Label_->setText(qtext(view.countedtext));
    now_time_Label_->setText(qtext(view.nowtimetext));
    now_date_Label_->setText(qtext(view.nowdatetext));
    // The shown name is read before the list is cleared, as a fallback: the file named in the
    // state is chosen if the list has it, else the one shown before, and if neither is found the
    // index is -1 and nothing is chosen.
    const QString shown = dailyfile_Combo_->currentText();
    dailyfile_Combo_->clear();
    for (const std::string& name : view.dayfilenames) {
        dailyfile_Combo_->addItem(qtext(name));
    }
    const int day = dailyfile_Combo_->findText(qtext(screeningwindow.dailyfiletext));
    dailyfile_Combo_->setCurrentIndex(day >= 0 ? day : dailyfile_Combo_->findText(shown));
    firstfileCombo_->clear();
    for (const std::string& number : view.firstfilenumbers) {
        firstfileCombo_->addItem(qtext(number));
    }
    // The setting counts files from 1 and the combo box from 0; firstfileCombo_Click() adds the 1
    // again. File 1 is entry 0.
    firstfileCombo_->setCurrentIndex(options.RssAnalysisSystemFirstFile - 1);
    // Kept within the 70 entries made in buildtop(): a stored 85 shows entry 69, a negative number
    // entry 0. The stored value itself is left alone.
    timer_Combo_->setCurrentIndex(std::clamp<int>(options.RealScreeningReshowTimeId, 0, 69));
    timer_gap_->setText(QString::number(options.RssAnalysisTimer_Gap));
    select_file_->setText(qtext(view.selectfiletext));
    select_change_->setText(qtext(view.selectchangecaption));
    rssanalysisentry_->setChecked(screeningwindow.rssanalysisentry == 1);
    rssanalysislan_->setChecked(options.RssAnalysisLan_Check != 0);
    rssanalysislan_->setEnabled(view.lanenabled);
    evening_stop_check_->setChecked(options.AutoDealEveningStopCheck == 1);
    auto_stop_Text_->setText(qtext(view.stoptimetext));
    RssScrAnalysisOutCountText_->setText(qtext(view.outcounttext));
    Rank_Text_->setText(qtext(screeningwindow.ranklimittext));
    // Two buttons of one group: checking one clears the other, so there is no need to uncheck
    // anything.
    ranksearch_Option_[screeningwindow.rankingorder == 0 ? 0 : 1]->setChecked(true);
    Rank_LabelE_->setText(qtext(view.ranklabelcaption));
    captionpaint(*Rank_LabelE_, view.sorteddisplay, qbcolour9);
    Frame3_->setTitle(qtext(view.frame3caption));
    captionpaint(*Frame3_, view.frame3highlighted, qbcolour9);
    analysis_Frame_->setTitle(qtext(view.analysisframecaption));
    captionpaint(*analysis_Frame_, view.analysisframehighlighted, qbcolour12);
    Label5_->setText(qtext(view.label5caption));
    captionpaint(*Label5_, view.label5highlighted, qbcolour9);
    setWindowTitle(qtext(view.windowcaption));
    for (int i = 0; i < analysistitlecount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const analysistitle& title = screeningwindow.titles[at];
        // The caption is given as its own steady text, which shows the tab lit; the next signal
        // tick takes the blinking up again.
        tabshow(i, view.tabcaptions[at], view.tabcaptions[at]);
        frames_[at]->setTitle(qtext(view.titleframecaptions[at]));
        rssanalysistitleset_Frame_[at]->setTitle(qtext(title.caption));
        rssanalysisdata1_txt_[at]->setText(qtext(title.itemname));
        rssanalysisdata2_txt_[at]->setText(qtext(title.formula));
        // The sound text comes from the view, the name and condition from the title itself, so
        // each has its own place to be stored when a box is left.
        rssanalysiswav_txt_[at]->setText(qtext(view.soundtexts[at]));
        rssanalysis_Check_[at]->setChecked(title.checkvalue != 0);
        rssanalysis_Check_[at]->setText(qtext(view.checkcaptions[at]));
        captionpaint(*rssanalysis_Check_[at], view.checkhighlighted[at], qbcolour9);
    }
    // Cleared before the grids are shown, because gridshow() sets and clears the flag for itself.
    filling_ = false;
    for (int grid = 0; grid < screeninggridcount; ++grid) {
        gridshow(grid);
    }
}

void rssanalysis_Form::Timer1_Timer() { scheduler_.tick(); }

// The button is grey for as long as the analysis takes, so a second click cannot start another
// from it. The scheduler returns a text only when it refuses the run, and this is shown once the
// button is usable again.
void rssanalysis_Form::Command1_Click()
{
    Command1_->setEnabled(false);
    const auto refused = scheduler_.analysisrun();
    Command1_->setEnabled(true);
    if (refused) {
        platform::notifier().message(platform::programtitle, *refused, platform::MessageIcon::Warning);
    }
}

// Loads the day file named in the combo box, has the result pages of all titles and the registered
// stocks written, and then shows the lot. The two check boxes beside the combo and the simulation
// frame's reload hook call it too, so it must not assume that the user has just chosen a day.
void rssanalysis_Form::dailyfile_Combo_Click()
{
    dayfileload(stdtext(dailyfile_Combo_->currentText()));
    showresult(0, analysistitlecount - 1);
    showentry();
    viewshow();
}

void rssanalysis_Form::timer_Combo_Click()
{
    // The qualification picks the free function; without it the name would mean this method, which
    // takes no argument.
    realtime::timer_Combo_Click(timer_Combo_->currentIndex());
    viewshow();
}

void rssanalysis_Form::firstfileCombo_Click()
{
    // A returned message is shown to the user. Entry 0 stands for file 1, hence the added 1.
    if (const auto message = firstfilechoose(firstfileCombo_->currentIndex() + 1)) {
        platform::notifier().message(platform::programtitle, *message, platform::MessageIcon::Information);
    }
    // The box is set from the setting again, so if the choice was not taken over, it goes back to
    // the file in force.
    firstfileCombo_->setCurrentIndex(settings::realtimesettings.RssAnalysisSystemFirstFile - 1);
}

void rssanalysis_Form::registeredfilepick()
{
    const auto path = platform::notifier().chooseFile("スクリーニング登録銘柄ファイル", "スクリーニング登録銘柄ファイル|*.txt|",
                                                      stdtext(select_file_->text()));
    // Without a path the dialog was cancelled and nothing is loaded. With one, the file is changed
    // before showentry() writes the registered stocks' page, and viewshow() brings both to the
    // window.
    if (path) {
        registeredfilechange(*path);
        showentry();
        viewshow();
    }
    common::windowtofront(this);
}

// The list window and this method pass the path through the shared analysis::listfilepath. The
// result is read as soon as stocklistshow() returns, so this depends on the path being set by
// then.
void rssanalysis_Form::registeredfileedit()
{
    analysis::registeredscreening = true;
    // Emptied first, so that a path left over from an earlier use is not taken for this one's
    // result.
    analysis::listfilepath.clear();
    analysis::stocklistshow(4, 0, store::currentstockcode, this);
    if (chartwindow_) {
        chartwindow_->raise();
    }
    if (!analysis::listfilepath.empty()) {
        // Copied before the shared text is cleared; the copy is what the change works with.
        const std::string path = analysis::listfilepath;
        analysis::listfilepath.clear();
        registeredfilechange(path);
        showentry();
        viewshow();
    }
    common::windowtofront(this);
}

// Translates the press into the numbers the engine's handler expects: button 1, 2 or 4 and a
// combined state of the modifier keys. The row is the table's own number, 2 for the first data
// line, and -1 when the press was below the last row.
void rssanalysis_Form::gridpress(int grid, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTableWidget* table = grids_[static_cast<std::size_t>(grid)];
    table->setToolTip(QString());
    const int code = button == Qt::LeftButton ? 1 : (button == Qt::RightButton ? 2 : 4);
    if (MSFlexGrid1_MouseDown(grid, row, code, common::shiftstate(modifiers)) == gridpressaction::chart) {
        // The window gets out of the way of the chart but stays open, and its timer goes on.
        showMinimized();
    }
}

// Takes what the controls' signals do not tell: resizes of the grids, presses and releases with
// their button and modifier keys, and double clicks. A true return keeps the event from the
// control; the press and release gestures do not use it, so the controls still react in their own
// way.
bool rssanalysis_Form::eventFilter(QObject* watched, QEvent* event)
{
    // A grid fits its columns to its width as it gets it: a tab's grid only once the tab
    // is first shown.
    if (event->type() == QEvent::Resize) {
        for (QTableWidget* table : grids_) {
            if (watched == table->viewport()) {
                columnsfit(*table);
            }
        }
        // The viewport must still handle its resize. Fitting may change the table's height and so
        // cause another resize, but the width and with it the outcome stay the same, so this
        // settles.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int shift = common::shiftstate(mouse->modifiers());
        const int button = mouse->button() == Qt::RightButton ? 2 : (mouse->button() == Qt::LeftButton ? 1 : 4);
        const bool press = event->type() == QEvent::MouseButtonPress;
        for (int grid = 0; grid < screeninggridcount; ++grid) {
            if (press && watched == grids_[static_cast<std::size_t>(grid)]->viewport()) {
                gridpress(grid, grids_[static_cast<std::size_t>(grid)]->rowAt(mouse->pos().y()), mouse->button(),
                          mouse->modifiers());
                // Passed on after the engine has handled it, so the table treats the press as
                // usual.
                return false;
            }
        }
        if (press && watched == Frame3_) {
            Frame3_MouseDown(button, shift, platform::notifier());
            viewshow();
        } else if (!press && watched == analysis_Frame_) {
            analysis_Frame_MouseUp(button, shift, platform::notifier());
            viewshow();
        } else if (const auto found = std::find(rssanalysis_Check_.begin(), rssanalysis_Check_.end(), watched);
                   !press && found != rssanalysis_Check_.end()) {
            // The place in the array is the title's number. The filter runs before the check box
            // handles the release itself, so the box has not yet toggled or raised clicked at this
            // point.
            rssanalysis_Check_MouseUp(static_cast<int>(found - rssanalysis_Check_.begin()), button, shift,
                                      platform::notifier());
            viewshow();
        } else if (!press && watched == Rank_LabelE_) {
            Rank_LabelE_MouseUp(button, shift, platform::notifier());
            viewshow();
        }
    } else if (const auto sound = std::find(rssanalysiswav_txt_.begin(), rssanalysiswav_txt_.end(), watched);
               event->type() == QEvent::MouseButtonDblClick && sound != rssanalysiswav_txt_.end()) {
        const auto at = static_cast<std::size_t>(sound - rssanalysiswav_txt_.begin());
        // The choice is written to soundtexts and the box is filled from there, so the two agree
        // whether or not a file was chosen. Returning true keeps the double click from the line
        // edit, which would select a word.
        rssanalysiswav_choose(static_cast<int>(at), platform::notifier());
        rssanalysiswav_txt_[at]->setText(qtext(screeningview.soundtexts[at]));
        activateWindow();
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == analysis_Frame_) {
        analysis_Frame_DblClick(platform::notifier());
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == select_file_) {
        const auto path = platform::notifier().chooseFile("スクリーニング登録銘柄ファイル", "スクリーニング登録銘柄ファイル|*.txt|",
                                                          stdtext(select_file_->text()));
        // A cancelled dialog leaves the box as it was. The file name in the box serves as the
        // dialog's starting point.
        if (path) {
            select_file_->setText(qtext(*path));
        }
        common::windowtofront(this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The order matters: first the timer, so that no tick meets unloaded state, then the unload, then
// the popup this window's scheduler opened. Hiding comes before onclosed, so its receiver finds
// the window already off the screen.
void rssanalysis_Form::closeEvent(QCloseEvent* event)
{
    Timer1_->stop();
    screeningwindowunload();
    if (auto* popup = minutechart::minuteinfopopupwindow()) {
        popup->close();
    }
    hide();
    // onclosed may be unset. It runs while the window object still exists.
    if (onclosed) {
        onclosed();
    }
    if (chartwindow_) {
        chartwindow_->raise();
        chartwindow_->activateWindow();
    }
    // Accepting the event completes the close, after which Qt deletes the window because of
    // WA_DeleteOnClose; the destructor then takes the grid callback out.
    event->accept();
}

}  // namespace qarn::realtime
