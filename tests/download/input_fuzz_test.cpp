/*
 * Feeds damaged pages and price files to the download code for a few seconds and checks that
 * nothing throws and that a failed import leaves the store unchanged. Mutator damages a valid
 * sample, and three tests use the result at different depths: on the cell readers directly,
 * through downloads served by a loopback server, and through the complete import. The loops are
 * bounded by time, so a fast machine tries more inputs than a slow one. Global state touched by
 * one round has to be put back before the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "download/converters.h"
#include "download/foreign_orders.h"
#include "download/history_pages.h"
#include "download/index_pages.h"
#include "download/new_listings.h"
#include "download/page_reading.h"
#include "download/price_file.h"
#include "download/price_update_run.h"
#include "download/web_history.h"
#include "download/web_pages.h"
#include "import_fixture.h"
#include "support/joined_lines.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

using Clock = std::chrono::steady_clock;

/// Mutates a fixture at random: bytes flipped, put in, cut out, runs of blanks and digits,
/// lines doubled or dropped: what a broken download or a damaged file brings.
class Mutator {
public:
    // A fixed seed gives the same sequence of changes on each run with the same standard library.
    // The time limit only decides how far along the sequence a test gets.
    explicit Mutator(unsigned seed) : random_(seed) {}

    // Works on its own copy, so the sample stays intact and damage does not build up from round to
    // round.
    std::string mutate(std::string text)
    {
        int changes = 1 + pick(4);
        for (int c = 0; c < changes; ++c) {
            // The position is always inside the text, or 0 when it is empty. That keeps insert()
            // and substr() below within their limits, since both throw for a start beyond the end.
            std::size_t at = text.empty() ? 0 : static_cast<std::size_t>(pick(static_cast<int>(text.size())));
            switch (pick(7)) {
            case 0:
                // An earlier change may have erased everything, and then there is no byte to
                // overwrite.
                if (!text.empty()) {
                    text[at] = static_cast<char>(pick(256));
                }
                break;
            case 1:
                text.insert(at, 1, ",<>\"-.0123456789e/年月日\r\n"[pick(25)]);
                break;
            case 2:
                // A count that runs past the end is cut short by erase(), so no check is needed
                // near the end of the text.
                text.erase(at, static_cast<std::size_t>(pick(8)));
                break;
            case 3:
                text.insert(at, static_cast<std::size_t>(pick(3000)), ' ');
                break;
            case 4:
                // Up to 40 nines in a row, while the largest 64-bit integer has at most 20 digits,
                // so this can push a number past every built-in integer type.
                text.insert(at, std::string(static_cast<std::size_t>(1 + pick(40)), '9'));
                break;
            case 5:
                text += text.substr(at, static_cast<std::size_t>(pick(200)));
                break;
            default:
                // A single-precision float ends near 3.4e38, so -1e39 lies beyond it, while 1e30
                // still fits a float.
                text.insert(at, pick(2) == 0 ? "-1e39" : "1e30");
                break;
            }
        }
        return text;
    }

    // Returns 0 to below - 1. The distribution includes both ends and needs a valid range, so the
    // lower limit of 0 makes pick(0) return 0 instead of passing 0 and -1.
    int pick(int below) { return std::uniform_int_distribution<int>(0, std::max(below - 1, 0))(random_); }

private:
    std::mt19937 random_;
};

// Inputs that once crashed a parser, kept as cases.
const std::vector<std::string> keptpagecases = {
    std::string(30000, ' '),
};

/// Runs every reader of a page's rows and cells over the text; none may crash or throw.
void readpage(const std::string& text)
{
    download::pagedate(text);
    for (const std::string& row : download::pagerows(text)) {
        // The bound is inclusive: for a count of 3, pieces 0 to 3 are requested. The limit of 12
        // keeps a row with very many cells from using up the time.
        for (int piece = 0; piece <= std::min(download::rowpiececount(row), 12); ++piece) {
            // Every cell goes through all number and date readers, because damage can move a date
            // into a price column or the other way round. The results are ignored; only a crash or
            // an exception counts.
            std::string cell = download::rowpiece(row, piece);
            download::numbertext(cell);
            download::numbervalue(cell);
            download::celldate(cell);
            download::leadingdate(cell);
            download::pagedate(cell);
        }
        download::textpart(row, ">", 4);
        download::beforetag(row);
    }
    download::pagepieces(text);
    download::firstlinepieces(text);
}

TEST(InputFuzz, PageReadersSurviveMutatedPagesForAFewSeconds)
{
    // The samples differ in date form, line ends and the place of the date, so that each date
    // reader meets input close to what it accepts.
    const std::vector<std::string> seeds = {
        "<tr><td>2024年6月3日</td><td>1,234</td><td>-5.5</td></tr>\r\n<tr><td>Jun 3, 2024</td><td>12</td></tr>",
        "<table><tr><th>日付</th></tr><tr><td>2024/06/03</td><td>100</td><td>200</td><td>300</td></tr></table>",
        "<td class=\"a\">3</td><td>1,000</td><td>2,000</td><td>-</td>\n<td>June 30, 2024</td>",
    };
    // The kept inputs run first and unmutated, so they are tested on every machine regardless of
    // the time limit.
    for (const std::string& kept : keptpagecases) {
        readpage(kept);
    }
    Mutator mutator(20240603);
    auto end = Clock::now() + std::chrono::seconds(2);
    int runs = 0;
    while (Clock::now() < end) {
        std::string page = mutator.mutate(seeds[static_cast<std::size_t>(runs) % seeds.size()]);
        // Prints the page on failure, which is the text needed to add it to the kept cases.
        ASSERT_NO_THROW(readpage(page)) << page;
        ++runs;
    }
    // At least 101 pages in two seconds means about 20 milliseconds each, so a reader that becomes
    // very slow on odd input also fails here.
    EXPECT_GT(runs, 100);
}

/// The downloads whose parsers read a whole page, each served its mutated page over the
/// loopback address: none may crash or throw, whatever the page holds.
class PageFuzz : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).days(20);
        open();
        settings::systemfolder = folder.path().string() + "/";
        // All four sites are redirected to one server. A download is then told apart only by its
        // path, so the paths in the table below must differ.
        for (std::string* host : {&settings::rankingpage_host, &settings::foreignorderpage_host,
                                  &settings::ushistorypage_host, &settings::newlistingpage_host}) {
            *host = server.host();
        }
    }

    LoopbackServer server;
};

TEST_F(PageFuzz, WholePageParsersSurviveMutatedPagesForAFewSeconds)
{
    // Ties a sample page to the download that reads it. The path must be exactly the one that
    // run() requests; otherwise the server has no page for it and the parser never sees the text.
    struct Download {
        const char* path;
        std::string seed;
        std::function<void()> run;
    };
    // This page is laid out in text lines, with one cell per line. It is converted to CP932 before
    // mutation, so damage can also split a two-byte character.
    const std::string orderpage =
        "<html>\r\n<tr><th class=\"h\"><span>日付</span></th>\r\n"
        "<th>注文</th>\r\n<th>注文</th>\r\n<th>注文</th>\r\n<th>注文</th>\r\n<th>注文</th>\r\n<th>注文</th>\r\n<th>注文</th>\r\n"
        "<tr><td>3</td>\r\n<td><b>1,000</b></td>\r\n<td><b>2,000</b></td>\r\n<td><b>-3,000</b></td>\r\n"
        "<td>-</td>\r\n<td>-</td>\r\n<td>-</td>\r\n<td>-</td>\r\n<td>-</td>\r\n</html>\r\n";
    const std::vector<Download> downloads = {
        {"/ranking/", "<html>\r\n2024/02/08 更新\r\n<td>2024/02/07</td>\r\n", [] { download::rankingdatefetch(); }},
        {"/domestic_stocks/domestic_market/foreign_funding/foreign_funding.asp", platform::cp932FromUtf8(orderpage),
         [] { download::foreignorderdownload(1); }},
        {"/quote/^DJI/history?p=^DJI",
         "<html><table>\n<tbody><tr class=\"BdT\"><td class=\"Py(10px) Ta(start) Pend(10px)\"><span>Dec 18, "
         "2026</span></td><td><span>34,500.10</span></td><td><span>34,600.00</span></td><td><span>34,400.5</span>"
         "</td><td><span>34,550.25</span></td><td><span>34,550.25</span></td><td><span>300,123,000</span></td></tr>"
         "</tbody></table>\n</body></html>\n",
         [] {
             // The download takes the code by reference and may rewrite it, so each call gets a
             // fresh string.
             std::string code = "1051";
             download::ushistorypagedownload(code, "\"ダウ指数\"", "^DJI", 1);
         }},
        {"/ipo/index.html",
         platform::eucJpFromUtf8("<table>\n<tr><td class=\"c\"><a href=\"/q?s=3333\">3333</a></td>\n<td>東証</td>\n"
                                 "<tr><td class=\"n\"><a href=\"/q?s=3333\">新会社</a></td>\n"),
         [] { download::newlistingsfetch(); }},
    };
    for (const std::string& kept : keptpagecases) {
        for (const Download& d : downloads) {
            server.page(d.path, kept);
            ASSERT_NO_THROW(d.run()) << d.path;
        }
    }
    Mutator mutator(20240208);
    auto end = Clock::now() + std::chrono::seconds(3);
    int runs = 0;
    // Goes on past the time limit until each of the four downloads has been served at least two
    // mutated pages, 8 runs in all.
    while (Clock::now() < end || runs < 2 * static_cast<int>(downloads.size())) {
        const Download& d = downloads[static_cast<std::size_t>(runs) % downloads.size()];
        std::string page = mutator.mutate(d.seed);
        // Replaces the page served under this path, so the next request receives the new text.
        server.page(d.path, page);
        ASSERT_NO_THROW(d.run()) << d.path << "\n" << page;
        // The list is global and would otherwise grow with each page that counts as failed.
        download::failedpages.clear();
        ++runs;
    }
}

/// A mutated price file of each layout either imports or fails leaving the store as it was.
class ImportFuzz : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).days(120).marginweeks(10);
    }

    // Returns the files and the memory to the state before an import. The files come first,
    // because the tables are loaded from them again; resetting the tables clears what the import
    // left there. Files that the import created are removed, since writing the old ones back would
    // not touch them. newest is passed in because the run changes it as well.
    void reopen(const std::map<std::string, std::string>& files, platform::DateTime newestbefore)
    {
        // The map is a snapshot taken once, so removing files during the loop does not disturb it.
        for (const auto& [name, bytes] : storefiles()) {
            if (!files.count(name)) {
                std::filesystem::remove(folder / name);
            }
        }
        for (const auto& [name, bytes] : files) {
            writeBytes(folder / name, bytes);
        }
        store::resetsystemtables();
        builder.open();
        store::addedlistload(builder.folder());
        store::kanaindexload(builder.folder(), 0, 1);
        newest = newestbefore;
    }
};

TEST_F(ImportFuzz, MutatedPriceFilesOfEveryLayoutImportOrLeaveTheStoreAsItWas)
{
    open();
    std::string day = compact(platform::today());
    std::string slashed = platform::formatDate(platform::today());
    struct Layout {
        const char* name;
        std::vector<std::string> lines;
        // Default for layouts that accept any file name. The Kyas layout overrides it, because its
        // companions are found through the date in the name.
        std::string file = "fuzz.txt";
    };
    // Cuts the century off, so 20240603 gives 240603 and the chosen file is C240603.txt.
    std::string yymmdd = day.substr(2);
    const Layout layouts[] = {
        {"Zuvodezu形式", {day, "1001,9,\"銘柄1\",100,110,90,105,5000", "1302,1,\"銘柄2\",200.5,210,190,205,12.345,10"}},
        {"無尽蔵形式", {slashed + ",1302,x,1302銘　柄,1,2,0.5,1.5,12345", slashed + ",1777,x,1777新 規,3,4,2,3,1500"}},
        {"Ｋｃ２０株価ボード形式", {slashed + ",1302,11,\"銘 柄2\",1,2,1,4,5,z", slashed + ",1304,09,\"三部\",1,2,1,4,5,z"}},
        {"kabuゲッティー形式", {"header", "DATE:  " + day + ",x", "1302,銘柄,x,x,1,2,1,4,0", "1303,銘柄3,x,x,1,2,1,4,2500"}},
        {"Ｋｙａｓ形式",
         {"code,open,high,low,close,volume,market,name", "1302,1,4,1,2,5000,11,\"銘 柄2\"", "1303,1,4,x,2,5,12,\"二部\""},
         "C" + yymmdd + ".txt"},
        {"大和総研形式",
         {day, "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s", "01,01,5,銘 柄,13020,1,4,1,2,x,x,12345,x,x,x,x,x,x,x",
          "99,99,88,指数,10010,1,4,1,2,x,x,x,x,x,x,x,x,x,x"}},
        {"株価情報（vemuro）形式",
         {slashed + ",日付", slashed + ",1302,\"銘　柄 2\",1,2,x,4,12345", slashed + ",1303,\"銘柄3\",5,6,4,5.5,500"}},
    };
    // The companions of the Kyas layout's chosen file stay as they are.
    pricefile("Y" + yymmdd + ".txt", {"指数,始,高,安,終,出来,市場,名", "101,10,11,9,10.5,100,90,\"日経 平均\""});
    pricefile("G" + yymmdd + ".txt", {"1401,1,4,1,2,5,19,\"ジャス\""});
    pricefile("E" + yymmdd + ".txt", {"1501,1,4,1,2,5,80,\"エマ\""});
    // Taken once, after the companions are written. It stays valid for all rounds because a
    // failure may not change the store and a success is undone by reopen().
    auto before = storefiles();
    platform::DateTime newestbefore = newest;
    download::updateoptions options;
    // Mutated files are not to be kept as dated copies in the data folder.
    options.keepfile = false;
    Mutator mutator(1302);
    auto end = Clock::now() + std::chrono::seconds(3);
    int runs = 0;
    // Every layout at least twice, however slow the machine.
    while (Clock::now() < end || runs < 2 * static_cast<int>(std::size(layouts))) {
        const Layout& layout = layouts[static_cast<std::size_t>(runs) % std::size(layouts)];
        // Mutates the encoded bytes and not the UTF-8 text, so broken CP932 sequences reach the
        // converters too.
        std::string text = mutator.mutate(platform::cp932FromUtf8(linestext(layout.lines)));
        std::filesystem::path path = folder / "files" / layout.file;
        writeBytes(path, text);
        // Both paths are set again in each round, since a converter leaves importfilepath pointing
        // at its output, app/qarndata.txt.
        download::importfilepath = path.string();
        download::chosenfilepath = path.string();
        options.layout = layout.name;
        download::runresult result;
        // Even a refused file has to come back as a result with failed set; an exception leaving
        // the run ends the test and prints the text.
        ASSERT_NO_THROW(result = download::priceupdaterun(options, newest)) << layout.name << "\n" << text;
        if (result.failed) {
            // A failed run needs no repair, because this comparison has just shown that the files
            // are still the old ones.
            ASSERT_EQ(storefiles(), before) << layout.name << " failed and changed the store:\n" << text;
        } else {
            // Without this, a day stored in one round would remain, and the comparison after the
            // next failure would report a change that the failing run did not make.
            reopen(before, newestbefore);
        }
        ++runs;
    }
}

}  // namespace
}  // namespace qarn::testing
