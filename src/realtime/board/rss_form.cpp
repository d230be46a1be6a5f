/*
 * Builds the quote window, ties its labels to the quote board model and turns mouse, focus and
 * timer events into feed actions. The constructor makes the widgets, binds the board and connects
 * the settings before Form_Load fills the controls, and only then lets quote values in. Values
 * flow from the link through the model's cells to the labels, while edits in the boxes go straight
 * into the shared feed settings. One event filter handles the gestures that plain signals do not
 * carry. Closing runs the closing work once, and the destructor unties the model, which outlives
 * the window.
 */
#include "realtime/board/rss_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

#include "chart/chart_window.h"
#include "common/qt_box_leave.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "common/text_split.h"
#include "minutechart/tooltip2_form.h"
#include "picking/folder_form.h"
#include "picking/picking_state.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/qt_kept_window.h"
#include "platform/run_hold.h"
#include "realtime/board/feed_clock.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/board/quote_window.h"
#include "realtime/feed/feed_settings.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/feed/real_list.h"
#include "realtime/orders/order_window_opener.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/recording/live_batch.h"
#include "realtime/recording/quote_cell_handlers.h"
#include "realtime/recording/tick_state.h"
#include "realtime/relay/network_form.h"
#include "settings/registry_groups.h"
#include "settings/setting_value.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

platform::KeptWindow<rss_Form> openwindow;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Pads with zeros to four places, so 3 shows as 0003 and the entries of a count list line up.
QString fourdigits(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

template <typename Widget>
Widget* named(Widget* widget, const QString& name)
{
    // Handing the widget back lets creating, naming and storing it fit in one expression.
    widget->setObjectName(name);
    return widget;
}

/// The board's shown columns, in order.
constexpr std::array<boardcell, 10> boardcolumns = {cellcode,  cellname, cellopen,   cellhigh,     celllow,
                                                    celllast,  cellvolume, cellchange, cellbidprice, cellaskprice};
/// The control arrays of the board's columns, by cell.
const char* boardcontrol(boardcell cell)
{
    // The names serve both data and title labels: code row 7 is "meigaracode_label(7)", and the
    // title row above it is "title_meigaracode_label(1)". Cells that have no column on the board
    // give an empty name.
    switch (cell) {
    case cellcode:
        return "meigaracode_label";
    case cellname:
        return "meigaramei_label";
    case cellopen:
        return "hajimene_label";
    case cellhigh:
        return "takane_label";
    case celllow:
        return "yasune_label";
    case celllast:
        return "owarine_label";
    case cellvolume:
        return "dekidaka_label";
    case cellchange:
        return "zenjitsuhi_label";
    case cellbidprice:
        return "bid_label";
    case cellaskprice:
        return "ask_label";
    default:
        return "";
    }
}
/// Data rows between two title rows: 43 title rows head the 300 rows.
constexpr int rowspertitle = 7;

void showcell(QLabel& label, const quotecell& cell)
{
    // Used when a label is first bound and again at each show of its cell, so text and colours
    // always come from the same cell.
    label.setText(q(cell.text()));
    common::setfaceandtext(label, QPalette::Window,
                           common::colourpair(cell.background(), cell.foreground(), label.palette()));
}

}  // namespace

rss_Form::rss_Form(std::function<void(int)> helpshow, std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Window), helpshow_(std::move(helpshow)), closed_(std::move(closed))
{
    setObjectName("rss_Form");
    // Closing deletes the window, so its owner learns of the end through closed_ and must not use
    // the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(q(quoteboard.caption()));
    openwindow.keep(this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    now_date_Label = named(new QLabel, "now_date_Label");
    now_time_Label = named(new QLabel, "now_time_Label");
    run_cmd = named(new QPushButton("実行"), "run_cmd");
    end_cmd = named(new QPushButton("終了"), "end_cmd");
    help_cmd = named(new QPushButton("ヘルプ"), "help_cmd");
    top->addWidget(now_date_Label);
    top->addWidget(now_time_Label);
    top->addStretch(1);
    top->addWidget(run_cmd);
    top->addWidget(end_cmd);
    top->addWidget(help_cmd);
    layout->addLayout(top);
    SSTab1 = named(new QTabWidget, "SSTab1");
    SSTab1->addTab(buildboard(), "リアルタイム株価");
    auto* settingstab = new QWidget;
    auto* settingslayout = new QVBoxLayout(settingstab);
    settingslayout->addWidget(buildsettings());
    settingslayout->addWidget(buildtools());
    settingslayout->addStretch(1);
    SSTab1->addTab(settingstab, "設定・株価更新");
    // The pages scroll where the screen is too small for them (a large font, a high
    // resolution); the clock and the buttons above stay in view.
    QScrollArea* pages = common::scrollingcontent(SSTab1, QStringLiteral("windowscroll"));
    layout->addWidget(pages, 1);

    connect(run_cmd, &QPushButton::clicked, this, [this] { run_cmd_Click(); });
    watch(run_cmd);
    connect(end_cmd, &QPushButton::clicked, this, [this] { end_cmd_Click(); });
    connect(help_cmd, &QPushButton::clicked, this, [this] { help_cmd_Click(); });
    Timer1 = named(new QTimer(this), "Timer1");
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The cells' values arrive on the quote link and are delivered from the event loop; the
    // updates of the values received together are recorded together.
    pushtimer_ = new QTimer(this);
    // Polls the link up to twenty times a second; all values waiting at one poll go through a
    // single batch.
    pushtimer_->setInterval(50);
    connect(pushtimer_, &QTimer::timeout, this, [] { liveupdatesbatched([] { quoteboard.pollpushes(); }); });

    // The order counts. The board is bound first, so what Form_Load shows and the timer it starts
    // reach the widgets. The settings are connected before Form_Load fills the boxes, and the push
    // timer starts last, once the cell handlers are installed.
    bindboard();
    connectsettings();
    Form_Load();
    pushtimer_->start();
    // It opens on its board's tabs: 実行, the first control made, writes the day's files and
    // starts the feed, which an Enter as it opens must not.
    SSTab1->setFocus();
    common::scrollsbeyondroom(*this, *pages);
}

rss_Form::~rss_Form()
{
    // The model's callbacks hold pointers to this window's labels. They are cleared here, while
    // the labels still exist, because the base class deletes the child widgets afterwards.
    unbindboard();
}

rss_Form* rss_Form::current() { return openwindow.get(); }

QWidget* rss_Form::buildboard()
{
    auto* board = new QWidget;
    auto* grid = new QGridLayout(board);
    grid->setSpacing(1);
    // Labels fill their own background, since the cell colours are set through the palette.
    const auto cellwidget = [board](const QString& name) {
        auto* label = new QLabel(board);
        label->setObjectName(name);
        label->setAutoFillBackground(true);
        label->setMargin(2);
        return label;
    };
    // Grid rows run ahead of data rows by the title rows passed so far. Title 0 is at grid row 0
    // and data rows 0 to 6 at 1 to 7; data row 7 then puts title 1 at grid row 8 and itself at 9.
    int gridrow = 0;
    for (int index = 0; index < quoterowlimit; ++index) {
        if (index % rowspertitle == 0) {
            const int title = index / rowspertitle;
            for (int c = 0; c < headercellcount; ++c) {
                QLabel* label = cellwidget(QStringLiteral("title_%1(%2)").arg(boardcontrol(boardcolumns[c])).arg(title));
                titlelabels_[c][title] = label;
                grid->addWidget(label, gridrow, c);
            }
            ++gridrow;
        }
        for (std::size_t c = 0; c < boardcolumns.size(); ++c) {
            const boardcell cell = boardcolumns[c];
            QLabel* label = cellwidget(QStringLiteral("%1(%2)").arg(boardcontrol(cell)).arg(index));
            if (cell != cellcode && cell != cellname) {
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // Stored by cell value, not by column position, so the event filter and bindboard can
            // look a label up by its cell. The title labels above are stored by column position
            // instead.
            boardlabels_[cell][index] = label;
            // The bid and ask labels are not watched, so clicks on them open neither a chart nor
            // an order window.
            if (cell != cellbidprice && cell != cellaskprice) {
                watch(label);
            }
            grid->addWidget(label, gridrow, static_cast<int>(c));
        }
        ++gridrow;
    }
    grid->setColumnMinimumWidth(1, 140);
    auto* scroll = new QScrollArea;
    scroll->setWidget(board);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget* rss_Form::buildsettings()
{
    Frame3 = named(new QGroupBox("設定・株価更新"), "Frame3");
    auto* grid = new QGridLayout(Frame3);
    // The index of a caption is the index the mouse handlers test: 0 the spreadsheet program, 1
    // the blink count, 2 the minute file count, 3 the redisplay interval. The grid below shows 3
    // above 2, so the position on screen does not tell the index.
    const char* labelcaptions[] = {"ＲＳＳ（リアルタイムスプレッドシート）：", "ブリンク回数：", "分足ファイル数：",
                                   "表示中のチャート再表示タイミング："};
    for (int i = 0; i < 4; ++i) {
        RSS_Label[i] = named(new QLabel(labelcaptions[i]), QStringLiteral("RSS_Label(%1)").arg(i));
    }
    RSS_Text = named(new QLineEdit, "RSS_Text");
    RSS_Command = named(new QPushButton("検索..."), "RSS_Command");
    Label1 = named(new QLabel("リアルタイム株価データ取得銘柄ファイル"), "Label1");
    Text1 = named(new QLineEdit, "Text1");
    Command3 = named(new QPushButton("検索..."), "Command3");
    RealComputerNumber_Text = named(new QLineEdit, "RealComputerNumber_Text");
    RealComputerNumber_Text->setMaximumWidth(60);
    Rss_Blink_Combo = named(new QComboBox, "Rss_Blink_Combo");
    // The entry's index is the blink count itself, so the entries have to stay in order from zero.
    Rss_Blink_Combo->addItems({"０回", "１回", "２回", "３回", "４回", "５回"});
    Rss_Reshow_Combo = named(new QComboBox, "Rss_Reshow_Combo");
    Rss_Reshow_Combo->addItems({"株価受信毎", "０１秒間隔", "０２秒間隔", "０３秒間隔", "０４秒間隔", "０５秒間隔",
                                "０６秒間隔", "０７秒間隔", "０８秒間隔", "０９秒間隔", "１０秒間隔", "２０秒間隔",
                                "３０秒間隔", "４０秒間隔", "５０秒間隔", "６０秒間隔", "０５分間隔", "１０分間隔",
                                "３０分間隔", "６０分間隔"});
    for (int i = 0; i < Rss_Reshow_Combo->count(); ++i) {
        // Each entry carries its seconds, taken by position. The captions and reshowseconds must
        // therefore keep the same order, and reshowseconds needs a value for each of the twenty
        // entries.
        Rss_Reshow_Combo->setItemData(i, reshowseconds[static_cast<std::size_t>(i)]);
    }
    RssTechnicalAlwaysView_Check = named(new QCheckBox("最新分足テクニカル情報の表示"), "RssTechnicalAlwaysView_Check");
    monthlycontractmonth_Check =
        named(new QCheckBox("日経先物ミニのマンスリー限月は有効"), "monthlycontractmonth_Check");
    fxddeserverMT4_Check = named(new QCheckBox("為替情報の取得先サーバはＦＸ（ＭＴ４）"), "fxddeserverMT4_Check");
    // Left empty here; Form_Load fills both file count lists after the settings are loaded,
    // because the long-term list depends on the stored minute file count.
    DaytimeFilecount_Combo = named(new QComboBox, "DaytimeFilecount_Combo");

    grid->addWidget(RSS_Label[0], 0, 0);
    grid->addWidget(RSS_Text, 0, 1);
    grid->addWidget(RSS_Command, 0, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(Command3, 1, 2);
    grid->addWidget(new QLabel("コンピュータＮＯ．："), 2, 0);
    grid->addWidget(RealComputerNumber_Text, 2, 1, Qt::AlignLeft);
    grid->addWidget(RSS_Label[1], 3, 0);
    grid->addWidget(Rss_Blink_Combo, 3, 1, Qt::AlignLeft);
    grid->addWidget(RSS_Label[3], 4, 0);
    grid->addWidget(Rss_Reshow_Combo, 4, 1, Qt::AlignLeft);
    grid->addWidget(RSS_Label[2], 5, 0);
    grid->addWidget(DaytimeFilecount_Combo, 5, 1, Qt::AlignLeft);
    grid->addWidget(RssTechnicalAlwaysView_Check, 6, 0, 1, 2);
    grid->addWidget(monthlycontractmonth_Check, 7, 0, 1, 2);
    grid->addWidget(fxddeserverMT4_Check, 8, 0, 1, 2);

    Frame4 = named(new QGroupBox("長期の分足データファイル設定"), "Frame4");
    auto* longterm = new QGridLayout(Frame4);
    FullDaytimeFileDir = named(new QLineEdit, "FullDaytimeFileDir");
    FullDaytimeFilecount_Combo = named(new QComboBox, "FullDaytimeFilecount_Combo");
    longterm->addWidget(new QLabel("フォルダ："), 0, 0);
    longterm->addWidget(FullDaytimeFileDir, 0, 1);
    longterm->addWidget(new QLabel("ファイル数："), 1, 0);
    longterm->addWidget(FullDaytimeFilecount_Combo, 1, 1, Qt::AlignLeft);
    grid->addWidget(Frame4, 9, 0, 1, 3);
    return Frame3;
}

QPushButton* rss_Form::toolbutton(const char* caption, const char* name, std::function<void()> quotewindowcalls::* call)
{
    auto* button = named(new QPushButton(caption), name);
    // Whether the button is enabled is decided once, as the window is built, so a call installed
    // later does not enable it. The click looks the call up again and does nothing if it has been
    // removed since.
    const std::function<void()>& installed = quotewindowcommands().*call;
    button->setEnabled(static_cast<bool>(installed));
    connect(button, &QPushButton::clicked, this, [call] {
        if (const auto& run = quotewindowcommands().*call) {
            run();
        }
    });
    return button;
}

QWidget* rss_Form::buildtools()
{
    auto* tools = new QWidget;
    auto* column = new QVBoxLayout(tools);
    auto* replay = new QGridLayout;
    rss_update_Label = named(new QLabel("リアルタイム株価更新銘柄ファイル："), "rss_update_Label");
    rss_update_Text = named(new QLineEdit, "rss_update_Text");
    rss_update_Command = toolbutton("株価更新", "rss_update_Command", &quotewindowcalls::rss_update_Command_Click);
    rss_reshow_Command = toolbutton("再表示", "rss_reshow_Command", &quotewindowcalls::rss_reshow_Command_Click);
    rss_update_meigara_Label = named(new QLabel("銘柄コード："), "rss_update_meigara_Label");
    // The code label and the progress bar start hidden; nothing in this class shows them, so a
    // replay that wants them has to.
    rss_update_meigara_Label->hide();
    ProgressBar1 = named(new QProgressBar, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    replay->addWidget(rss_update_Label, 0, 0);
    replay->addWidget(rss_update_Text, 0, 1);
    replay->addWidget(rss_update_Command, 0, 2);
    replay->addWidget(rss_reshow_Command, 0, 3);
    replay->addWidget(rss_update_meigara_Label, 1, 0);
    replay->addWidget(ProgressBar1, 1, 1, 1, 3);
    column->addLayout(replay);

    admini_Frame = named(new QGroupBox("管理者専用コマンド"), "admini_Frame");
    auto* admin = new QHBoxLayout(admini_Frame);
    admput_Command = toolbutton("adm更新", "admput_Command", &quotewindowcalls::admput_Command_Click);
    tick_Command = toolbutton("tick確認", "tick_Command", &quotewindowcalls::tick_Command_Click);
    analysis_item_Command = toolbutton("分析値", "analysis_item_Command", &quotewindowcalls::analysis_item_Command_Click);
    hold_kabu_Command = toolbutton("持株情報", "hold_kabu_Command", &quotewindowcalls::hold_kabu_Command_Click);
    Mpoint_Command = toolbutton("Ｍポイント", "Mpoint_Command", &quotewindowcalls::Mpoint_Command_Click);
    for (QPushButton* button : {admput_Command, tick_Command, analysis_item_Command, hold_kabu_Command, Mpoint_Command}) {
        admin->addWidget(button);
    }
    admin->addStretch(1);
    column->addWidget(admini_Frame);
    return tools;
}

// Events of the control pass through eventFilter before the control itself sees them.
void rss_Form::watch(QWidget* control) { control->installEventFilter(this); }

void rss_Form::connectsettings()
{
    // Watched for leaving the box, for double clicks or for the Shift+Ctrl gestures; eventFilter
    // picks the handler by comparing the control.
    for (QWidget* control : {static_cast<QWidget*>(RSS_Text), static_cast<QWidget*>(Text1),
                             static_cast<QWidget*>(RealComputerNumber_Text), static_cast<QWidget*>(Label1),
                             static_cast<QWidget*>(fxddeserverMT4_Check), static_cast<QWidget*>(FullDaytimeFileDir)}) {
        watch(control);
    }
    for (QLabel* label : RSS_Label) {
        watch(label);
    }
    connect(RSS_Command, &QPushButton::clicked, this, [this] { RSS_Command_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // The activated signal fires only when the user picks an entry. Form_Load and the refusals
    // below can set an index without asking the question again or changing files.
    connect(Rss_Blink_Combo, qOverload<int>(&QComboBox::activated), this, [this] { Rss_Blink_Combo_Click(); });
    connect(Rss_Reshow_Combo, qOverload<int>(&QComboBox::activated), this, [this] { Rss_Reshow_Combo_Click(); });
    connect(DaytimeFilecount_Combo, qOverload<int>(&QComboBox::activated), this,
            [this] { DaytimeFilecount_Combo_Click(); });
    connect(FullDaytimeFilecount_Combo, qOverload<int>(&QComboBox::activated), this,
            [this] { FullDaytimeFilecount_Combo_Click(); });
    // The boxes and check boxes are the feed settings while the window is open.
    settings::realtimesettingsrecord& feed = settings::realtimesettings;
    const auto textsetting = [this](QLineEdit* box, std::string& setting) {
        // textChanged fires for typed and for programmatic text alike, so a file chosen in a
        // dialog reaches the setting through setText alone. The lambda refers to the member of the
        // global record, not to this helper's parameter, so it stays valid after the helper
        // returns.
        connect(box, &QLineEdit::textChanged, this, [&setting](const QString& text) { setting = text.toStdString(); });
    };
    textsetting(RSS_Text, feed.RealtimeSpreadSheetFile);
    textsetting(rss_update_Text, feed.Real_Rss_Update_Text);
    textsetting(Text1, feed.RealGetMeigaraFile);
    const auto checksetting = [this](QCheckBox* box, std::int16_t& setting) {
        // Ticking stores 1 and clearing 0. Form_Load ticks the box for any value other than 0, so
        // a stored -1 becomes 1 as the window opens.
        connect(box, &QCheckBox::toggled, this, [&setting](bool on) { setting = on ? 1 : 0; });
    };
    checksetting(RssTechnicalAlwaysView_Check, feed.RssTechnicalAlwaysView_Check);
    checksetting(monthlycontractmonth_Check, feed.MonthlyContractMonth);
    checksetting(fxddeserverMT4_Check, feed.FxDdeServerMT4);
}

bool rss_Form::eventFilter(QObject* watched, QEvent* event)
{
    // Board cells take their presses and releases for themselves; for other controls the handler
    // runs and the event still reaches the control, so a line edit keeps its own reaction.
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    // The handlers that reload the list or check a folder run when the box is left, not at each
    // keystroke.
    if (common::boxleft(*event)) {
        if (control == Text1) {
            Text1_LostFocus();
        } else if (control == RealComputerNumber_Text) {
            RealComputerNumber_Text_LostFocus();
        } else if (control == FullDaytimeFileDir) {
            FullDaytimeFileDir_LostFocus();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::MouseButtonDblClick) {
        if (control == RSS_Text) {
            RSS_Command_Click();
        } else if (control == Text1) {
            Command3_Click();
        } else if (control == FullDaytimeFileDir) {
            FullDaytimeFileDir_DblClick();
        } else if (control == RSS_Label[3]) {
            RSS_Label_DblClick(3);
        }
        return QWidget::eventFilter(watched, event);
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    const common::MouseCodes codes = common::mousecodes(*static_cast<QMouseEvent*>(event));
    // Finds the cell by searching the label arrays of the shown columns; the position within the
    // array is the board row, counted from 0.
    for (boardcell column : boardcolumns) {
        const auto& labels = boardlabels_[column];
        const auto found = std::find(labels.begin(), labels.end(), control);
        if (found == labels.end()) {
            continue;
        }
        const int index = static_cast<int>(found - labels.begin());
        if (type == QEvent::MouseButtonPress) {
            // A command that lets events run may see its own press released meanwhile.
            pressrunning_ = true;
            presscommanded_ = cell_MouseDown(column, index, codes.button, codes.shift);
            // Releases that arrive while a command shows its question are ignored through this
            // flag. The result of the press is kept for the release that follows it.
            pressrunning_ = false;
        } else if (codes.button == 1 && control->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()) &&
                   !pressrunning_ && !std::exchange(presscommanded_, false)) {
            // Reached only when the left button is let go over the label it belongs to and the
            // press ran no command. Shift+Ctrl with the left button on a name shows the ticker
            // symbol and returns true, so its release clears the mark and opens no chart.
            cell_Click(column, index);
        }
        // Press and release on a cell end here and do not go on to the label.
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        if (control == run_cmd) {
            run_cmd_MouseDown(codes.button, codes.shift);
        } else if (control == Label1) {
            Label1_MouseDown(codes.button, codes.shift);
        } else if (control == fxddeserverMT4_Check) {
            fxddeserverMT4_Check_MouseDown(codes.button, codes.shift);
        } else if (const auto label = std::find(RSS_Label.begin(), RSS_Label.end(), control); label != RSS_Label.end()) {
            // The position in RSS_Label is passed on, so one handler serves the four captions.
            RSS_Label_MouseDown(static_cast<int>(label - RSS_Label.begin()), codes.button, codes.shift);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The settings tab -------------------------------------------------------------------

namespace {

constexpr int specialclickbutton = 2;
constexpr int specialclickshift = 3;

// The right button with Shift and Ctrl both held, and no other combination, opens the hidden
// options.
bool specialclick(int button, int shift) { return button == specialclickbutton && shift == specialclickshift; }

bool askyes(const std::string& text, const char* title = "株ぽるてむ")
{
    // Anything but Yes counts as no, and callers that store the result turn the option off then.
    return platform::notifier().ask(title, text, platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                                    platform::Answer::Yes) == platform::Answer::Yes;
}

void tell(const std::string& text)
{
    platform::notifier().message("株ぽるてむ", text, platform::MessageIcon::Information);
}

}  // namespace

void rss_Form::RSS_Command_Click()
{
    const std::optional<std::string> chosen = platform::notifier().chooseFile(
        "ＲＳＳ実行ファイル", "ＲＳＳ実行ファイル|" + settings::feedprogram_name + "|", RSS_Text->text().toStdString());
    // A cancelled dialog leaves box and setting as they were. The new text reaches the setting
    // through textChanged.
    if (chosen) {
        RSS_Text->setText(q(*chosen));
    }
    common::windowtofront(this);
}

void rss_Form::Command3_Click()
{
    const std::optional<std::string> chosen =
        platform::notifier().chooseFile("リアルタイム株価データ取得銘柄ファイル", "リアルタイム株価データ取得銘柄ファイル|*.*|",
                                        Text1->text().toStdString());
    if (chosen) {
        Text1->setText(q(*chosen));
        // Setting the text does not run Text1_LostFocus, so the chosen list is read here at once.
        reallistload(*chosen);
    }
    common::windowtofront(this);
}

// The setting already follows each keystroke; only reading the list waits until the box is left,
// so half-typed names are not opened.
void rss_Form::Text1_LostFocus() { reallistload(Text1->text().toStdString()); }

void rss_Form::RealComputerNumber_Text_LostFocus()
{
    std::int16_t& number = settings::realtimesettings.RealComputerNumber;
    // Text that gives no valid number keeps the old one, and the box is written back to show it:
    // with 2 stored, a rejected entry turns back into 2.
    number = computernumberof(RealComputerNumber_Text->text().toStdString()).value_or(number);
    RealComputerNumber_Text->setText(QString::number(number));
    // The computer number decides which share of the list this computer takes.
    reallistload(Text1->text().toStdString());
}

void rss_Form::Rss_Blink_Combo_Click()
{
    settings::realtimesettings.RealBlinkCount = static_cast<std::int16_t>(Rss_Blink_Combo->currentIndex());
}

void rss_Form::Rss_Reshow_Combo_Click()
{
    // The setting holds the position in the list, not seconds; Form_Load uses it directly as the
    // index to select.
    settings::realtimesettings.RealRssReshowTime = reshowentry(static_cast<std::int16_t>(Rss_Reshow_Combo->currentIndex()));
}

void rss_Form::Label1_MouseDown(int button, int shift)
{
    if (specialclick(button, shift)) {
        // These hidden options store -1 for on, while the check boxes store 1, so a reader has to
        // test for not 0 instead of for one value.
        settings::realtimesettings.RealPutTickDataSwitch = askyes(tickoutputquestion()) ? -1 : 0;
        optioncaptions();
    }
}

void rss_Form::RSS_Label_MouseDown(int index, int button, int shift)
{
    if (!specialclick(button, shift)) {
        return;
    }
    // Index 1, the blink count, has no hidden option and falls through without effect.
    if (index == 0) {
        retrytraceswitch = askyes("ＲＳＳエラーにより個別銘柄をリトライしたとき、トレースを採取しますか？");
        optioncaption(*RSS_Label[0], retrytraceswitch, "ＲＳＳ（エラー時、トレース採取）：",
                      "ＲＳＳ（リアルタイムスプレッドシート）：");
    } else if (index == 2) {
        const std::optional<std::string> answer = platform::notifier().inputBox(
            "株ぽるてむ", "分足チャートを表示する最大日数を指定してください。", std::to_string(settings::DaytimeFileViewcount));
        // A cancelled box and an answer minutedaysof rejects both leave the day count unchanged.
        // An accepted count is checked against the number of minute files and saved at once with
        // group 14.
        if (const std::optional<std::int16_t> days = answer ? minutedaysof(*answer, settings::minutefilecount) : std::nullopt) {
            settings::DaytimeFileViewcount = *days;
            settings::showsettingsreport(settings::registrygroupsave(14));
        }
    } else if (index == 3) {
        settings::realtimesettings.RealChartReshowOption =
            askyes("チャートを再表示するとき、株価が変更になった場合のみ再表示しますか？") ? -1 : 0;
        optioncaptions();
    }
}

void rss_Form::RSS_Label_DblClick(int index)
{
    if (index == 3) {
        // The question asks for the slow interval, so Yes turns the flag off. The choice lasts
        // until the next opening, which sets the flag on again.
        quotewindow.openingreshownormal = !askyes("市場開始から３０分間は通常の１０倍の間隔でチャートを再表示しますか？");
    }
}

void rss_Form::fxddeserverMT4_Check_MouseDown(int button, int shift)
{
    if (!specialclick(button, shift)) {
        return;
    }
    settings::realtimesettingsrecord& feed = settings::realtimesettings;
    // The box comes filled with the present symbols in the order in which they are read back:
    // dollar, euro, Dow futures.
    const std::optional<std::string> answer = platform::notifier().inputBox(
        "株ぽるてむ（シンボル指定）", "ドル、ユーロ、ダウ先物のシンボルを順にカンマ区切りで指定してください。",
        feed.TickersymbolUSDJPY + "," + feed.TickersymbolEURJPY + "," + feed.TickersymbolDOWFUTURES);
    // The three symbols change together or, after a cancel or an answer that cannot be split, not
    // at all.
    if (const auto symbols = answer ? terminalsymbolsof(*answer) : std::nullopt) {
        feed.TickersymbolUSDJPY = (*symbols)[0];
        feed.TickersymbolEURJPY = (*symbols)[1];
        feed.TickersymbolDOWFUTURES = (*symbols)[2];
    }
}

void rss_Form::DaytimeFilecount_Combo_Click()
{
    // The group is loaded afresh so that the choice is compared with the stored count and not with
    // an older one in memory.
    settings::showsettingsreport(settings::registrygroupload(14));
    // The list starts at 3, so index 0 is 3 files and index 7 is 10. Picking the present count
    // again asks nothing.
    const int count = DaytimeFilecount_Combo->currentIndex() + 3;
    if (count == settings::minutefilecount) {
        return;
    }
    if (!askyes(minutefilecountquestion(settings::minutefilecount, count))) {
        // A refusal puts the list back on the stored count, so it does not show a number that is
        // not in force.
        DaytimeFilecount_Combo->setCurrentIndex(settings::minutefilecount - 3);
        return;
    }
    platform::Hourglass busy;
    minutefilecountchange(static_cast<std::int16_t>(count));
}

void rss_Form::FullDaytimeFilecount_Combo_Click()
{
    settings::showsettingsreport(settings::registrygroupload(14));
    // Without a long-term folder there are no files whose number could change.
    if (settings::fulldayminutefolder.empty()) {
        return;
    }
    // The long-term list starts one above the minute file count: with 10 minute files, index 0 is
    // 11 and index 4 is 15.
    const int count = FullDaytimeFilecount_Combo->currentIndex() + settings::minutefilecount + 1;
    if (count == settings::FullDaytimeFilecount) {
        return;
    }
    if (askyes(fulldayfilecountquestion(settings::FullDaytimeFilecount, count))) {
        platform::Hourglass busy;
        fulldayfilecountchange(static_cast<std::int16_t>(count));
        return;
    }
    // none chosen when the stored count is not in the list
    FullDaytimeFilecount_Combo->setCurrentIndex(std::max(-1, settings::FullDaytimeFilecount - settings::minutefilecount - 1));
}

void rss_Form::FullDaytimeFileDir_DblClick()
{
    // Folder and confirmation are shared with the picking window. Clearing them first keeps an
    // earlier choice from being taken when this dialog is cancelled.
    picking::chosenfolder.clear();
    picking::folderconfirmed = false;
    picking::dirsetshow(this);
    if (picking::folderconfirmed && !picking::chosenfolder.empty()) {
        std::string folder = picking::chosenfolder;
        // The folder is stored with its closing slash, which is added only when absent.
        if (folder.back() != '/') {
            folder += '/';
        }
        FullDaytimeFileDir->setText(q(folder));
        // Set directly, because this box has no textChanged link to a setting. Enabling the count
        // lists and saving group 14 wait for FullDaytimeFileDir_LostFocus.
        settings::fulldayminutefolder = folder;
    }
}

void rss_Form::FullDaytimeFileDir_LostFocus()
{
    std::string folder = FullDaytimeFileDir->text().toStdString();
    const bool usable = fulldayfoldercheck(folder);
    // An empty folder means no long-term files, so the box and the setting are both cleared before
    // group 14 is saved.
    if (folder.empty()) {
        FullDaytimeFileDir->clear();
        settings::fulldayminutefolder.clear();
    }
    FullDaytimeFilecount_Combo->setEnabled(usable);
    settings::showsettingsreport(settings::registrygroupsave(14));
    // The minute file count can be changed only while no long-term folder is set, the same rule
    // Form_Load applies.
    DaytimeFilecount_Combo->setEnabled(settings::fulldayminutefolder.empty());
}

// ---- The board's cells ------------------------------------------------------------------

namespace {

/// The stock code a board row's code cell shows; nothing for an empty row.
std::optional<std::int32_t> rowcodeof(int index)
{
    // Taken from the shown text, so a row whose code cell holds no number counts as empty and its
    // clicks do nothing.
    const std::optional<double> code = platform::parseNumber(quoteboard.row(index)[cellcode].text());
    return code ? platform::toInt32(*code) : std::nullopt;
}

std::string rowtitle(int index)
{
    // Board rows count from 0 and quoterows from 1: board row 0 is quoterows[1].
    const quoterow& row = quoterows[index + 1];
    // The bracket is left open on purpose of use: each caller closes it at the start of the words
    // it adds.
    return common::charremove(row.rowname, "\"") + "（" + row.rowcode;
}

}  // namespace

void rss_Form::cell_Click(boardcell, int index)
{
    const std::optional<std::int32_t> code = rowcodeof(index);
    if (!code) {
        return;
    }
    // Opens the chart at today's date whichever column was clicked, then gets this window out of
    // its way by minimizing it.
    chart::chartopendate(*code, platform::today());
    showMinimized();
}

bool rss_Form::cell_MouseDown(boardcell column, int index, int button, int shift)
{
    // The result tells eventFilter whether the press was used up. False lets a left release go on
    // to open the chart, and an empty row has nothing to run.
    const std::optional<std::int32_t> code = rowcodeof(index);
    if (!code) {
        return false;
    }
    constexpr int left = 1;
    constexpr int right = 2;
    if (shift == 3 && button == right) {
        if (askyes(rowtitle(index) + ")を再接続しますか？")) {
            // The row's link is dropped before it is made again. Only this row is touched, and
            // true is returned after a No as well, because the gesture itself was handled.
            rsslinkdisconnect(static_cast<std::int16_t>(index));
            rsslinkconnect(static_cast<std::int16_t>(index));
        }
        return true;
    }
    if (shift == 3 && button == left && (column == cellcode || column == cellname)) {
        tell(rowtitle(index) + "）のＤＤＥティッカーシンボルは " + quoterows[index + 1].rowsymbol + " です。");
        return true;
    }
    // The same keys mean different things by column: on code or name they show the symbol, on high
    // or low they choose whether quote quantities are shown there.
    if (shift == 3 && button == left && (column == cellhigh || column == celllow)) {
        tickstate.highlowquantities = askyes("高値に売り気配数量、安値に買い気配数量を表示しますか？");
        return true;
    }
    // Remaining left presses, plain ones included, are offered to the order window with their
    // shift state. If it does not open, the release opens the chart. Other buttons give false and
    // their release does nothing.
    return button == left && dealorderopen(*code, shift);
}

void rss_Form::bindboard()
{
    for (int index = 0; index < quoterowlimit; ++index) {
        boardrow& row = quoteboard.row(index);
        for (boardcell cell : boardcolumns) {
            QLabel* label = boardlabels_[cell][index];
            // The callback draws later changes, and the direct call after it draws what the cell
            // holds already, so a reopened window does not start with blank labels.
            row[cell].onshow = [label](const quotecell& c) { showcell(*label, c); };
            showcell(*label, row[cell]);
        }
    }
    for (int title = 0; title < quoteboardmodel::headerrowcount; ++title) {
        auto& header = quoteboard.header(title);
        for (int c = 0; c < headercellcount; ++c) {
            QLabel* label = titlelabels_[c][title];
            header[c].onshow = [label](const quotecell& cell) { showcell(*label, cell); };
            showcell(*label, header[c]);
        }
    }
    quoteboard.window = this;
    quoteboard.oncaption = [this](const std::string& caption) { setWindowTitle(q(caption)); };
    // The model starts and stops the one-second timer through this callback and needs no knowledge
    // of Qt timers.
    quoteboard.ontimer = [this](bool running) {
        if (running) {
            Timer1->start();
        } else {
            Timer1->stop();
        }
    };
}

void rss_Form::unbindboard()
{
    for (int index = 0; index < quoterowlimit; ++index) {
        // Goes over all cells of the row, not only the shown columns, and also clears onchange,
        // which bindboard does not set, so no recording handler runs for a closed window.
        for (quotecell& cell : quoteboard.row(index).cells) {
            cell.onshow = nullptr;
            cell.onchange = nullptr;
        }
    }
    for (int title = 0; title < quoteboardmodel::headerrowcount; ++title) {
        for (quotecell& cell : quoteboard.header(title)) {
            cell.onshow = nullptr;
        }
    }
    // Cleared along with the cells, as the caption and timer callbacks hold a pointer to this
    // window.
    quoteboard.window = nullptr;
    quoteboard.oncaption = nullptr;
    quoteboard.ontimer = nullptr;
}

QLabel* rss_Form::boardlabel(boardcell column, int index) const
{
    // Both indexes are checked by at(), so one out of range throws instead of reading beyond the
    // array.
    return boardlabels_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(index));
}

QLabel* rss_Form::titlelabel(headercell column, int index) const
{
    return titlelabels_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(index));
}

void rss_Form::Form_Load()
{
    // Must come first: it loads the settings the controls below are filled from. The handlers are
    // installed after it, before any pushed value can arrive.
    quotewindowopening();
    quotecellhandlersinstall();
    const settings::realtimesettingsrecord& feed = settings::realtimesettings;
    QStringList counts;
    // Starting at 3 makes the index the count less 3; DaytimeFilecount_Combo_Click adds the 3
    // back, so a new lower end has to change in both places.
    for (int n = 3; n <= 9999; ++n) {
        counts << fourdigits(n);
    }
    DaytimeFilecount_Combo->addItems(counts);
    fulldaycountsfill();
    const bool longterm = !settings::fulldayminutefolder.empty();
    FullDaytimeFilecount_Combo->setEnabled(longterm);
    FullDaytimeFileDir->setText(longterm ? q(settings::fulldayminutefolder) : QString());
    RSS_Text->setText(q(feed.RealtimeSpreadSheetFile));
    rss_update_Text->setText(q(feed.Real_Rss_Update_Text));
    Text1->setText(q(feed.RealGetMeigaraFile));
    RssTechnicalAlwaysView_Check->setChecked(feed.RssTechnicalAlwaysView_Check != 0);
    monthlycontractmonth_Check->setChecked(feed.MonthlyContractMonth != 0);
    fxddeserverMT4_Check->setChecked(feed.FxDdeServerMT4 != 0);
    optioncaptions();
    Rss_Blink_Combo->setCurrentIndex(feed.RealBlinkCount);
    // The stored position is passed through reshowentry before it is used. feed refers to the same
    // record, so the next line already reads the adjusted value.
    settings::realtimesettings.RealRssReshowTime = reshowentry(feed.RealRssReshowTime);
    Rss_Reshow_Combo->setCurrentIndex(feed.RealRssReshowTime);
    DaytimeFilecount_Combo->setCurrentIndex(settings::minutefilecount - 3);
    if (longterm) {
        // The reverse of the click handler's sum: 15 long-term files with 10 minute files select
        // index 4. Without a long-term folder the list stays without a choice.
        FullDaytimeFilecount_Combo->setCurrentIndex(settings::FullDaytimeFilecount - settings::minutefilecount - 1);
    }
    DaytimeFilecount_Combo->setEnabled(!longterm);
    Timer1->setInterval(1000);
    clockshow();
    RealComputerNumber_Text->setText(QString::number(feed.RealComputerNumber));
    // Started after the controls are filled, so the first tick finds the window complete.
    quoteboard.settimer(true);
}

void rss_Form::fulldaycountsfill()
{
    FullDaytimeFilecount_Combo->clear();
    QStringList counts;
    // The first entry is one above the minute file count, and the index sums in Form_Load and the
    // click handler depend on that start.
    for (int n = settings::minutefilecount + 1; n <= 9999; ++n) {
        counts << fourdigits(n);
    }
    FullDaytimeFilecount_Combo->addItems(counts);
    // Adding entries to an empty combo box selects the first one; -1 takes that back, so no count
    // seems chosen.
    FullDaytimeFilecount_Combo->setCurrentIndex(-1);
}

void rss_Form::clockshow()
{
    // Date and time come from one reading of the clock, so they cannot fall on two sides of
    // midnight.
    const platform::DateTime now = platform::now();
    showclock(clockdatetext(now), platform::formatTime(now));
}

void rss_Form::showclock(const std::string& date, const std::string& time)
{
    now_date_Label->setText(q(date));
    // The time is also kept outside the window for code that has no access to the label. The
    // closing reads the labels themselves.
    shownclocktime = time;
    now_time_Label->setText(q(time));
}

void rss_Form::optioncaptions()
{
    const settings::realtimesettingsrecord& feed = settings::realtimesettings;
    // Caption and colour are worked out from the settings each time, so calling this again after
    // any change is enough to bring both labels up to date.
    optioncaption(*Label1, feed.RealPutTickDataSwitch != 0, "リアル株価取得＆値動き出力銘柄ファイル",
                  "リアルタイム株価データ取得銘柄ファイル");
    optioncaption(*RSS_Label[3], feed.RealChartReshowOption != 0, "株価が変更になった場合のみ再表示：",
                  "表示中のチャート再表示タイミング：");
}

void rss_Form::optioncaption(QLabel& label, bool on, const char* oncaption, const char* offcaption)
{
    label.setText(on ? oncaption : offcaption);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText,
                     on ? common::statecolour(QColor(0, 0, 255), label) : palette.color(QPalette::ButtonText));
    label.setPalette(palette);
}

feedstartview rss_Form::startview()
{
    feedstartview view;
    // The start of the feed sees only these two callbacks and not the widgets. They hold this
    // window, so the view must not be used after it is gone.
    view.runenabled = [this](bool enabled) { run_cmd->setEnabled(enabled); };
    view.askcomputername = [this] { return network_Form::ask(this); };
    return view;
}

// The start of the feed lets events through while it links the quotes: the window stays
// open until it has ended, and no other run starts in its yields.
void rss_Form::run_cmd_Click()
{
    // The hold lasts to the end of the function, also when the start throws. A refused hold means
    // no start at all.
    const platform::RunHold run(this, "実行");
    if (!run.refused()) {
        feedstart(startview());
    }
}

void rss_Form::run_cmd_MouseDown(int button, int shift)
{
    // A push button raises clicked for the left button only, so the right press comes through
    // eventFilter and cannot start the normal feed as well.
    if (button != 2 || shift != 3) {
        return;  // only the right button with Shift and Ctrl asks for the margin data
    }
    const platform::RunHold run(this, "実行");
    // Takes the same hold as the normal start, so the two cannot run into each other.
    if (!run.refused()) {
        margindatastart(startview(), button, shift);
    }
}

void rss_Form::Timer1_Timer()
{
    // With no scheduler call installed the timer still runs and its ticks do nothing.
    if (const auto& tick = quotewindowcommands().Timer1_Timer) {
        tick();
    }
}

void rss_Form::Form_QueryUnload()
{
    if (unloaded_) {
        return;
    }
    // Marked before the closing steps run, because these can show messages, and a second close
    // arriving meanwhile must not write the day files again.
    unloaded_ = true;
    // Both labels are read here, while the window still exists, and the timers stop only after the
    // closing steps have ended.
    quotewindowclosing(shownclocktext(now_date_Label->text().toStdString(), now_time_Label->text().toStdString()));
    Timer1->stop();
    pushtimer_->stop();
}

void rss_Form::end_cmd_Click()
{
    // Disabled first, so a second click during the closing work has no effect; the work itself is
    // done in closeEvent.
    end_cmd->setEnabled(false);
    close();
}

void rss_Form::help_cmd_Click()
{
    // A window made without a help callback keeps the button, which then does nothing.
    if (helpshow_) {
        helpshow_(800450);
    }
}

void rss_Form::closeEvent(QCloseEvent* event)
{
    // The closing work is finished before the owner is told, so closed_ finds the files written
    // and the links dropped.
    Form_QueryUnload();
    event->accept();
    if (closed_) {
        closed_();
        // Emptied after the call, so a further close event does not report the end twice.
        closed_ = nullptr;
    }
    minutechart::minuteinfopopupunload();
    // Drawn last, once the closing has switched off the chart's remaining-time and replay flags
    // and the popup is gone, so the chart appears without them.
    chart::chartredraw();
}

}  // namespace qarn::realtime
