/*
 * Runs the real-time ranking window: it values and sorts the day's received stocks and writes them
 * to five ranked grids and one registered grid. The choices live in the controls and in
 * settings::realtimesettings, and choices() gathers them afresh for a run. Most control events
 * store a choice and then call rankandfill, which passes over the shared tables_ and rewrites the
 * grids. A one-second timer repeats the run at the set interval and may redraw the chart.
 * Form_Load ends the construction, because it fills controls that the builders create;
 * Form_QueryUnload saves the settings and item lists at closing.
 */
#include "realtime/ranking/rssrankselect_form.h"

#include "common/qt_box_leave.h"
#include "common/qt_code_box.h"
#include "common/qt_colours.h"
#include "realtime/ranking/qt_ranking_grid.h"
#include "realtime/ranking/ranking_stocks.h"
#include "store/daily_loader.h"
#include "store/day_append.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/analysis_tables.h"
#include "analysis/personal_form.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/command_host.h"
#include "chart/work_lists.h"
#include "common/qt_window_helpers.h"
#include "common/text_split.h"
#include "picking/qt_list_grid.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/qt_kept_window.h"
#include "realtime/orders/order_window_opener.h"
#include "realtime/ranking/ranking_timer.h"
#include "realtime/screening/engine/item_table.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

constexpr int rankinghelp = 800460;
constexpr int rankinggroup = 22;
constexpr int gridcount = 6;
// Grids 0 to 4 are the ranked pages; this last one shows the registered stocks and is the only one
// with a scroll bar.
constexpr int registeredgrid = 5;
constexpr std::string_view listfiletitle = "ランキング登録銘柄ファイル";
constexpr std::string_view listfilefilter = "ランキング登録銘柄ファイル|*.txt|";
// This title stands until rankcaptionset puts the key item and the sort order into it.
constexpr const char* untilloaded = "株ぽるてむ（リアル株価ランキング）";

platform::KeptWindow<rssrankselect_Form> openwindow;

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

struct scopeentry {
    const char* text;
    int data;
};

// The number is the item data that the scope test compares, not the position in the list. The
// designated entry has to stay last, because Form_Load selects the last entry.
constexpr std::array<scopeentry, 6> listingkinds = {{
    {"東証一部", 1}, {"東証二部", 2}, {"東証以外", 3}, {"貸借銘柄", 4}, {"日経２２５採用銘柄", 5},
    {"指定銘柄と同じ", designatedchoice},
}};

// The order matters: entry i gets the item data 10 * (i + 1), so the first industry is 10 and the
// 33rd is 330. Inserting or moving a name would shift the codes of those after it.
constexpr std::array<const char*, 33> industries = {
    "水産・農林", "鉱業",     "建設",     "食品",     "繊維製品",   "パルプ・紙", "化学",   "医薬品",   "石油・石炭",
    "ゴム",       "ガラス・土石製品", "鉄鋼", "非鉄金属", "金属製品", "機械",       "電気機器", "輸送用機器", "精密機器",
    "その他製品", "卸売",     "小売",     "銀行",     "その他金融", "証券",       "保険",   "不動産",   "陸運",
    "海運",       "空運",     "倉庫・運輸", "情報・通信", "電気・ガス", "サービス",
};

// The cast holds because the constructor fills MSFlexGrid1_ with rankinggrid objects only; another
// kind of table there would be undefined behaviour.
rankinggrid& gridof(QTableWidget* grid) { return static_cast<rankinggrid&>(*grid); }

QComboBox* combo(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    return box;
}

// Without a choice this is -1, and that value goes into the settings as it is.
std::int16_t comboposition(const QComboBox* box) { return static_cast<std::int16_t>(box->currentIndex()); }

/// The item data of the chosen entry, -1 without a choice.
int chosendata(const QComboBox* box) { return box->currentIndex() < 0 ? -1 : box->currentData().toInt(); }

/// The whole number a code cell holds, or nothing.
std::optional<std::int32_t> codeof(const QString& text)
{
    const std::optional<double> number = platform::parseNumber(text.toStdString());
    return number ? platform::toInt32(*number) : std::nullopt;
}

int secondsofday(platform::DateTime time)
{
    // 09:30:05 gives (9 * 60 + 30) * 60 + 5 = 34205.
    const platform::TimeOfDay clock = platform::timeOfDay(time);
    return (clock.hour * 60 + clock.minute) * 60 + clock.second;
}

// The folder is left empty to get the bare name for the list; rankingdayopen puts minutefolder in
// front when it needs the path.
std::string dayfilename(int number) { return store::minutefilepath("", number, ".dat"); }

/// The list chosen in the list selection, or -1 while a typed name stands in it.
/// The list the settings hold: the first list of a new item lists file.
rankitemlist settingslist()
{
    const settings::realtimesettingsrecord& ranking = settings::realtimesettings;
    rankitemlist list;
    // RealRank holds the key position in element 0 and the item positions in 1 to 7, so item i
    // goes to items[i - 1].
    list.key = ranking.RealRank[0];
    for (int i = 1; i <= rankingitemcount; ++i) {
        list.items[static_cast<std::size_t>(i - 1)] = ranking.RealRank[static_cast<std::size_t>(i)];
    }
    list.name = ranking.RealRankSelectList;
    return list;
}

void itemwarn(const platform::WriteResult& written)
{
    platform::notifier().message(platform::programtitle, itemlistfailure(rankingitemlists, written.reason()),
                                 platform::MessageIcon::Warning);
}

}  // namespace

rssrankselect_Form::rssrankselect_Form(rankingwindowcalls calls, QWidget* parent)
    : QWidget(parent, Qt::Window), calls_(std::move(calls)), itemlists_(itemlistpath(rankingitemlists))
{
    setObjectName("rssrankselect_Form");
    // Closing the window also deletes it, so a pointer to it must not be used once control is back
    // in the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(untilloaded);
    // The three chart calls get working defaults when the caller leaves them empty, so they can be
    // called without a test. helpshow and closed get none and are tested before each call.
    if (!calls_.chartopen) {
        calls_.chartopen = [](std::int32_t code, platform::DateTime date) { chart::commands().chartopendate(code, date); };
    }
    if (!calls_.chartredraw) {
        calls_.chartredraw = [] { chart::commands().chartredraw(); };
    }
    if (!calls_.chartfront) {
        calls_.chartfront = [] {
            if (chart::chartwindowinstalled()) {
                chart::chartwindow().bringtofront();
            }
        };
    }
    openwindow.keep(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildheader());
    SSTab1_ = new QTabWidget;
    SSTab1_->setObjectName("SSTab1");
    const std::array<const char*, gridcount> tabs = {"１位～２０位", "２１位～４０位", "４１位～６０位",
                                                     "６１位～８０位", "８１位～１００位", "登録銘柄"};
    for (int g = 0; g < gridcount; ++g) {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        auto* grid = new rankinggrid(page);
        grid->setObjectName(common::controlname("MSFlexGrid1", g));
        // Mouse presses on the cells of a table arrive at its viewport, not at the table itself,
        // so the filter has to sit there.
        grid->viewport()->installEventFilter(this);
        MSFlexGrid1_[static_cast<std::size_t>(g)] = grid;
        row->addWidget(grid);
        if (g == registeredgrid) {
            VScroll1_ = new QScrollBar(Qt::Vertical);
            VScroll1_->setObjectName("VScroll1");
            connect(VScroll1_, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
            row->addWidget(VScroll1_);
        }
        SSTab1_->addTab(page, tabs[static_cast<std::size_t>(g)]);
    }
    SSTab1_->addTab(buildsettings(), "設定");
    layout->addWidget(SSTab1_, 1);
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    resize(980, 660);
    // This comes last: it fills and reads controls from both builders and uses the grids, the
    // scroll bar and the timer.
    Form_Load();
}


rssrankselect_Form* rssrankselect_Form::current() { return openwindow.get(); }

QWidget* rssrankselect_Form::buildheader()
{
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    dailyday_Label_ = new QLabel;
    dailyday_Label_->setObjectName("dailyday_Label");
    dailyfile_Combo_ = combo("dailyfile_Combo");
    now_date_Label_ = new QLabel;
    now_date_Label_->setObjectName("now_date_Label");
    now_time_Label_ = new QLabel;
    now_time_Label_->setObjectName("now_time_Label");
    meigaracount_Label_ = new QLabel;
    meigaracount_Label_->setObjectName("meigaracount_Label");
    grid->addWidget(new QLabel("リアル株価ランキング分析日："), 0, 0);
    grid->addWidget(dailyday_Label_, 0, 1);
    grid->addWidget(new QLabel("分足ファイル："), 0, 2);
    grid->addWidget(dailyfile_Combo_, 0, 3);
    auto* clock = new QHBoxLayout;
    clock->addWidget(new QLabel("現在日付"));
    clock->addWidget(now_date_Label_);
    clock->addWidget(new QLabel("時刻"));
    clock->addWidget(now_time_Label_);
    clock->addStretch();
    grid->addLayout(clock, 1, 0, 1, 2);
    grid->addWidget(new QLabel("ランキング対象銘柄数："), 1, 2);
    grid->addWidget(meigaracount_Label_, 1, 3);
    // activated is sent for a choice by the user only, not for setCurrentIndex. The code can
    // therefore set the combos while loading or applying a list without starting a run for each
    // one; where the handler's work is wanted, it is called directly.
    connect(dailyfile_Combo_, &QComboBox::activated, this, [this] { dailyfile_Combo_Click(); });

    auto* keyframe = new QGroupBox("並べ替えキー");
    auto* keyrow = new QHBoxLayout(keyframe);
    keyrow->addWidget(new QLabel("キー項目"));
    // Element 0 is the key combo; buildsettings adds the item combos as elements 1 to 7. The key's
    // entries are the texts of those seven.
    rssrankselect_Combo_[0] = combo("rssrankselect_Combo");
    connect(rssrankselect_Combo_[0], &QComboBox::activated, this, [this] { key_Combo_Click(); });
    keyrow->addWidget(rssrankselect_Combo_[0]);
    // Radio buttons exclude each other among children of one parent. This pair sits in the key
    // group box and the four scope options in another, so choosing in one group does not clear the
    // other.
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(i == 0 ? "昇順" : "降順");
        option->setObjectName(common::controlname("ranksearch_Option", i));
        connect(option, &QRadioButton::clicked, this, [this, i] { ranksearch_Option_Click(i); });
        ranksearch_Option_[static_cast<std::size_t>(i)] = option;
        keyrow->addWidget(option);
    }
    auto* periodframe = new QGroupBox("リアルタイム株価ランキング分析期間");
    auto* periodrow = new QHBoxLayout(periodframe);
    start_Combo_ = combo("start_Combo");
    end_Combo_ = combo("end_Combo");
    for (QComboBox* box : {start_Combo_, end_Combo_}) {
        box->setMaxVisibleItems(20);
        connect(box, &QComboBox::activated, this, [this] { period_Combo_Click(); });
    }
    periodrow->addWidget(start_Combo_);
    periodrow->addWidget(new QLabel("から"));
    periodrow->addWidget(end_Combo_);
    keyrow->addWidget(periodframe);
    grid->addWidget(keyframe, 2, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    Command1_ = new QPushButton("並べ替え");
    Command1_->setObjectName("Command1");
    Command3_ = new QPushButton("ヘルプ");
    Command3_->setObjectName("Command3");
    Command2_ = new QPushButton("終了");
    Command2_->setObjectName("Command2");
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // close() leads through closeEvent to Form_QueryUnload, so the button saves just as the title
    // bar does.
    connect(Command2_, &QPushButton::clicked, this, [this] { close(); });
    buttons->addStretch();
    for (QPushButton* button : {Command1_, Command3_, Command2_}) {
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 3, 0, 1, 4);
    return header;
}

QWidget* rssrankselect_Form::buildsettings()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);

    auto* items = new QGroupBox("リアル株価ランキング項目");
    auto* itemgrid = new QGridLayout(items);
    const std::array<const char*, rankingitemcount> captions = {"ランキング項目１", "ランキング項目２", "ランキング項目３",
                                                                "ランキング項目４", "ランキング項目５", "ランキング項目６",
                                                                "ランキング項目７"};
    for (int i = 1; i <= rankingitemcount; ++i) {
        QComboBox* box = combo("rssrankselect_Combo");
        box->setObjectName(common::controlname("rssrankselect_Combo", i));
        connect(box, &QComboBox::activated, this, [this, i] { rssrankselect_Combo_Click(i); });
        rssrankselect_Combo_[static_cast<std::size_t>(i)] = box;
        itemgrid->addWidget(new QLabel(captions[static_cast<std::size_t>(i - 1)]), i - 1, 0);
        itemgrid->addWidget(box, i - 1, 1);
    }
    itemgrid->addWidget(new QLabel("リアル株価ランキング項目選択リスト"), rankingitemcount, 0, 1, 2);
    rssrankselectlist_Combo_ = combo("rssrankselectlist_Combo");
    // The text can be edited so that a new list name can be typed. NoInsert keeps Enter from
    // adding that text as an entry; a list is added only through Entry_Command_Click, which also
    // writes it to the file.
    rssrankselectlist_Combo_->setEditable(true);
    rssrankselectlist_Combo_->setInsertPolicy(QComboBox::NoInsert);
    connect(rssrankselectlist_Combo_, &QComboBox::activated, this, [this] { rssrankselectlist_Combo_Click(); });
    itemgrid->addWidget(rssrankselectlist_Combo_, rankingitemcount + 1, 0, 1, 2);
    auto* listbuttons = new QHBoxLayout;
    Entry_Command_ = new QPushButton("登録");
    Entry_Command_->setObjectName("Entry_Command");
    Delete_Command_ = new QPushButton("削除");
    Delete_Command_->setObjectName("Delete_Command");
    connect(Entry_Command_, &QPushButton::clicked, this, [this] { Entry_Command_Click(); });
    connect(Delete_Command_, &QPushButton::clicked, this, [this] { Delete_Command_Click(); });
    listbuttons->addWidget(Entry_Command_);
    listbuttons->addWidget(Delete_Command_);
    itemgrid->addLayout(listbuttons, rankingitemcount + 2, 0, 1, 2);
    layout->addWidget(items, 0, 0, 3, 1);

    Frame3_ = new QGroupBox;
    Frame3_->setObjectName("Frame3");
    // The group box has no click signal of its own for this; the filter passes its mouse presses
    // to Frame3_MouseDown.
    Frame3_->installEventFilter(this);
    auto* intervalrow = new QHBoxLayout(Frame3_);
    intervalrow->addWidget(new QLabel("ランキング分析間隔："));
    timer_Combo_ = combo("timer_Combo");
    connect(timer_Combo_, &QComboBox::activated, this, [this] { timer_Combo_Click(); });
    intervalrow->addWidget(timer_Combo_);
    layout->addWidget(Frame3_, 0, 1);

    auto* fileframe = new QGroupBox("登録銘柄ファイル");
    auto* filerow = new QHBoxLayout(fileframe);
    select_file_ = new QLineEdit;
    select_file_->setObjectName("select_file");
    // The filter catches both the loss of focus, which applies the typed path, and the double
    // click, which opens the file choice.
    select_file_->installEventFilter(this);
    select_search_ = new QPushButton("検索...");
    select_search_->setObjectName("select_search");
    select_change_ = new QPushButton("追加...");
    select_change_->setObjectName("select_change");
    connect(select_search_, &QPushButton::clicked, this, [this] { select_search_Click(); });
    connect(select_change_, &QPushButton::clicked, this, [this] { select_change_Click(); });
    filerow->addWidget(select_file_, 1);
    filerow->addWidget(select_search_);
    filerow->addWidget(select_change_);
    layout->addWidget(fileframe, 1, 1);

    auto* scopeframe = new QGroupBox("ランキング表示");
    auto* scopegrid = new QGridLayout(scopeframe);
    // The order gives the option number: choices() stores the checked index as scope.option, and
    // rankinginscope switches on 0 to 3.
    const std::array<const char*, 4> scopes = {"リアルタイム株価受信全銘柄", "上場種別", "業種", "銘柄ランク"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(scopes[static_cast<std::size_t>(i)]);
        option->setObjectName(common::controlname("Ranking_Option", i));
        // The handler needs no index, because choices() looks up which option is checked at each
        // run.
        connect(option, &QRadioButton::clicked, this, [this] { Ranking_Option_Click(); });
        Ranking_Option_[static_cast<std::size_t>(i)] = option;
        scopegrid->addWidget(option, i, 0);
    }
    listingkind_Combo_ = combo("rssrankshowjyoujyousyubetucode_Combo");
    for (const scopeentry& entry : listingkinds) {
        listingkind_Combo_->addItem(entry.text, entry.data);
    }
    industry_Combo_ = combo("rssrankshowgyousyucode_Combo");
    for (std::size_t i = 0; i < industries.size(); ++i) {
        industry_Combo_->addItem(industries[i], static_cast<int>(10 * (i + 1)));
    }
    industry_Combo_->addItem("指定銘柄と同じ", designatedchoice);
    for (QComboBox* box : {listingkind_Combo_, industry_Combo_}) {
        connect(box, &QComboBox::activated, this, [this] { scope_Combo_Click(); });
    }
    scopegrid->addWidget(listingkind_Combo_, 1, 1);
    scopegrid->addWidget(industry_Combo_, 2, 1);
    auto* designatedrow = new QHBoxLayout;
    designatedrow->addWidget(new QLabel("指定銘柄コード："));
    rssrankshowmeigara_Text_ = new QLineEdit(q(designateddefaultcode));
    rssrankshowmeigara_Text_->setObjectName("rssrankshowmeigara_Text");
    common::codeboxset(*rssrankshowmeigara_Text_);
    rssrankshowmeigara_Text_->installEventFilter(this);
    designatedrow->addWidget(rssrankshowmeigara_Text_);
    scopegrid->addLayout(designatedrow, 3, 1);
    layout->addWidget(scopeframe, 2, 1);
    return page;
}

// ---- Loading and closing ------------------------------------------------------------------

void rssrankselect_Form::Form_Load()
{
    // The settings come first: the frame title, the interval, the item list seed, the sort order
    // and the registered path below are all read from them.
    settings::showsettingsreport(settings::registrygroupload(rankinggroup));
    settings::realtimesettingsrecord& ranking = settings::realtimesettings;
    frame3show();
    designated_ = rankingdesignatedstock(std::string(designateddefaultcode));
    // This runs before rankingdayopen, which looks at tradingdayappended and the newest stored
    // date to tell whether the day is live.
    store::tradingdayappend();
    for (int number = 1; number <= settings::minutefilecount; ++number) {
        dailyfile_Combo_->addItem(q(dayfilename(number)));
    }
    // The file with the highest number is opened first. With no files the index is -1, no choice.
    dailyfile_Combo_->setCurrentIndex(dailyfile_Combo_->count() - 1);
    for (const std::string& entry : rankstartentries()) {
        start_Combo_->addItem(q(entry));
    }
    for (const std::string& entry : rankendentries()) {
        end_Combo_->addItem(q(entry));
    }
    start_Combo_->setCurrentIndex(0);
    end_Combo_->setCurrentIndex(0);
    timer_Combo_->addItem("ランキング停止");
    for (int seconds = 5; seconds <= 60; seconds += 5) {
        timer_Combo_->addItem(QString::number(seconds) + "秒");
    }
    // The stored interval is rounded to a list entry: 7 gives (7 + 2) / 5 = 1, the entry for 5
    // seconds, and 8 gives 2, for 10 seconds.
    timer_Combo_->setCurrentIndex(rankingintervalentry(rankinginterval(ranking.RealReshowTime)));
    // setCurrentIndex does not run the handler, so it is called here to store the rounded
    // interval; a stored 7 becomes 5.
    timer_Combo_Click();
    // The items have to be in the combos before itemlistsload, which selects among them by
    // position.
    for (int i = 1; i <= rankingitemcount; ++i) {
        for (const realitem& item : realitems) {
            rssrankselect_Combo_[static_cast<std::size_t>(i)]->addItem(q(item.name));
        }
    }
    // This goes through itemlistapply to keychoose, which stops before the grids while loaded_ is
    // false. The day is not open yet at this point.
    itemlistsload();
    ranksearch_Option_[ranking.RealRankSortArray != 0 ? 1 : 0]->setChecked(true);
    // The period lists are filled by now, so the call can also move the end entry to suit the day.
    rankingdayopen(dailyfile_Combo_->currentText().toStdString());
    rankcaptionset();
    // Both scope combos need a choice even though option 0 ranks all stocks: selected() fails when
    // either is -1, and then nothing is valued.
    listingkind_Combo_->setCurrentIndex(listingkind_Combo_->count() - 1);
    industry_Combo_->setCurrentIndex(industry_Combo_->count() - 1);
    Ranking_Option_[0]->setChecked(true);
    // From here on item changes may fill the grids. showselect then makes the first run, with the
    // day, the items and the scope all in place.
    loaded_ = true;
    showselect();
    const platform::DateTime now = platform::now();
    now_time_Label_->setText(q(platform::formatTime(now)));
    now_date_Label_->setText(q(platform::formatDateKanji(now)));
    // The timer ticks each second to keep the clock labels going; the ranking interval is tested
    // in the handler.
    Timer1_->start(1000);
}

void rssrankselect_Form::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    QWidget::closeEvent(event);
}

// Esc ends the window as 終了 does, as it ends a dialog.
void rssrankselect_Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void rssrankselect_Form::Form_QueryUnload()
{
    // A window can be closed more than once before it is deleted; the flag makes the saving and
    // the closed call happen once.
    if (unloaded_) {
        return;
    }
    // The flag is set before hide(), which can take the focus from an edit box. eventFilter then
    // ignores that loss instead of starting another ranking run.
    unloaded_ = true;
    Timer1_->stop();
    settings::showsettingsreport(settings::registrygroupsave(rankinggroup));
    // A failed save is reported, but the window still closes.
    if (const platform::WriteResult written = itemlists_.save(); !written) {
        itemwarn(written);
    }
    hide();
    if (calls_.closed) {
        calls_.closed();
    }
    if (QWidget* main = parentWidget() != nullptr ? parentWidget()->window() : nullptr) {
        main->activateWindow();
    }
}

// ---- The day, the stocks and the runs -----------------------------------------------------

void rssrankselect_Form::rankingdayopen(const std::string& dayfile)
{
    // A file without a readable date gives no day; the label is then empty.
    const std::optional<platform::DateTime> day = rankingdaydate(settings::minutefolder + dayfile);
    dailyday_Label_->setText(day ? q(platform::formatDateKanji(*day)) : QString());
    if (start_Combo_->count() > 0 && end_Combo_->count() > 0) {
        // For a live day the end is entry 0, the current time, so later runs follow the clock. For
        // another day it is the last entry, the end of the session.
        const bool live = rankingdayislive(day, store::tradingdayappended == -1, store::neweststoreddate());
        start_Combo_->setCurrentIndex(0);
        end_Combo_->setCurrentIndex(live ? 0 : end_Combo_->count() - 1);
    }
    // The new rows are neither valued nor sorted yet. rankedcount is set to 0 to match, and the
    // caller has to start a run afterwards, as dailyfile_Combo_Click does.
    tables_.received = receivedstocksload(rankingsummarypath(dayfile));
    tables_.rankedcount = 0;
    meigaracount_Label_->setText(QString::number(tables_.received.size()));
    // The registered rows are copies of received rows, so they are rebuilt for the new day.
    registeredstocksload();
}

void rssrankselect_Form::registeredstocksload()
{
    const std::string& path = settings::realtimesettings.RealSelectMeigaraFile;
    // The member function has the same name and would hide the free function, hence the qualified
    // call.
    tables_.registered = realtime::registeredstocksload(path, tables_.received);
    // The old ranks belong to the old rows by position. Until new ones are set, registeredgridpage
    // shows the out-of-ranking text for a row without a rank.
    tables_.registeredranks.clear();
    select_file_->setText(q(path));
    // A smaller range can move the scroll value, and valueChanged would then fill the grid in the
    // middle of the update. Blocking the signal leaves the fill to the caller.
    const QSignalBlocker quiet(VScroll1_);
    // The scroll value is the number of registered rows skipped before the first line, so 0 starts
    // at the first row.
    VScroll1_->setRange(0, static_cast<int>(tables_.registered.size()));
    VScroll1_->setSingleStep(1);
    VScroll1_->setPageStep(rankinggridlines);
    select_change_->setText(q(registeredstockseditcaption(select_file_->text().toStdString())));
}

rankingchoices rssrankselect_Form::choices() const
{
    rankingchoices chosen;
    // The files are named by their stem, because the reader adds an extension for each of its
    // three files. The element taken is the part before the dot.
    chosen.daystem = common::textsplit(dailyfile_Combo_->currentText().toStdString(), ".")[1];
    // The clock is read at each call, so entries relative to the current time move on from run to
    // run without a change in the combos.
    chosen.period = rankperiodslots(start_Combo_->currentIndex(), start_Combo_->currentText().toStdString(),
                                    end_Combo_->currentIndex(), end_Combo_->currentText().toStdString(),
                                    secondsofday(platform::now()));
    for (int k = 1; k <= rankingitemcount; ++k) {
        chosen.items[static_cast<std::size_t>(k - 1)] = rssrankselect_Combo_[static_cast<std::size_t>(k)]->currentText().toStdString();
    }
    for (int i = 0; i < 4; ++i) {
        if (Ranking_Option_[static_cast<std::size_t>(i)]->isChecked()) {
            chosen.scope.option = i;
        }
    }
    chosen.scope.listingkind = chosendata(listingkind_Combo_);
    chosen.scope.industry = chosendata(industry_Combo_);
    // The designated stock's attributes were looked up when its code was last applied; they are
    // not looked up again for each run.
    chosen.scope.designatedlistingtype = designated_.listingtype;
    chosen.scope.designatedsector = designated_.sector;
    chosen.scope.designatedstockrank = designated_.stockrank;
    return chosen;
}

int rssrankselect_Form::keyitem() const
{
    // The stored key counts from 0 and the item values from 1: a stored 2 is item 3. A key outside
    // 0 to 6 gives 0, the spare value, which is the same for all rows.
    const int key = settings::realtimesettings.RealRank[0];
    return key >= 0 && key < rankingitemcount ? key + 1 : 0;
}

void rssrankselect_Form::rankandfill()
{
    // Both steps work on tables_. The ranked pass goes first, so that the registered grid is
    // filled from tables that pass has already brought up to date.
    rankinggridsfill();
    registeredgridfill();
}

void rssrankselect_Form::rankinggridsfill()
{
    const auto pages = realtime::rankinggridsfill(tables_, choices(), keyitem(), settings::realtimesettings.RealRankSortArray);
    // Only grids 0 to 4 are written here; the registered grid has its own fill.
    for (int g = 0; g < rankinggridpages; ++g) {
        gridof(MSFlexGrid1_[static_cast<std::size_t>(g)]).pagewrite(pages[static_cast<std::size_t>(g)]);
    }
}

void rssrankselect_Form::registeredgridfill()
{
    // Scrolling calls this alone, so the ranked pages are not written again for each move. The
    // scroll value is the number of rows to skip.
    gridof(MSFlexGrid1_[registeredgrid])
        .pagewrite(realtime::registeredgridfill(tables_, choices(), keyitem(), settings::realtimesettings.RealRankSortArray,
                                                VScroll1_->value()));
}

void rssrankselect_Form::showselect()
{
    const rankingchoices chosen = choices();
    // The headings carry the item names, so a change of items has to come through here. Changes of
    // day, period, scope or key leave the names alone and call rankandfill directly.
    for (QTableWidget* grid : MSFlexGrid1_) {
        gridof(grid).head(chosen.items);
    }
    rankandfill();
}

void rssrankselect_Form::rankcaptionset()
{
    // The key counts from 0 and the item combos from 1, so a stored 2 reads combo 3. The range
    // test keeps a bad setting from indexing past the array; the name is then empty.
    const int key = settings::realtimesettings.RealRank[0] + 1;
    const QString name = key >= 0 && key <= rankingitemcount ? rssrankselect_Combo_[static_cast<std::size_t>(key)]->currentText()
                                                             : QString();
    setWindowTitle("株ぽるてむ（リアル株価ランキング（" + name +
                   (settings::realtimesettings.RealRankSortArray == 0 ? "：昇順））" : "：降順））"));
}

// ---- Control events -----------------------------------------------------------------------

void rssrankselect_Form::dailyfile_Combo_Click()
{
    rankingdayopen(dailyfile_Combo_->currentText().toStdString());
    rankandfill();
}

// The period needs no new stock tables: it enters through choices() when the rows are valued
// again.
void rssrankselect_Form::period_Combo_Click() { rankandfill(); }

void rssrankselect_Form::Ranking_Option_Click() { rankandfill(); }

void rssrankselect_Form::scope_Combo_Click() { rankandfill(); }

void rssrankselect_Form::rssrankshowmeigara_Text_LostFocus()
{
    designated_ = rankingdesignatedstock(rssrankshowmeigara_Text_->text().toStdString());
    // The box is rewritten with the code held in designated_, so that the code shown and the
    // attributes used by the scope belong together.
    rssrankshowmeigara_Text_->setText(q(designated_.code));
    rankandfill();
}

void rssrankselect_Form::ranksearch_Option_Click(int index)
{
    // Without a key item there is nothing to sort by, so the stored key and order are left alone.
    if (rssrankselect_Combo_[0]->currentIndex() < 0) {
        return;
    }
    // The settings are stored before the run because the key and the order of the sort are read
    // from them, not from the controls.
    settings::realtimesettings.RealRank[0] = comboposition(rssrankselect_Combo_[0]);
    settings::realtimesettings.RealRankSortArray = static_cast<std::int16_t>(index);
    rankandfill();
    rankcaptionset();
}

void rssrankselect_Form::key_Combo_Click()
{
    if (rssrankselect_Combo_[0]->currentIndex() < 0) {
        return;
    }
    settings::realtimesettings.RealRank[0] = comboposition(rssrankselect_Combo_[0]);
    rankandfill();
    rankcaptionset();
}

void rssrankselect_Form::keyitemsrefill()
{
    QComboBox* key = rssrankselect_Combo_[0];
    // Clearing drops the selection, and adding entries does not bring the old one back, so the
    // caller has to select the key again with keychoose. The entries keep the item order, doubles
    // included, so that position p is always item p + 1.
    key->clear();
    for (int i = 1; i <= rankingitemcount; ++i) {
        key->addItem(rssrankselect_Combo_[static_cast<std::size_t>(i)]->currentText());
    }
}

void rssrankselect_Form::rssrankselect_Combo_Click(int item)
{
    // The item's position is stored before anything else, so the settings hold it even when the
    // handler stops early.
    settings::realtimesettings.RealRank[static_cast<std::size_t>(item)] =
        comboposition(rssrankselect_Combo_[static_cast<std::size_t>(item)]);
    if (itemlistapplying_) {
        return;
    }
    keyitemsrefill();
    // The stored key is a position, not a name: with key 2 the ranking stays on item 3, whichever
    // item is now chosen there.
    keychoose(settings::realtimesettings.RealRank[0]);
}

/// Selects the key item: with a key the caption names it; then the grids are laid out
/// under the items' names and filled (once loading has ended).
void rssrankselect_Form::keychoose(int position)
{
    // A position outside 0 to 6 clears the selection, and the title then stays as it was.
    rssrankselect_Combo_[0]->setCurrentIndex(position >= 0 && position < rankingitemcount ? position : -1);
    if (!loaded_) {
        return;
    }
    if (rssrankselect_Combo_[0]->currentIndex() >= 0) {
        rankcaptionset();
    }
    showselect();
}

void rssrankselect_Form::timer_Combo_Click()
{
    // Entry 0 stores 0, which stops the timed runs, and entry 12 stores 60. No choice (-1) is
    // treated as entry 0.
    settings::realtimesettings.RealReshowTime = static_cast<std::int16_t>(5 * std::max(timer_Combo_->currentIndex(), 0));
}

void rssrankselect_Form::Command1_Click()
{
    if (rssrankselect_Combo_[0]->currentIndex() >= 0) {
        rankandfill();
    }
}

void rssrankselect_Form::VScroll1_Change() { registeredgridfill(); }

void rssrankselect_Form::Command3_Click()
{
    if (calls_.helpshow) {
        calls_.helpshow(rankinghelp);
    }
}

// ---- The timer and the chart ----------------------------------------------------------------

void rssrankselect_Form::Timer1_Timer()
{
    const platform::DateTime now = platform::now();
    now_time_Label_->setText(q(platform::formatTime(now)));
    now_date_Label_->setText(q(platform::formatDateKanji(now)));
    const int interval = settings::realtimesettings.RealReshowTime;
    // The second on the clock decides, not the time since the last run: an interval of 15 gives
    // runs at seconds 0, 15, 30 and 45 of each minute.
    if (!rankingtickdue(secondsofday(now), interval)) {
        return;
    }
    rankandfill();
    // The grids are refreshed in either case; this switch, set through Frame3_MouseDown, only
    // decides whether the chart is loaded and drawn again.
    if (settings::realtimesettings.RankReshowKabuchartSwitch == 0) {
        return;
    }
    chartrefresh();
}

void rssrankselect_Form::chartrefresh()
{
    const int slot = store::masterrowslot(store::currentstockindex);
    if (slot == -999) {
        return;  // no chart stock to refresh
    }
    const platform::DateTime today = platform::today();
    // The bars are loaded again before the redraw below, so that the chart shows the state that
    // goes with the new ranking.
    store::minutebarload(slot);
    store::dailypriceload(slot, today);
    // Index 0 means that there is no second stock; -999 means that it has no slot to load from.
    if (store::secondstockindex != 0) {
        if (const int second = store::masterrowslot(store::secondstockindex); second != -999) {
            store::dailypriceloadsecond(second, today);
            store::minutebarloadsecond(second);
        }
    }
    // The flag is meant for this one redraw and is cleared right after it, so that later redraws
    // do not take it over. With one-minute bars, 30 seconds keeps the lines (30 < 60) and 60 does
    // not.
    chart::chartstate.keeplinecache =
        rankingkeepslines(settings::realtimesettings.RealReshowTime, settings::minutesperbar);
    calls_.chartredraw();
    chart::chartstate.keeplinecache = false;
}

void rssrankselect_Form::frame3show()
{
    const bool redisplay = settings::realtimesettings.RankReshowKabuchartSwitch != 0;
    Frame3_->setTitle(redisplay ? "リアル株価ランキング分析間隔（チャート再表示）"
                                : "リアル株価ランキング分析間隔（チャート再表示抑止）");
    // The style selector names the group box by its object name, so it has to match the name set
    // in buildsettings.
    Frame3_->setStyleSheet(redisplay ? QString()
                                     : QString("QGroupBox#Frame3 { color: %1; }")
                                           .arg(common::statecolour(QColor(0, 0, 255), *Frame3_).name()));
}

void rssrankselect_Form::Frame3_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Only the three named modifiers are compared, so a keypad flag does not matter. The press
    // must be the right button with Shift and Ctrl and without Alt.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (button != Qt::RightButton || held != (Qt::ShiftModifier | Qt::ControlModifier)) {
        return;
    }
    const platform::Answer answer = platform::notifier().ask(
        platform::programtitle, "ランキング分析後、表示中の銘柄チャートを再表示しますか？", platform::MessageIcon::Information,
        platform::QuestionButtons::YesNo, platform::Answer::Yes);
    // Yes is stored as -1 and No as 0; the readers test only for zero or not zero.
    settings::realtimesettings.RankReshowKabuchartSwitch = answer == platform::Answer::Yes ? -1 : 0;
    frame3show();
}

void rssrankselect_Form::MSFlexGrid1_MouseDown(int grid, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                               int line)
{
    if (button != Qt::LeftButton || line < 1 || line > rankinggridlines) {
        return;
    }
    QTableWidget& table = *MSFlexGrid1_.at(static_cast<std::size_t>(grid));
    // Column 1 holds the stock code. A line without a stock gives no code, and neither an order
    // window nor a chart is then opened.
    const std::optional<std::int32_t> code = codeof(picking::listgridtext(table, line, 1));
    const int shift = common::shiftstate(modifiers);
    // A press whose modifier keys stand for an order window ends here, even on an empty line, so
    // it neither moves the selection nor opens a chart.
    if (orderwindowkindofpress(shift)) {
        if (code) {
            dealorderopen(*code, shift);
        }
        return;
    }
    const platform::Hourglass busy;
    // The table does not handle the press itself, because eventFilter consumes it; the current
    // cell is therefore set here.
    table.setCurrentCell(line - 1, 1);
    if (code) {
        calls_.chartopen(*code, platform::today());
        // The window is minimised so that it does not cover the chart just opened.
        showMinimized();
    }
}

// ---- Item lists -----------------------------------------------------------------------------

rankitemlist rssrankselect_Form::itemlistfromchoices(const std::string& name) const
{
    settings::realtimesettingsrecord& ranking = settings::realtimesettings;
    // The choices are written to the settings first and read back as a list. Registering a list
    // thus also makes its name, key and items the current ones, although the method is const.
    ranking.RealRankSelectList = name;
    // The loop starts at 0 to take in the key combo; a combo without a choice is stored as -1.
    for (int i = 0; i <= rankingitemcount; ++i) {
        ranking.RealRank[static_cast<std::size_t>(i)] = comboposition(rssrankselect_Combo_[static_cast<std::size_t>(i)]);
    }
    return settingslist();
}

void rssrankselect_Form::itemlistsfailed(const platform::WriteResult& written)
{
    itemwarn(written);
    // The list was already changed in memory when the write failed. Loading again brings the lists
    // and the combos back to what the file holds.
    itemlistsload();
}

void rssrankselect_Form::itemlistsload()
{
    // The current settings serve as the first list when the file holds none. After a failure the
    // combo is still filled, from the lists held in memory.
    if (const platform::WriteResult written = itemlists_.load(settingslist()); !written) {
        itemwarn(written);
    }
    rssrankselectlist_Combo_->clear();
    for (const rankitemlist& list : itemlists_.lists()) {
        rssrankselectlist_Combo_->addItem(q(rankitemlistshownname(list)));
    }
    const int shown = std::max<int>(itemlists_.header().lastshown, 0);
    rssrankselectlist_Combo_->setCurrentIndex(shown);
    itemlistapply(shown);
}

void rssrankselect_Form::itemlistapply(int position)
{
    // An empty or shorter list set, for example after a failed load, leaves the settings and
    // combos as they are.
    if (position < 0 || position >= static_cast<int>(itemlists_.lists().size())) {
        return;
    }
    const rankitemlist list = itemlists_.lists()[static_cast<std::size_t>(position)];
    settings::realtimesettingsrecord& ranking = settings::realtimesettings;
    // The key goes into the settings before the combos are touched, because the call at the end
    // selects the key from there.
    ranking.RealRank[0] = list.key;
    for (int i = 1; i <= rankingitemcount; ++i) {
        ranking.RealRank[static_cast<std::size_t>(i)] = list.items[static_cast<std::size_t>(i - 1)];
    }
    ranking.RealRankSelectList = list.name;
    itemlists_.show(position);
    itemlistapplying_ = true;
    for (int i = 1; i <= rankingitemcount; ++i) {
        // A position of -1 leaves the combo without a choice.
        rssrankselect_Combo_[static_cast<std::size_t>(i)]->setCurrentIndex(list.items[static_cast<std::size_t>(i - 1)]);
    }
    itemlistapplying_ = false;
    // Setting the combos by code runs no handler, so this one call for item 7 does the rest for
    // all of them: it refills the key list, selects the key and shows the grids.
    rssrankselect_Combo_Click(rankingitemcount);
}

void rssrankselect_Form::rssrankselectlist_Combo_Click()
{
    const int position = common::chosenentry(*rssrankselectlist_Combo_);
    // A negative position means that the text is no registered list, so there is nothing to apply.
    if (position < 0) {
        return;
    }
    // The file is read again before the list is applied, so the choice uses its present content.
    // The combo is not refilled; itemlistapply checks the position against the lists just read.
    if (const platform::WriteResult read = itemlists_.load(settingslist()); !read) {
        itemwarn(read);
    }
    itemlistapply(position);
}

void rssrankselect_Form::Entry_Command_Click()
{
    // The position decides the path: a negative one means a new name, which is added, and any
    // other changes the list at that position.
    const int position = common::chosenentry(*rssrankselectlist_Combo_);
    const std::string typed = rssrankselectlist_Combo_->currentText().toStdString();
    const std::string question = position < 0 ? itemlistaddquestion(rankingitemlists, typed)
                                              : itemlistchangequestion(rankingitemlists, typed);
    if (platform::notifier().ask(platform::programtitle, question, platform::MessageIcon::Information,
                                 platform::QuestionButtons::YesNo, platform::Answer::Yes) != platform::Answer::Yes) {
        return;
    }
    if (position < 0) {
        const platform::WriteResult written = itemlists_.add(itemlistfromchoices(typed));
        if (!written) {
            itemwarn(written);
        }
        // The reload puts the new list into the combo and selects it, because adding made it the
        // last shown. After a failed write it drops the list that never reached the file.
        itemlistsload();
    } else if (const platform::WriteResult written = itemlists_.change(position, itemlistfromchoices(typed)); !written) {
        itemlistsfailed(written);
    }
}

void rssrankselect_Form::Delete_Command_Click()
{
    const auto inform = [](const std::string& text) {
        platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Information);
    };
    // One list has to remain: a file with a count of 0 would be given the current settings as its
    // first list at the next load.
    if (itemlists_.header().count <= 1) {
        inform(itemlistlastrefusal(rankingitemlists));
        return;
    }
    const int position = common::chosenentry(*rssrankselectlist_Combo_);
    if (position < 0) {
        inform(itemlistunregisteredrefusal(rankingitemlists));
        return;
    }
    if (const platform::WriteResult written = itemlists_.remove(position); !written) {
        itemwarn(written);
    }
    // The reload selects and applies the list before the removed one: after removing position 2
    // the lists show position 1, and its items become the current ones.
    itemlistsload();
}

// ---- The registered-stock file --------------------------------------------------------------

void rssrankselect_Form::registeredpathapply(const std::string& path)
{
    select_file_->setText(q(path));
    // The path has to be in the settings before the load, which reads it from there; the run comes
    // last because it uses the loaded rows. An empty path clears the registered grid.
    settings::realtimesettings.RealSelectMeigaraFile = path;
    registeredstocksload();
    rankandfill();
}

void rssrankselect_Form::select_change_Click()
{
    analysis::registeredscreening = false;
    // The path comes back through this shared variable. It is emptied first, so that a path found
    // after the call was set during it and is not left over from an earlier use.
    analysis::listfilepath.clear();
    analysis::stocklistshow(4, 0, chart::chartstockrealcode(), this);
    calls_.chartfront();
    if (!analysis::listfilepath.empty()) {
        const std::string path = analysis::listfilepath;
        // The path is taken out and the variable emptied before the new path is applied, so that
        // no later reader finds it.
        analysis::listfilepath.clear();
        registeredpathapply(path);
    }
    common::windowtofront(this);
}

void rssrankselect_Form::select_search_Click()
{
    const std::optional<std::string> chosen =
        platform::notifier().chooseFile(listfiletitle, listfilefilter, select_file_->text().toStdString());
    // Without a chosen file the present path stays in force.
    if (chosen && !chosen->empty()) {
        registeredpathapply(*chosen);
    }
    common::windowtofront(this);
}

void rssrankselect_Form::select_file_DblClick()
{
    const std::optional<std::string> chosen =
        platform::notifier().chooseFile(listfiletitle, listfilefilter, select_file_->text().toStdString());
    if (chosen && !chosen->empty()) {
        // Only the text is set here. Unlike select_search_Click, the path is applied when the box
        // loses the focus.
        select_file_->setText(q(*chosen));
    }
    common::windowtofront(this);
}

void rssrankselect_Form::select_file_LostFocus()
{
    // This runs at each loss of focus, even when the text is unchanged, so a file edited in the
    // meantime is read again.
    registeredpathapply(select_file_->text().toStdString());
}

bool rssrankselect_Form::eventFilter(QObject* watched, QEvent* event)
{
    // After closing has begun the events only pass through; a loss of focus caused by hiding the
    // window must not change settings that are already saved.
    if (unloaded_) {
        return QWidget::eventFilter(watched, event);
    }
    if (common::boxleft(*event) && watched == rssrankshowmeigara_Text_) {
        rssrankshowmeigara_Text_LostFocus();
    } else if (common::boxleft(*event) && watched == select_file_) {
        select_file_LostFocus();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == select_file_) {
        select_file_DblClick();
        // The double click is consumed, so the edit box does not select a word as it otherwise
        // would.
        return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched == Frame3_) {
        const auto& press = static_cast<QMouseEvent&>(*event);
        Frame3_MouseDown(press.button(), press.modifiers());
    } else if (event->type() == QEvent::MouseButtonPress) {
        for (int g = 0; g < gridcount; ++g) {
            QTableWidget* grid = MSFlexGrid1_[static_cast<std::size_t>(g)];
            // The grid is found by its viewport, and the press position is in viewport
            // coordinates, as indexAt expects.
            if (watched == grid->viewport()) {
                const auto& press = static_cast<QMouseEvent&>(*event);
                const QModelIndex cell = grid->indexAt(press.position().toPoint());
                if (cell.isValid()) {
                    MSFlexGrid1_MouseDown(g, press.button(), press.modifiers(), cell.row() + 1);
                }
                // A press on a grid is consumed, on an empty area too, so the table's own
                // selection by mouse does not take place.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qarn::realtime
