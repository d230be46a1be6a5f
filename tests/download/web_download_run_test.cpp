/*
 * Runs whole web downloads against a loopback server, then checks the result, the messages shown,
 * the requests the server received and the price store. A test opens its store first, because that
 * step also points the hosts at the server and fixes today's date; it then serves its pages and
 * starts the run. The price-update window is reached through a hook that the fixture replaces, and
 * the import it performs shows in `newest` and in the stored bars. Hooks and settings are shared
 * by the whole process, so tear-down resets the hooks before the base fixture ends.
 */
#include <gtest/gtest.h>

#include "download/index_files.h"
#include "download/market_pages.h"
#include "download/update_form.h"
#include "download/web_download_run.h"
#include "platform/registry.h"
#include "quote_batch_fixture.h"
#include "store/daily_loader.h"
#include "store/stock_lookup.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

/// Whole runs against the loopback server, handing the price file to the price-update
/// window, which imports it into a store from the store builder.
class WebDownloadRun : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        testApplication();
        platform::setRegistryFolder(folder / "registry");
        download::resetupdateform();
        download::indicatorfetchers = {};  // the US indices and rates have their own tests
        // The hook captures this fixture, so it may not outlive it. The form receives `newest`,
        // which the tests read afterwards to see whether an import took place.
        download::updatewindowshow = [this] {
            download::update_Form form(newest, nullptr);
            form.exec();
        };
    }
    void TearDown() override
    {
        // The hook goes first because it points at this fixture; the base tear-down comes last,
        // once the registry no longer refers to the test folder.
        download::updatewindowshow = {};
        download::indicatorfetchers = savedfetchers;
        download::resetupdateform();
        download::resetmarketpages();
        platform::setRegistryFolder({});
        ImportTest::TearDown();
    }

    /// Opens a store of `stocks` stocks whose 20 days begin on the first day; today is
    /// `today`; every host is the loopback server.
    void openstore(int stocks, const char* firstday, const char* today)
    {
        builder.stocks(stocks).days(20).firstday(*platform::parseDate(firstday));
        open();
        settings::appfolder = folder.path().string() + "/app/";
        // A run writes its download list into this folder. The test of a failing step puts a file
        // in its place.
        std::filesystem::create_directories(folder / "app/yahoo");
        for (std::string* host : {&settings::memberpage_host, &settings::rankingpage_host,
                                  &settings::newlistingpage_host, &settings::brokerpage_host,
                                  &settings::quotepage_host, &settings::profileservice_host,
                                  &settings::historypage2_host}) {
            *host = server.host();
        }
        // Callers read platform::today() straight after this method, so the clock has to be set
        // here.
        clock.emplace(*platform::parseDate(today));
    }
    /// The market pages: the index volumes and the market date.
    void marketpages(const std::string& date)
    {
        // The figure stands in the fifth cell of a row, and the cells between hold 1, 2 and 3, so
        // reading the wrong cell gives a visibly wrong volume.
        auto rows = [](const std::string& cell, const std::string& figure) {
            return "<td>" + cell + "</td>\r\n<td>1</td>\r\n<td>2</td>\r\n<td>3</td>\r\n<td>" + figure + "</td>\r\n";
        };
        // 15億 is 1,500,000,000. monthruns expects it in the store as 1500000, that is, in
        // thousands.
        server.page("/cgi-bin/member/main.cgi", platform::cp932FromUtf8(rows("日経平均株価", "15億") + rows("TOPIX", "20億") +
                                                                       rows("日経JASDAQ平均", "300万")));
        server.page("/ranking/", "<p>" + date + " 15:00</p>\r\n");
    }
    int requestsbeginning(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& request : server.requests()) {
            // With position 0, rfind can match at the very start only, which makes this a prefix
            // test.
            count += request.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : notes.shown()) {
            texts.push_back(shown.text);
        }
        return texts;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    /// The close stored for the code on the store's newest day.
    float newestclose(std::int32_t code)
    {
        // The bars land in the shared store::dailybars, so a caller can read other fields of the
        // same bar right after this call, until another stock is loaded.
        int slot = store::currentstockselect(code);
        store::dailypriceloadbare(slot, platform::today());
        return store::dailybars[store::newestdayindex].close;
    }

    /// The first run of a month from the first source with every page served, then a
    /// second run of the same day.
    void monthruns(const char* firstday, const char* today, bool quarter)
    {
        openstore(5, firstday, today);
        std::string date = platform::formatDate(platform::today());
        marketpages(date);
        // The new listing 9999 joins the five stocks of the store, which is why the batch path
        // below ends with it.
        server.page("/ipo/index.html", platform::eucJpFromUtf8("<tr><td><a>9999</a>\n<td>\n<tr><td><a>新会社</a>\n"));
        // 1001 to 1305 and the new listing on one batch page; 1001 shows a volume of its own.
        std::vector<quoteblock> blocks = {{"998407"}, {"1302"}, {"1303"}, {"1304"}, {"1305"}, {"9999"}};
        // This volume must lose to the one from the market page: the check below expects 1500000
        // for 1001.
        blocks[0].volume = "1";
        // The grouped figure must be read whole, as 5075. The blocks that keep their default close
        // give 5050, so the two stocks checked below cannot be confused.
        blocks[1].close = "5,075";
        server.page(batchpath({"998407.o", "1302", "1303", "1304", "1305", "9999"}), quotebatchpage(blocks));
        // The two futures files carry the same figures and differ in their date, so the date alone
        // decides which one is stored.
        writeBytes(folder / "1005TodayData.txt", date + ",27000,27100,26900,27050,500\r\n");
        writeBytes(folder / "1006TodayData.txt", "2027/01/04,27000,27100,26900,27050,500\r\n");

        download::webdownloadresult result = download::webdownloadrun(1, true);
        download::webdownloadendmessages(result);

        EXPECT_TRUE(result.completed);
        EXPECT_TRUE(result.imported);
        // Cuts the yyyy/mm/dd text at fixed positions: 2027/03/01 becomes 2027年03月01日.
        std::string shown = date.substr(0, 4) + "年" + date.substr(5, 2) + "月" + date.substr(8, 2) + "日";
        // The total of 6 is the five stocks of the store plus the new listing.
        EXPECT_NE(result.readout.find(" / 6　　　株価年月日：　　" + shown), std::string::npos) << result.readout;
        EXPECT_EQ(newest, platform::today());
        EXPECT_EQ(newestclose(1302), 5075.0F);
        EXPECT_EQ(store::dailybars[store::newestdayindex].volume, 123.4F);
        EXPECT_EQ(newestclose(1001), 5050.0F);
        EXPECT_EQ(store::dailybars[store::newestdayindex].volume, 1500000.0F);  // the market volume
        EXPECT_NE(store::stocklookup(1005), -999);  // today's futures line
        EXPECT_EQ(store::stocklookup(1006), -999);  // an earlier day's is not written
        // The monthly step: backups, splits of two months, settlements in a quarter month.
        EXPECT_TRUE(std::filesystem::exists(folder / "app/old/qarn.sys"));
        EXPECT_GT(requestsbeginning("/Meigara/Kabusiki/Bunkatu/"), 0);
        // Comparing two truth values checks both ways: requests must be there in a quarter month
        // and absent in another.
        EXPECT_EQ(requestsbeginning("/independent/") > 0, quarter);
        EXPECT_FALSE(std::filesystem::exists(folder / "app/yahoo/yahoodata.txt"));  // cleaned up
        // Has to be checked before the second run, which is expected to show this very warning.
        EXPECT_FALSE(has(messages(), "最新の株価が取得されていない可能性があります。"));

        // The second run of the month: no monthly step; the stored date again warns.
        int splits = requestsbeginning("/Meigara/Kabusiki/Bunkatu/");
        download::webdownloadendmessages(download::webdownloadrun(1, false));
        EXPECT_EQ(requestsbeginning("/Meigara/Kabusiki/Bunkatu/"), splits);
        EXPECT_TRUE(has(messages(), "最新の株価が取得されていない可能性があります。"));
    }

    /// A run from a store of 60 stocks whose batch pages show only `written` of them.
    void missingrun(int written)
    {
        openstore(60, "2027/02/01", "2027/03/01");
        // The store's days lie in February and today is 1 March, so the monthly step would be due;
        // -1 holds it back and leaves only the price pages to serve.
        settings::MonthNotGet = -1;
        marketpages("2027/03/01");
        std::vector<std::string> symbols = {"998407.o"};
        std::vector<quoteblock> blocks;
        // 1302 to 1360 are 59 codes; with the index in front they make the 60 symbols. Blocks are
        // written for the first `written` codes and none for the index, which therefore counts as
        // missing.
        for (int code = 1302; code <= 1360; ++code) {
            symbols.push_back(std::to_string(code));
            if (static_cast<int>(blocks.size()) < written) {
                blocks.push_back({std::to_string(code)});
            }
        }
        // Symbols are asked for in batches of 50, so the 60 need two pages. The blocks all fit on
        // the first, and the second shows no stock.
        server.page(batchpath({symbols.begin(), symbols.begin() + 50}), quotebatchpage(blocks));
        server.page(batchpath({symbols.begin() + 50, symbols.end()}), quotebatchpage({}));

        download::webdownloadresult result = download::webdownloadrun(1, true);
        // The limit lies between these two inputs: 60 - 11 = 49 missing stocks still import, 60 -
        // 10 = 50 refuse.
        const bool imported = written == 11;
        EXPECT_EQ(result.imported, imported);
        EXPECT_EQ(has(messages(), "正しく株価取得ができなかった可能性があるため、株価更新を中止しました。\r\n"
                                  "もう一度、株価取得＆株価更新して下さい。"),
                  !imported);
        EXPECT_EQ(newest == platform::today(), imported);
        if (!imported) {
            EXPECT_TRUE(std::filesystem::exists(folder / "app/yahoo/YahooHtm.txt"));  // for a later try
        }
    }

    LoopbackServer server;
    // Initialised while the fixture is constructed, before SetUp empties the fetchers, so it holds
    // the ones to put back.
    download::indicatorpages savedfetchers = download::indicatorfetchers;
};

// The stored days are in February and today is in March, a quarter month, so settlement requests
// must appear.
TEST_F(WebDownloadRun, TheFirstRunOfAQuarterMonthAlsoFetchesTheSettlements) { monthruns("2027/02/01", "2027/03/01", true); }

TEST_F(WebDownloadRun, TheFirstRunOfAnotherMonthFetchesNoSettlements) { monthruns("2027/03/01", "2027/04/01", false); }

TEST_F(WebDownloadRun, TheMonthlyStepRunsOnTheFirstRunOfAMonthUnlessItIsHeldBack)
{
    struct monthcase {
        const char* stored;
        const char* today;
        bool due;
    };
    // The third pair goes from January to March and is not due, so a later month alone is not
    // enough.
    for (const monthcase& c : std::vector<monthcase>{{"2027/01/31", "2027/02/01", true},
                                                     {"2027/02/01", "2027/02/02", false},
                                                     {"2027/01/15", "2027/03/20", false}}) {
        EXPECT_EQ(download::monthchangedue(*platform::parseDate(c.stored), *platform::parseDate(c.today)), c.due)
            << c.stored << " " << c.today;
    }

    openstore(2, "2027/02/01", "2027/03/01");
    // The same dates as in the quarter-month run, where the step does take place; here neither
    // split requests nor the backup may appear.
    settings::MonthNotGet = -1;
    marketpages("2027/03/01");
    download::webdownloadrun(1, false);
    EXPECT_EQ(requestsbeginning("/Meigara/Kabusiki/Bunkatu/"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "app/old/qarn.sys"));
}

TEST_F(WebDownloadRun, FortyNineStocksMissingStillImport) { missingrun(11); }

TEST_F(WebDownloadRun, FiftyStocksMissingRefuseTheImport) { missingrun(10); }

TEST_F(WebDownloadRun, TheSecondSourceReadsOnePageAStockAndImportsNoFinancialData)
{
    openstore(2, "2027/02/01", "2027/03/01");
    settings::MonthNotGet = -1;
    marketpages("2027/03/01");
    // Only the close varies. 95 and 105 both lie between the low of 90 and the high of 110, so the
    // bars are consistent.
    auto page = [](const std::string& close) {
        return platform::eucJpFromUtf8("<th>現在値</th>\r\n<td><b>" + close +
                                       "</b></td>\r\n<th>始値</th>\r\n<td>100</td>\r\n<th>高値</th>\r\n<td>110</td>\r\n"
                                       "<th>安値</th>\r\n<td>90</td>\r\n<th>出来高</th>\r\n<td>1,000</td>\r\n");
    };
    server.page("/MnStock/mn_sresult.html?qt=100000018&search=1", page("105"));
    server.page("/MnStock/mn_sresult.html?qt=1302&search=1", page("95"));
    download::webdownloadresult result = download::webdownloadrun(2, true);
    EXPECT_TRUE(result.imported);
    EXPECT_EQ(newestclose(1302), 95.0F);
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.fin"));
}

TEST_F(WebDownloadRun, AStepThatFailsEndsTheRunNamingItAndImportsNothing)
{
    openstore(2, "2027/02/01", "2027/03/01");
    marketpages("2027/03/01");
    // The yahoo folder is a file: the download list cannot be written.
    std::filesystem::remove_all(folder / "app/yahoo");
    writeBytes(folder / "app/yahoo", "not a folder");
    platform::DateTime before = newest;
    download::webdownloadresult result = download::webdownloadrun(1, true);
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.imported);
    EXPECT_EQ(newest, before);
    // The mode is shared state, so a run that stops early must still leave it at 0 for the next
    // one.
    EXPECT_EQ(download::updateautomode, 0);
    bool named = false;
    for (const std::string& text : messages()) {
        // Looks for part of a message, not the whole text as has() does, because the message may
        // say more than this sentence.
        named = named || text.find("株価取得を中止しました。") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace qarn::testing
