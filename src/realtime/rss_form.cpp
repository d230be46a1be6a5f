/*
 * Shows the quote board and its settings in one window with two tabs. The cell contents live in
 * quoteboard, outside the window: bindboard hooks the labels to its cells so that each change
 * repaints its label, and the destructor unhooks them. One timer polls for pushed quotes, while
 * Timer1 runs the installed tick command and is started and stopped through the board. The tool
 * buttons call commands installed in quotewindowcommands. Closing runs Form_QueryUnload once, then
 * the owner's closed callback.
 */
#include "realtime/rss_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "chart/chart_window.h"
#include "common/qt_window_helpers.h"
#include "minutechart/tooltip2_form.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "realtime/quote_window.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

// The window opened last, or null; set by the constructor and cleared by the destructor of that
// same window.
rss_Form* openwindow = nullptr;

QString q(const std::string& text) { return QString::fromStdString(text); }

QString fourdigits(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

template <typename Widget>
Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

/// The board's shown columns, in order.
constexpr std::array<boardcell, 10> boardcolumns = {cellcode,  cellname, cellopen,   cellhigh,     celllow,
                                                    celllast,  cellvolume, cellchange, cellbidprice, cellaskprice};
/// The control arrays of the board's columns, by cell.
const char* boardcontrol(boardcell cell)
{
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
        // Cells outside boardcolumns have no control name.
        return "";
    }
}
/// Data rows between two title rows: 43 title rows head the 300 rows.
constexpr int rowspertitle = 7;

void showcell(QLabel& label, const quotecell& cell)
{
    label.setText(q(cell.text()));
    // Starting from the label's own palette keeps the other colour roles as they were; just
    // background and text are replaced.
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, common::qtcolour(cell.background(), palette));
    palette.setColor(QPalette::WindowText, common::qtcolour(cell.foreground(), palette));
    label.setPalette(palette);
}

}  // namespace

rss_Form::rss_Form(std::function<void(int)> helpshow, std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Window), helpshow_(std::move(helpshow)), closed_(std::move(closed))
{
    setObjectName("rss_Form");
    // Qt deletes the window after it closes, so it must be created with new, and callers must not
    // keep the pointer beyond that; current() returns null once it is gone.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(q(quoteboard.caption()));
    openwindow = this;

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
    // The build functions return widgets without a parent; the tab widget or layout they are added
    // to takes ownership.
    SSTab1->addTab(buildboard(), "リアルタイム株価");
    auto* settingstab = new QWidget;
    auto* settingslayout = new QVBoxLayout(settingstab);
    settingslayout->addWidget(buildsettings());
    settingslayout->addWidget(buildtools());
    settingslayout->addStretch(1);
    SSTab1->addTab(settingstab, "設定・株価更新");
    layout->addWidget(SSTab1, 1);

    connect(end_cmd, &QPushButton::clicked, this, [this] { end_cmd_Click(); });
    connect(help_cmd, &QPushButton::clicked, this, [this] { help_cmd_Click(); });
    Timer1 = named(new QTimer(this), "Timer1");
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The cells' values arrive on the quote link and are delivered from the event loop.
    pushtimer_ = new QTimer(this);
    // Pushed values reach the cells at most about 50 ms after they arrive, as long as the event
    // loop is running.
    pushtimer_->setInterval(50);
    connect(pushtimer_, &QTimer::timeout, this, [] { quoteboard.pollpushes(); });

    // The order matters. bindboard needs the labels and Timer1 to exist, and Form_Load ends by
    // switching the board's timer on, which reaches Timer1 only through the hook set in bindboard.
    // Polling starts last, when every cell has its label.
    bindboard();
    Form_Load();
    pushtimer_->start();
}

rss_Form::~rss_Form()
{
    // quoteboard outlives the window and its hooks hold plain label pointers. They must go here,
    // before the QWidget destructor deletes the labels, or the next change of a cell would write
    // to a deleted label.
    unbindboard();
    // If another window has been opened since, openwindow already points to that one and must
    // stay.
    if (openwindow == this) {
        openwindow = nullptr;
    }
}

rss_Form* rss_Form::current() { return openwindow; }

QWidget* rss_Form::buildboard()
{
    auto* board = new QWidget;
    auto* grid = new QGridLayout(board);
    grid->setSpacing(1);
    const auto cellwidget = [board](const QString& name) {
        auto* label = new QLabel(board);
        label->setObjectName(name);
        // Without this a label does not paint its Window colour, and the cell backgrounds set by
        // showcell would not show.
        label->setAutoFillBackground(true);
        label->setMargin(2);
        return label;
    };
    // Counts grid rows, titles included, so it runs ahead of index: title 0 is in grid row 0, data
    // rows 0 to 6 in 1 to 7, title 1 in 8, and data row 7 in 9.
    int gridrow = 0;
    for (int index = 0; index < quoterowlimit; ++index) {
        // A title row comes before rows 0, 7, 14 and so on; its number is index / 7, so row 14 is
        // headed by title 2.
        if (index % rowspertitle == 0) {
            const int title = index / rowspertitle;
            for (int c = 0; c < headercellcount; ++c) {
                QLabel* label = cellwidget(QStringLiteral("title_%1(%2)").arg(boardcontrol(boardcolumns[c])).arg(title));
                // Title labels are stored by column position, while the data labels below are
                // stored by the cell's enum value. The two indexes must not be mixed up.
                titlelabels_[c][title] = label;
                grid->addWidget(label, gridrow, c);
            }
            ++gridrow;
        }
        for (std::size_t c = 0; c < boardcolumns.size(); ++c) {
            const boardcell cell = boardcolumns[c];
            QLabel* label = cellwidget(QStringLiteral("%1(%2)").arg(boardcontrol(cell)).arg(index));
            // Code and name keep the default left alignment; the figures are set to the right so
            // that they line up.
            if (cell != cellcode && cell != cellname) {
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            boardlabels_[cell][index] = label;
            grid->addWidget(label, gridrow, static_cast<int>(c));
        }
        ++gridrow;
    }
    grid->setColumnMinimumWidth(1, 140);
    auto* scroll = new QScrollArea;
    scroll->setWidget(board);
    // Lets the board widen with the window, while the scroll bars appear when it does not fit.
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget* rss_Form::buildsettings()
{
    Frame3 = named(new QGroupBox("設定・株価更新"), "Frame3");
    auto* grid = new QGridLayout(Frame3);
    // The position here is the label's fixed number: 1 blink count, 2 minute file count, 3 redraw
    // timing. The grid below shows 3 above 2, and optioncaptions changes the text of RSS_Label[3],
    // so reordering this list would caption the wrong fields.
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
    // The entry's index is the blink count itself; Form_Load selects it directly from the setting.
    Rss_Blink_Combo->addItems({"０回", "１回", "２回", "３回", "４回", "５回"});
    Rss_Reshow_Combo = named(new QComboBox, "Rss_Reshow_Combo");
    Rss_Reshow_Combo->addItems({"株価受信毎", "０１秒間隔", "０２秒間隔", "０３秒間隔", "０４秒間隔", "０５秒間隔",
                                "０６秒間隔", "０７秒間隔", "０８秒間隔", "０９秒間隔", "１０秒間隔", "２０秒間隔",
                                "３０秒間隔", "４０秒間隔", "５０秒間隔", "６０秒間隔", "０５分間隔", "１０分間隔",
                                "３０分間隔", "６０分間隔"});
    // Each entry carries its interval from reshowseconds as item data. The captions and that table
    // are matched by position alone, so an entry added to or removed from one must be changed in
    // the other too.
    for (int i = 0; i < Rss_Reshow_Combo->count(); ++i) {
        Rss_Reshow_Combo->setItemData(i, reshowseconds[static_cast<std::size_t>(i)]);
    }
    RssTechnicalAlwaysView_Check = named(new QCheckBox("最新分足テクニカル情報の表示"), "RssTechnicalAlwaysView_Check");
    monthlycontractmonth_Check =
        named(new QCheckBox("日経先物ミニのマンスリー限月は有効"), "monthlycontractmonth_Check");
    fxddeserverMT4_Check = named(new QCheckBox("為替情報の取得先サーバはＦＸ（ＭＴ４）"), "fxddeserverMT4_Check");
    // Left empty here; Form_Load fills the two file count lists, because their entries and
    // selection depend on the settings.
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
    const std::function<void()>& installed = quotewindowcommands().*call;
    // A command not installed when the window is built leaves its button disabled, and nothing in
    // this function enables it later.
    button->setEnabled(static_cast<bool>(installed));
    // The click looks the command up again through the member pointer and does not keep a copy, so
    // a command replaced since then runs in its new form, and one removed does nothing.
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
    // The code label and the progress bar are created hidden but already have their places in the
    // second row.
    rss_update_meigara_Label = named(new QLabel("銘柄コード："), "rss_update_meigara_Label");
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
    // Sets the order of the buttons from left to right; the stretch after them keeps them together
    // at the left.
    for (QPushButton* button : {admput_Command, tick_Command, analysis_item_Command, hold_kabu_Command, Mpoint_Command}) {
        admin->addWidget(button);
    }
    admin->addStretch(1);
    column->addWidget(admini_Frame);
    return tools;
}

void rss_Form::bindboard()
{
    for (int index = 0; index < quoterowlimit; ++index) {
        boardrow& row = quoteboard.row(index);
        for (boardcell cell : boardcolumns) {
            QLabel* label = boardlabels_[cell][index];
            // The hook keeps the label pointer by value, as the loop variable is gone when it
            // runs. It stays valid until unbindboard.
            row[cell].onshow = [label](const quotecell& c) { showcell(*label, c); };
            // The hook covers later changes only, so the present contents are shown once here; a
            // window opened on a board that already holds quotes would otherwise start blank.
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
    // These two hooks capture the window itself, so they too must be removed before it is
    // destroyed.
    quoteboard.oncaption = [this](const std::string& caption) { setWindowTitle(q(caption)); };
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
        for (boardcell cell : boardcolumns) {
            // Mirrors bindboard cell by cell. A hook added there needs its removal here.
            quoteboard.row(index)[cell].onshow = nullptr;
        }
    }
    for (int title = 0; title < quoteboardmodel::headerrowcount; ++title) {
        for (quotecell& cell : quoteboard.header(title)) {
            cell.onshow = nullptr;
        }
    }
    quoteboard.oncaption = nullptr;
    quoteboard.ontimer = nullptr;
}

QLabel* rss_Form::boardlabel(boardcell column, int index) const
{
    // at() checks both indexes: a row outside the board throws std::out_of_range and does not read
    // past the array.
    return boardlabels_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(index));
}

QLabel* rss_Form::titlelabel(headercell column, int index) const
{
    return titlelabels_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(index));
}

void rss_Form::Form_Load()
{
    // Runs before any setting is copied into the fields below, so what it changes in the settings
    // is what the window shows.
    quotewindowopening();
    // A reference to the live record, not a copy: the RealRssReshowTime written further down is
    // read back through feed on the next line.
    const settings::realtimesettingsrecord& feed = settings::realtimesettings;
    QStringList counts;
    // Entries run from "0003" to "9999", so the index of a count is the count less 3.
    for (int n = 3; n <= 9999; ++n) {
        counts << fourdigits(n);
    }
    DaytimeFilecount_Combo->addItems(counts);
    // Must come before the long-term selection below, since it empties and refills that list.
    fulldaycountsfill();
    // The long-term files count as in use when their folder is set. This one flag decides which of
    // the two count lists can be changed.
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
    // The value from reshowentry is stored back in the settings and then serves as the index of
    // the combo entry.
    settings::realtimesettings.RealRssReshowTime = reshowentry(feed.RealRssReshowTime);
    Rss_Reshow_Combo->setCurrentIndex(feed.RealRssReshowTime);
    // A setting of 25 files selects entry 22, which reads "0025".
    DaytimeFilecount_Combo->setCurrentIndex(settings::minutefilecount - 3);
    if (longterm) {
        // The long-term list starts one above the minute file count: with 25 minute files and 100
        // long-term files the index is 100 - 25 - 1 = 74, and entry 74 reads 26 + 74 = "0100".
        FullDaytimeFilecount_Combo->setCurrentIndex(settings::FullDaytimeFilecount - settings::minutefilecount - 1);
    }
    // The long-term list is built from the minute file count, so that count is locked while a
    // long-term folder is set; changing it would shift every index of the other list.
    DaytimeFilecount_Combo->setEnabled(!longterm);
    Timer1->setInterval(1000);
    clockshow();
    RealComputerNumber_Text->setText(QString::number(feed.RealComputerNumber));
    // Goes through the board and not straight to Timer1, so that the board knows its timer is on.
    quoteboard.settimer(true);
}

void rss_Form::fulldaycountsfill()
{
    FullDaytimeFilecount_Combo->clear();
    QStringList counts;
    // Begins above the minute file count, so a long-term count is always the larger of the two.
    for (int n = settings::minutefilecount + 1; n <= 9999; ++n) {
        counts << fourdigits(n);
    }
    FullDaytimeFilecount_Combo->addItems(counts);
    // Adding entries to an empty combo box selects the first one; -1 takes that back, so no count
    // appears chosen until Form_Load picks one.
    FullDaytimeFilecount_Combo->setCurrentIndex(-1);
}

void rss_Form::clockshow()
{
    const platform::DateTime now = platform::now();
    const platform::CalendarDate day = platform::calendarDate(now);
    // Year to four digits, month and day to two, padded with zeros. Form_QueryUnload hands the
    // label texts to shownclocktext, so a change of format here has to be checked against that
    // function.
    now_date_Label->setText(QStringLiteral("%1年%2月%3日")
                                .arg(day.year, 4, 10, QLatin1Char('0'))
                                .arg(day.month, 2, 10, QLatin1Char('0'))
                                .arg(day.day, 2, 10, QLatin1Char('0')));
    now_time_Label->setText(q(platform::formatTime(now)));
}

void rss_Form::optioncaptions()
{
    const settings::realtimesettingsrecord& feed = settings::realtimesettings;
    // A switch that is on gives the label another caption and blue text. Call this again after
    // either switch changes, as the labels do not follow the settings by themselves.
    optioncaption(*Label1, feed.RealPutTickDataSwitch != 0, "リアル株価取得＆値動き出力銘柄ファイル",
                  "リアルタイム株価データ取得銘柄ファイル");
    optioncaption(*RSS_Label[3], feed.RealChartReshowOption != 0, "株価が変更になった場合のみ再表示：",
                  "表示中のチャート再表示タイミング：");
}

void rss_Form::optioncaption(QLabel& label, bool on, const char* oncaption, const char* offcaption)
{
    label.setText(on ? oncaption : offcaption);
    QPalette palette = label.palette();
    // The off colour comes from ButtonText because WindowText may still be the blue of an earlier
    // call, and reading it back would keep the label blue.
    palette.setColor(QPalette::WindowText, on ? QColor(0, 0, 255) : palette.color(QPalette::ButtonText));
    label.setPalette(palette);
}

void rss_Form::Timer1_Timer()
{
    // Looked up at each tick, so the timer may run with no command installed, and one installed
    // later is picked up at the next tick.
    if (const auto& tick = quotewindowcommands().Timer1_Timer) {
        tick();
    }
}

void rss_Form::Form_QueryUnload()
{
    // A window can receive more than one close event; the closing work must be done once.
    if (unloaded_) {
        return;
    }
    // Set before the call below, so that a close triggered from inside it returns at once.
    unloaded_ = true;
    // Passes the time as the labels last showed it, not the time now. The timers are stopped only
    // after this call.
    quotewindowclosing(shownclocktext(now_date_Label->text().toStdString(), now_time_Label->text().toStdString()));
    Timer1->stop();
    pushtimer_->stop();
}

void rss_Form::end_cmd_Click()
{
    // Turned off first, so a second click cannot ask for another close while the first is still
    // being handled. close() leads to closeEvent, which does the closing work.
    end_cmd->setEnabled(false);
    close();
}

void rss_Form::help_cmd_Click()
{
    if (helpshow_) {
        helpshow_(800450);
    }
}

void rss_Form::closeEvent(QCloseEvent* event)
{
    // Comes before the owner's callback, so the feed's closing work is done and both timers are
    // stopped by the time the owner hears of it.
    Form_QueryUnload();
    event->accept();
    if (closed_) {
        closed_();
        // Emptied after its one call, so a further close event does not tell the owner twice.
        closed_ = nullptr;
    }
    // The minute information popup is unloaded before the charts are redrawn.
    minutechart::minuteinfopopupunload();
    chart::chartredraw();
}

}  // namespace qarn::realtime
