/*
 * Runs the ranking analysis over a generated price store and checks what it leaves behind: the
 * ranking file, the market breadth state, the day's CSV and the shared tables. The fixture fills
 * process-wide state and hooks a window made of callbacks, so a run reads its date from a string
 * and its captions land in a vector. A test sets the period, first block file and comparison stock
 * as globals before it calls the run, then reloads the result and compares it with the store's own
 * prices. The last test needs no store and checks the repaint throttle alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_items.h"
#include "analysis/ranking/ranking_run.h"
#include "formula/prepare.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "store/user_files.h"
#include "support/store_builder.h"

namespace qarn::analysis {
namespace {

// A market of the index (1001), code 1003 and four stocks, one per market and a fourth in
// プライム, over 550 trading days in six block files.
class RankingRun : public ::testing::Test {
protected:
    // The resets come first because settings and tables are globals that outlive a test. The
    // folders are set after them, or the reset would undo the assignment, and before the ini load
    // so that it sees this store's folder.
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        resetanalysistables();
        store.stocks(6).days(550).stockcode(2, 1003);
        // The last argument shows up in the breadth tables at a tenth of its value: stock 4's 30
        // is looked for at industry 3, stock 6's 330 at industry 33.
        store.listing(3, 1, 4, 20).listing(4, 2, 5, 30).listing(5, 3, 0, 40).listing(6, 1, 0, 330);
        store.open();
        settings::settingsfolder = store.folder();
        settings::appfolder = store.folder();
        // The day's CSV goes into this subfolder; a run throws a FileError when the folder is
        // gone.
        std::filesystem::create_directories(store.folder() + "rank");
        (void)settings::rankinginiload();
        settings::correlation_meigaracode = 1001;
        settings::AnalysisSystemFirstFile = 1;
        window.analysisday = [this] { return datebox; };
        window.analysisdayset = [this](const std::string& text) { datebox = text; };
        window.analysisdayenabled = [this](bool enabled) { boxenabled.push_back(enabled); };
        window.view.caption = [this](const std::string& text) { captions.push_back(text); };
        // Later days stay in the store, so a run has to stop at the date in the box and not at the
        // newest price.
        datebox = platform::formatDate(store.date(540));
    }
    void TearDown() override
    {
        resetanalysistables();
        store::resetpricetables();
        store::resetsystemtables();
        settings::resetsettings();
    }

    // Leaves item 1 as the one item with a formula; the emptied ones store 0. The accessor returns
    // a const reference, hence the cast. The change lands in shared state and lasts until the
    // items are loaded again, which SetUp does before each test.
    static void onlyitem1()
    {
        for (int k = 2; k <= 7; ++k) {
            const_cast<std::string&>(rankingitem(k).formula).clear();
        }
    }
    std::string file(const std::string& name) const { return platform::readFileBytes(store.folder() + name).value_or("<none>"); }
    std::string csvname(int day) const { return "rank/R" + platform::formatDateCompact(store.date(day)) + ".csv"; }
    // Tests index this list: 0 is the ranking file, 1 the breadth file and 2 the CSV.
    std::vector<std::string> files(int day) const { return {file("qarn.rnk"), file("qarn.ana"), file(csvname(day))}; }

    /// The stock's row as the run left it in qarn.rnk.
    rankingrecord rowof(std::int32_t code)
    {
        // Loading again on each call makes the checks see what was written to disk, not rows the
        // run may have left in memory. It also replaces the loaded ranking table.
        rankingfileload(currentrankingfile);
        return rankingvaluesget(code);
    }

    // Declaration order matters here: the store is built on the folder and the scope on the
    // notifier, so each must follow what it refers to and is destroyed before it.
    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    rankingwindow window;
    std::string datebox;
    std::vector<bool> boxenabled;
    std::vector<std::string> captions;
};

TEST_F(RankingRun, DailyRunOfOneItemWritesTheVolumesRanksBreadthAndCsv)
{
    onlyitem1();
    ASSERT_TRUE(rankanalysisrun(window));
    const rankingheader header = rankingheaderread(currentrankingfile);
    EXPECT_EQ(header.rowcount, 6);
    EXPECT_EQ(header.analysisdate, store.date(540));
    EXPECT_EQ(header.period, 0);
    // The header arrays count items from 0 and mark an active one with -1, while a row's values
    // and ranks count from 1, so itemactive[0] belongs to values[1].
    EXPECT_EQ(header.itemactive[0], -1);
    EXPECT_EQ(header.itemactive[1], 0);
    // substr counts bytes: three characters of three UTF-8 bytes each make 9. Anything after them
    // in the title is not compared.
    EXPECT_EQ(header.itemtitle[0].substr(0, 9), "出来高");
    for (int s = 1; s <= 6; ++s) {
        const rankingrecord row = rowof(store.code(s));
        EXPECT_EQ(row.values[1], store.price(s, 540).volume) << s;
        EXPECT_EQ(row.values[2], 0);
        // Volumes grow with the stock number: stock 6 ranks first of all and of プライム.
        EXPECT_EQ(row.rankall[1], 7 - s) << s;
    }
    // Stocks 6 and 3 are both listed in market 1, and stock 6 has the larger volume, so stock 3,
    // fourth of all, is second here.
    EXPECT_EQ(rowof(store.code(6)).rankprime[1], 1);
    EXPECT_EQ(rowof(store.code(3)).rankprime[1], 2);
    EXPECT_EQ(captions.front(), "株ぽるてむ（株価ランキング分析）");

    // Every stock but the index is counted: day 540 closes 7 yen above day 539 or 24 below.
    store::marketanalysisload();
    EXPECT_EQ(store::analysisstate.analysisdate, store.date(540));
    const bool rose = store.price(3, 540).close > store.price(3, 539).close;
    int moved = 0;
    // Rises and falls are added up over the three markets, so the total is 5 whichever way the day
    // went: six stocks less the index.
    for (int i = 1; i <= 3; ++i) {
        moved += store::analysisstate.sectionrise[static_cast<std::size_t>(i)] +
                 store::analysisstate.sectionfall[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(moved, 5);
    EXPECT_EQ(store::analysisstate.industryrise[3] + store::analysisstate.industryfall[3], 1);
    // The direction was taken from stock 3 but is expected of stock 6, which works because the
    // generated stocks move by the same amount on a given day.
    EXPECT_EQ(store::analysisstate.industryrise[33], rose ? 1 : 0);

    const std::string csv = file(csvname(540));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              platform::cp932FromUtf8("銘柄コード,銘柄名,上場コード,上場種別コード,出来高,前日比率,乖離率,ＰＥＲ,α値,β値,γ値,順位"));
    // Cuts out the second line: it starts two bytes after the first CRLF, and its length is the
    // distance between the two CRLFs less those two bytes.
    const std::string first = csv.substr(csv.find("\r\n") + 2, csv.find("\r\n", csv.find("\r\n") + 2) - csv.find("\r\n") - 2);
    // The rows are in rank order, so stock 6 with the largest volume leads. The six zeros are the
    // emptied items 2 to 7 and the closing 1 is the rank.
    EXPECT_EQ(first, platform::cp932FromUtf8(std::to_string(store.code(6)) + ",銘柄6,1,0," +
                                             platform::formatNumber(store.price(6, 540).volume) + ",0,0,0,0,0,0,1"));

    // The same store and settings give the same files byte for byte.
    const std::vector<std::string> before = files(540);
    ASSERT_TRUE(rankanalysisrun(window));
    EXPECT_EQ(files(540), before);
}

TEST_F(RankingRun, TheSevenDefaultItemsMatchTheChartLoadersValues)
{
    // A day without trading after day d: the run counts day d.
    int d = 540;
    // Dates are day numbers, so the loop stops at the first trading day whose successor is more
    // than one day later. The date after it then has no prices.
    while (store.date(d + 1) == store.date(d) + 1) {
        ++d;
    }
    datebox = platform::formatDate(store.date(d) + 1);
    settings::AnalysisSystemFirstFile = 2;
    ASSERT_TRUE(rankanalysisrun(window));
    EXPECT_EQ(rankingheaderread(currentrankingfile).analysisdate, store.date(d));
    // The run was told to start at block file 2, yet the master header must be back at 1 when it
    // ends.
    EXPECT_EQ(store::masterheader.firstblockfile, 1);
    // The run goes through the stocks in order and leaves the last one selected, with the
    // comparison stock as the second.
    EXPECT_EQ(store::stockmaster[store::currentstockindex].code, store.code(6));
    EXPECT_EQ(store::stockmaster[store::secondstockindex].code, 1001);

    // Each value as the chart stock's loader and a fresh evaluation give it, from block file 2.
    for (const int s : {3, 5}) {
        store::masterheader.firstblockfile = 2;
        store::secondstockselect(1001);
        store::dailypriceload(store.slot(1), store.date(d));
        store::currentstockselect(store.code(s));
        store::dailypriceloadbare(store.slot(s), store.date(d));
        store::dailypriceloadsecond(store.slot(1), store.date(d));
        // The stock is selected and loaded once more after the comparison stock, so the evaluation
        // below works on its prices whatever the load in between did to the shared tables.
        store::currentstockselect(store.code(s));
        store::dailypriceloadbare(store.slot(s), store.date(d));
        std::vector<double> expected;
        for (int k = 1; k <= 7; ++k) {
            // A fresh context for each item keeps one item's failure flag from reaching the next.
            formula::EvaluationContext context;
            std::int32_t offset = 0;
            const double value = formula::evaluateprepared(formula::prepareformula(rankingitem(k).formula, context), offset, context);
            // A failed evaluation counts as 0, not as whatever number it returned.
            expected.push_back(context.ok ? value : 0);
        }
        // Undoes the switch to block file 2 made at the top of the loop, so the header is as the
        // run left it before the stored row is read.
        store::masterheader.firstblockfile = 1;
        const rankingrecord row = rowof(store.code(s));
        for (int k = 1; k <= 7; ++k) {
            EXPECT_DOUBLE_EQ(row.values[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k - 1)])
                << "stock " << s << " item " << k;
        }
    }
}

TEST_F(RankingRun, WeeklyAndMonthlyRunsReadTheirWordsAndCompareTheirBars)
{
    onlyitem1();
    struct Case {
        std::uint8_t period;
        const char* caption;
        const store::BarTable& bars;
        // A reference, because the bar count is filled by the load inside the loop; a copy taken
        // when the case is built would hold the earlier count.
        const int& newest;
    };
    for (const Case& c : {Case{1, "株ぽるてむ（週間株価ランキング分析）", store::weeklybars, store::weeklycount},
                          Case{2, "株ぽるてむ（月間株価ランキング分析）", store::monthlybars, store::monthlycount}}) {
        SCOPED_TRACE(c.caption);
        // Without this, front() would still return the caption of the previous period's run.
        captions.clear();
        rankingperiod = c.period;
        ASSERT_TRUE(rankanalysisrun(window));
        EXPECT_EQ(rankingheaderread(currentrankingfile).period, c.period);
        EXPECT_EQ(captions.front(), c.caption);
        store::marketanalysisload();
        EXPECT_EQ(store::analysisstate.analysisperiod, c.period);
        const rankingrecord row = rowof(store.code(4));

        store::currentstockselect(store.code(4));
        store::dailypriceload(store.slot(4), store.date(540));
        // The bar tables count from 1, so the count is also the index of the newest bar and count
        // - 1 is the bar it is compared with.
        const store::dailybar& newest = c.bars[c.newest];
        EXPECT_EQ(row.values[1], newest.volume);
        const bool rose = newest.close > c.bars[c.newest - 1].close;
        // Stock 4 is the only one counted in market 2, so the section's rise, fall and volume are
        // this one stock's figures. The volume is kept as scaled money, hence the multiplication.
        EXPECT_EQ(store::analysisstate.sectionrise[2], rose ? 1 : 0);
        EXPECT_EQ(store::analysisstate.sectionfall[2], rose ? 0 : 1);
        EXPECT_EQ(store::analysisstate.sectionvolume[2], static_cast<platform::Money>(newest.volume) * platform::moneyScale);
    }
}

TEST_F(RankingRun, AFailingFormulaStoresTheFailureValue)
{
    onlyitem1();
    // The offset lies far outside the 550 days of the store, so the formula parses but finds no
    // bar.
    const_cast<std::string&>(rankingitem(2).formula) = "終値(-5000)";
    // Running with both settings shows that the stored value follows RankErrDefault; 0 alone could
    // also come from an item that was not evaluated.
    for (const std::int32_t failure : {0, -1}) {
        settings::RankErrDefault = failure;
        ASSERT_TRUE(rankanalysisrun(window));
        EXPECT_EQ(rowof(store.code(3)).values[2], failure);
    }
}

// A misspelt word fails the item for every stock, and the run names it once when it ends.
TEST_F(RankingRun, AMisspeltWordStoresTheFailureValueAndIsNamedOnce)
{
    onlyitem1();
    const_cast<std::string&>(rankingitem(2).formula) = "終植(0)+1";
    settings::RankErrDefault = -1;
    ASSERT_TRUE(rankanalysisrun(window));
    EXPECT_EQ(rowof(store.code(3)).values[2], -1);
    // Six stocks fail on the same word but one message appears. Its text quotes the word with its
    // argument and leaves out the +1.
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "分析式の語「終植(0)」が見つかりません。");
}

TEST_F(RankingRun, AFailedRunLeavesEveryFileAndTheHeaderAsTheyWere)
{
    onlyitem1();
    ASSERT_TRUE(rankanalysisrun(window));
    const std::vector<std::string> before = files(540);
    // Differs from the header's 1, so the later checks of firstblockfile can tell whether a failed
    // run put it back.
    settings::AnalysisSystemFirstFile = 2;

    // A comparison stock missing from the master stops the run before anything changes.
    settings::correlation_meigaracode = 9999;
    EXPECT_FALSE(rankanalysisrun(window));
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_EQ(notifier.shown().back().text, "銘柄コード：9999が見つかりません。");

    // A fault in the middle of the stocks.
    settings::correlation_meigaracode = 1001;
    // With a changed formula a completed run would write other bytes, so equal files prove that
    // nothing was replaced.
    const_cast<std::string&>(rankingitem(1).formula) = "終値(0)";
    int yields = 0;
    window.view.yield = [&yields] {
        // The run yields while it works through the stocks; throwing on the fourth call breaks it
        // off with part of them done.
        if (++yields == 4) {
            throw std::runtime_error("fault");
        }
    };
    // The encoded form compares the whole breadth state at once, in memory, beside the check of
    // the file.
    const platform::Bytes tables = store::encodeAnalysisState(store::analysisstate);
    EXPECT_THROW(rankanalysisrun(window), std::runtime_error);
    EXPECT_EQ(files(540), before);
    EXPECT_EQ(store::masterheader.firstblockfile, 1);
    EXPECT_EQ(store::encodeAnalysisState(store::analysisstate), tables);
    EXPECT_EQ(rankingloadedcount(), 6);

    // The day's CSV cannot be written (its folder is gone): qarn.rnk and qarn.ana stay too.
    window.view.yield = {};
    // This deletes the earlier CSV as well, so only the first two entries of the list are compared
    // below.
    std::filesystem::remove_all(store.folder() + "rank");
    EXPECT_THROW(rankanalysisrun(window), platform::FileError);
    EXPECT_EQ(file("qarn.rnk"), before[0]);
    EXPECT_EQ(file("qarn.ana"), before[1]);
    EXPECT_EQ(store::encodeAnalysisState(store::analysisstate), tables);
    EXPECT_EQ(store::masterheader.firstblockfile, 1);
}

TEST_F(RankingRun, DateFileRunsAndShiftsEachDateAndSkipsOtherLines)
{
    onlyitem1();
    settings::rankmaxfilecount = 10;
    const std::string days = platform::formatDate(store.date(530)) + "\r\nnot a date\r\n" +
                             platform::formatDate(store.date(540)) + "\r\n";
    ASSERT_TRUE(platform::writeFileAtomically(store.folder() + "rankday.txt", days));
    window.separatefiles = true;
    rankanalysisdates(window);
    // The box is disabled once before the first date and enabled once after the last, not around
    // each date.
    EXPECT_EQ(boxenabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(datebox, platform::formatDate(store.date(540)));
    EXPECT_EQ(lastrankfilenumber, 1);
    // Generation 0 is the newest. Day 530 was written there first and moved to 1 when day 540 ran,
    // which leaves 1 as the last number.
    EXPECT_EQ(rankingheaderread(rankgenerationname(0)).analysisdate, store.date(540));
    EXPECT_EQ(rankingheaderread(rankgenerationname(1)).analysisdate, store.date(530));
    EXPECT_TRUE(std::filesystem::exists(store.folder() + csvname(530)));

    // A weekly run of the box's date writes qarn.rnk but shifts nothing.
    window.separatefiles = false;
    datebox = platform::formatDate(store.date(520));
    rankingperiod = 1;
    rankanalysisdates(window);
    EXPECT_EQ(rankingheaderread(currentrankingfile).analysisdate, store.date(520));
    EXPECT_EQ(rankingheaderread(rankgenerationname(0)).analysisdate, store.date(540));
    EXPECT_FALSE(std::filesystem::exists(store.folder() + rankgenerationname(2)));
}

// Uses the real clock, so the bounds are loose: 100 passes would need about five seconds to get
// every repaint through. The first label passes at once, and yields are forwarded without
// throttling.
TEST(RankingViewThrottled, RepaintsTheLabelAndBarAtMostEvery50Milliseconds)
{
    std::vector<std::string> labels;
    std::vector<int> bars;
    int yields = 0;
    rankingview view;
    view.label = [&labels](const std::string& text) { labels.push_back(text); };
    view.progress = [&bars](int value) { bars.push_back(value); };
    view.yield = [&yields] { ++yields; };
    const rankingview throttled = rankingviewthrottled(view);
    for (int i = 0; i < 100; ++i) {
        throttled.label(std::to_string(i));
        throttled.progress(i);
        throttled.yield();
    }
    EXPECT_EQ(yields, 100);
    ASSERT_GE(labels.size(), 1U);
    EXPECT_LT(labels.size(), 100U);
    EXPECT_EQ(labels.front(), "0");
    EXPECT_LT(bars.size(), 100U);
}

}  // namespace
}  // namespace qarn::analysis
