// The company-data tools of the two maintenance windows, clicked as a user clicks them on a
// store of the store builder, their pages served on loopback: the files they write compared
// line for line and byte for byte.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/loopback_server.h"
#include "maintenance/company_urls.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/nikkei225.h"
#include "maintenance/trading_units.h"
#include "picking/picking_state.h"
#include "store/finance_files.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

/// The stocks 1001 (the index), 1302, 1303 and 1304, each named 銘柄s in the master and
/// 会社s read ｶｲｼｬ in the kana index.
class CompanyTools : public testing::MainWindowRoad {
protected:
    // Here the store is only described. A test may still change the builder, as with stockcode(2,
    // 1003) or listing(4, 1, 5), as long as it does so before click() or start().
    void SetUp() override { store.stocks(4).days(20).kanaindex(); }

    /// Opens the window of the menu item ("user_maintenance(1)", "system_maintenance(2)")
    /// and clicks each button in turn; the hosts point at the loopback server.
    void click(const char* item, const std::vector<const char*>& buttons, const std::function<void()>& prepare = {})
    {
        // The order matters: prepare runs after start() and before the window opens, so it can
        // write into settings::systemfolder, point further hosts at the server or fill the tables
        // in memory before a button is clicked.
        start();
        settings::profileservice_host = server.host();
        if (prepare) {
            prepare();
        }
        // The handler is handed over before choose() opens the window, because the clicks have to
        // happen while the modal window is up. A failing ASSERT_NE returns from this lambda alone:
        // the remaining clicks are dropped, but the test body still goes on to its own checks.
        onnextmodal([&](QWidget& modal) {
            for (const char* name : buttons) {
                auto* button = modal.findChild<QPushButton*>(QLatin1String(name));
                ASSERT_NE(button, nullptr) << name;
                EXPECT_TRUE(button->isEnabled()) << name;
                button->click();
            }
        });
        choose(item);
    }
    /// A file of the system folder as UTF-8.
    std::string systemfile(const std::string& name) const
    {
        // The tools write code page 932, so the bytes are converted before they are compared with
        // the UTF-8 literals of the tests.
        return platform::utf8FromCp932(testing::readBytes(fs::path(settings::systemfolder) / name));
    }
    static std::string lines(const std::vector<std::string>& texts)
    {
        // The last line gets its line end too. A file compared with this text therefore fails on a
        // missing final CRLF as well as on an extra line.
        std::string text;
        for (const std::string& line : texts) {
            text += line + "\r\n";
        }
        return text;
    }
    // The encoding of a served page depends on its host: the profile pages go out as EUC-JP, the
    // splits and company detail pages as code page 932, and the constituent page as the UTF-8 of
    // the literals.
    static std::string euc(const std::string& text) { return platform::eucJpFromUtf8(text); }
    static std::string today() { return platform::formatDateCompact(platform::today()); }

    // The fixture is built anew for each test, so requests() holds nothing from an earlier test.
    testing::LoopbackServer server;
};

/// A profile page: the name piece, then the industry and market labels, each with its value
/// on the next line.
std::string profilepage(const std::string& name, const std::string& industry, const std::string& market)
{
    return "<html>\n<div><span><b>" + name + "</b></span>\n<th>業種分類</th>\n<td><a>" + industry +
           "</a></td>\n<th>市場名</th>\n<td>" + market + "</td>\n</html>\n";
}

// The market and industry labels become numbers: 東証プライム with 電気機器 gives 1 and 160, 東証グロース with 化学
// gives 3 and 70. Stock 1001 has no page on the server and is not reported as failed; its line
// comes from the store.
TEST_F(CompanyTools, StockInformationIsDownloadedAndChangedNamesAreHandedOn)
{
    // A name holding a comma and double quotes loses them, so no field of the line shifts.
    server.page("/biz/fundamental/1302.html", euc(profilepage("(株)A,B\"商事\"【1302】", "電気機器", "東証プライム")));
    // The page behind the three failures would bring a new name, industry and market. The old line
    // of 1303 in the result shows that the tool has given up by then and keeps what it knew,
    // rather than taking a later answer.
    server.failfirst("/biz/fundamental/1303.html", 3);
    server.page("/biz/fundamental/1303.html", euc(profilepage("新名前【1303】", "鉱業", "名証メイン")));
    server.page("/biz/fundamental/1304.html", euc(profilepage("銘柄4【1304】", "化学", "東証グロース")));
    click("user_maintenance(1)", {"Command10"});

    EXPECT_EQ(systemfile("銘柄情報.txt"), lines({today(), "1001,9,\"銘柄1\",\"会社1\",\"ｶｲｼｬ\",10,0,0",
                                                 "1302,1,\"AB商事\",\"会社2\",\"ｶｲｼｬ\",160,0,0",
                                                 "1303,1,\"銘柄3\",\"会社3\",\"ｶｲｼｬ\",10,0,0",
                                                 "1304,3,\"銘柄4\",\"会社4\",\"ｶｲｼｬ\",70,0,0"}));
    // The changed name went to the profile collection, whose hosts are not set.
    EXPECT_EQ(systemfile("MC" + today() + ".txt"), "1302,AB商事\r\n");
    // One message carries both troubles: the page that failed comes first, and the host setting
    // that the profile collection lacks is named further down.
    const std::vector<std::string> shown = messagetexts();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_TRUE(shown[0].starts_with("次のページを取得できませんでした。\r\n" + server.host() + "/biz/fundamental/1303.html："))
        << shown[0];
    EXPECT_NE(shown[0].find("quoteprofilepage_host"), std::string::npos);
}

// Two results must be kept apart. A null result means the line does not carry the label where it
// is looked for, so the line gives no unit; "?" means the label is there but no unit can be read
// behind it. A stock without trading units counts as 1.
TEST(TradingUnitRead, TheUnitBehindTheLabelWithoutItsCounterAndSeparators)
{
    struct unitcase {
        const char* name;
        const char* line;
        std::optional<std::string> unit;
    };
    // The label has to stand in the text right after the first tag. In "<tr><td>【単元株数】100株</td>"
    // the extra tag moves it one part further on, and the line is passed over although it holds a
    // unit.
    const unitcase cases[] = {
        {"shares with their counter", "<td>【単元株数】100株</td>", "100"},
        {"a thousands separator", "<td>【単元株数】1,000株</td>", "1000"},
        {"blanks around the number", "<td class=\"u\">　【単元株数】  100株 </td>", "100"},
        {"no trading units", "<td>【単元株数】単元株制度なし</td>", "1"},
        {"another text", "<td>【単元株数】-</td>", "?"},
        {"nothing behind the label", "<td>【単元株数】</td>", "?"},
        {"the label in another part", "<tr><td>【単元株数】100株</td>", std::nullopt},
        {"no label", "<td>【市場名】東証プライム</td>", std::nullopt},
        {"an empty line", "", std::nullopt},
    };
    for (const unitcase& c : cases) {
        EXPECT_EQ(tradingunitread(c.line), c.unit) << c.name;
    }
}

/// A profile page giving the units, a line each.
std::string unitpage(const std::vector<std::string>& units)
{
    // The market line comes first in the page, so the tool has to pass over a line of the same
    // shape with another label.
    std::string page = "<html>\n<td>【市場名】東証プライム</td>\n";
    for (const std::string& unit : units) {
        page += "<td>【単元株数】" + unit + "</td>\n";
    }
    return page + "</html>\n";
}

// The five pages cover the outcomes for a stock: one unit gives one line, two units give two
// lines, an unreadable unit gives "?", a page without the label gives no line, and a failed page
// keeps the lines the file had. The old 5 of 1303 is replaced, while both old lines of 1304, 500
// and 50, survive.
TEST_F(CompanyTools, TradingUnitsAreReadFromEveryPageAndAFailedPageKeepsItsOldLines)
{
    // Slot 2 gets code 1003 in place of 1302, the name staying 銘柄2. Its request has to be the
    // first one, which also shows that the index 1001 is not asked for.
    store.stocks(6).stockcode(2, 1003);
    server.page("/biz/fundamental/1003.html", euc(unitpage({"100株"})));
    server.page("/biz/fundamental/1303.html", euc(unitpage({"1,000株", "単元株制度なし"})));
    server.failfirst("/biz/fundamental/1304.html", 3);
    server.page("/biz/fundamental/1305.html", euc(unitpage({"未定"})));
    server.page("/biz/fundamental/1306.html", euc("<html>\n</html>\n"));
    click("user_maintenance(1)", {"Command37"}, [&] {
        testing::writeBytes(fs::path(settings::systemfolder) / "売買単位.txt",
                            platform::cp932FromUtf8("1303,銘柄3,5\r\n1304,銘柄4,500\r\n1304,銘柄4,50\r\n"));
    });

    EXPECT_EQ(systemfile("売買単位.txt"), lines({"1003,銘柄2,100", "1303,銘柄3,1000", "1303,銘柄3,1", "1304,銘柄4,500",
                                                "1304,銘柄4,50", "1305,銘柄5,?"}));
    EXPECT_EQ(server.requests().front(), "/biz/fundamental/1003.html");
    EXPECT_FALSE(fs::exists(fs::path(settings::appfolder) / "yahoo" / "fundamental.txt"));
    const std::vector<std::string> shown = messagetexts();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_TRUE(shown[0].starts_with("次のページを取得できませんでした。\r\n" + server.host() + "/biz/fundamental/1304.html："))
        << shown[0];
    // Behind the entry of 1304 no further line end may follow, so no second page is listed as
    // failed.
    EXPECT_EQ(shown[0].find("\r\n", shown[0].find("1304")), std::string::npos);
}

// Two clicks use up the two queued answers. Cancel ends the first after its question; No leads the
// second to the units in memory, and as there are none it ends with a refusal.
TEST_F(CompanyTools, TheSystemWindowWritesTheUnitsInMemoryOnlyWhenItHoldsSome)
{
    const std::string kept = platform::cp932FromUtf8("1302,銘柄2,100\r\n");
    // Cancel, then No with no units in memory: the file stays and the refusal says why.
    notifier.queueAnswer(platform::Answer::Cancel);
    notifier.queueAnswer(platform::Answer::No);
    click("system_maintenance(2)", {"Command37", "Command37"},
          [&] { testing::writeBytes(fs::path(settings::systemfolder) / "売買単位.txt", kept); });
    EXPECT_EQ(testing::readBytes(fs::path(settings::systemfolder) / "売買単位.txt"), kept);
    const std::vector<std::string> shown = messagetexts();
    // The three messages are the question of the first click, the question of the second and the
    // refusal. That is why the refusal is looked for at index 2.
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0], "売買単位情報をインターネットにアクセスして作り直しますか");
    EXPECT_EQ(notifier.shown()[0].defaultAnswer, platform::Answer::No);
    EXPECT_EQ(shown[2], "売買単位の一覧が読み込まれていないため、売買単位.txtを作り直しません。");
    EXPECT_TRUE(server.requests().empty());
}

// Answering No writes the file from the list in memory without a download. Here the index 1001
// gets a line as well, unlike in the file built from the pages.
TEST_F(CompanyTools, TheUnitsInMemoryGiveEveryStockALineAndTheOthersAQuestionMark)
{
    notifier.queueAnswer(platform::Answer::No);
    click("system_maintenance(2)", {"Command37"}, [] {
        // The list counts from 1 and has its own counter, so the entries go to places 1 and 2 and
        // tradingunitcount has to be set along with them. An entry is a code followed by its unit.
        store::tradingunitlist.reset(2);
        store::tradingunitlist[1] = {1001, 1};
        store::tradingunitlist[2] = {1303, 100};
        store::tradingunitcount = 2;
    });
    EXPECT_EQ(systemfile("売買単位.txt"), lines({"1001,銘柄1,1", "1302,銘柄2,?", "1303,銘柄3,100", "1304,銘柄4,?"}));
}

// The first button imports a file that is there, the second asks for one that is not. The single
// message belongs to the second, so the import itself must stay silent.
TEST_F(CompanyTools, TheHandbookFileIsImportedAndAMissingForecastFileIsAskedFor)
{
    // The fields 2 to 19 follow the code, which makes 19 fields on a line. The loop writes the
    // number of the field as its value.
    std::string fields;
    for (int f = 2; f <= 19; ++f) {
        fields += "," + std::to_string(f);
    }
    click("user_maintenance(1)", {"qarnfi2_Command", "accountf_cmd"}, [&] {
        fs::create_directories(fs::path(settings::appfolder) / "yahoo");
        testing::writeBytes(fs::path(settings::appfolder) / "yahoo" / "四季報財務情報.txt",
                            "1302" + fields + "\r\n1301" + fields + "\r\n");
    });
    EXPECT_EQ(store::finance2count, 2);
    // The file lists 1302 before 1301, yet 1301 is at place 1: the import puts the table in code
    // order.
    EXPECT_EQ(store::finance2table[1].code, 1301);
    // Two imported stocks give 3 × 76 = 228 bytes, one block of 76 more than finance2count.
    EXPECT_EQ(fs::file_size(fs::path(settings::systemfolder) / "qarn.fi2"), 3U * 76);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, settings::appfolder + "yahoo/のディレクトリに予想決算情報.txtファイルが必要です。");
    EXPECT_EQ(notifier.shown()[0].icon, platform::MessageIcon::Information);
}

// The split is dated 27 June and the day chosen is 10 June, so it is the month of the chosen day
// that selects it, not the day itself.
TEST_F(CompanyTools, TheSplitsOfTheChosenMonthAreAddedOnceAndNoDateFetchesNothing)
{
    const std::string splitspage = platform::cp932FromUtf8("<td>1302</td>\r\n<td>二番</td>\r\n<td>1：2</td>\r\n"
                                                           "<td>2024/06/27（木）</td>\r\n");
    // A run reads two pages, and the second one is empty here. An empty page must neither stop the
    // run nor raise a message.
    server.page("/Meigara/Kabusiki/Bunkatu/Kbu1.asp", splitspage);
    server.page("/meigara/kabusiki/gensi/kge1.asp", "");
    start();
    settings::brokerpage_host = server.host();
    const fs::path splits = fs::path(settings::systemfolder) / "株式分割.txt";
    // These bytes are compared after the calendar was closed without a date, to show that the list
    // was not even rewritten with other contents.
    const std::string before = testing::readBytes(splits);
    onnextmodal([&](QWidget& modal) {
        auto* button = modal.findChild<QPushButton*>(QStringLiteral("bunkatsu_cmd"));
        // The calendar closed without a date, then a day of June 2024 chosen twice.
        onnextmodal([](QWidget&) {});
        // The click opens the calendar as a second modal window inside the first. Its handler has
        // to be queued beforehand, because click() comes back only when the calendar has been
        // dealt with.
        button->click();
        EXPECT_EQ(testing::readBytes(splits), before);
        EXPECT_TRUE(server.requests().empty());
        for (int run = 0; run < 2; ++run) {
            onnextmodal([](QWidget&) { picking::pickeddate = "2024/06/10"; });
            button->click();
        }
    });
    choose("user_maintenance(1)");
    const std::string list = systemfile("株式分割.txt");
    EXPECT_NE(list.find("1302,"), std::string::npos) << list;
    // The first and the last place of "1302," are the same, so the second run found the split
    // already listed and did not add it again.
    EXPECT_EQ(list.find("1302,"), list.rfind("1302,")) << list;
    // Two runs with a date, two pages each, make four requests; the run without a date adds none.
    EXPECT_EQ(server.requests().size(), 4U);
    EXPECT_TRUE(messagetexts().empty());
}

// The three clicks give one message each, in click order: the list file that is not named, the
// profile page that cannot be had, and the pages of the foreign orders.
TEST_F(CompanyTools, TheProfileCollectionNeedsAListFileAndTheForeignOrdersTheirPages)
{
    start();
    // The hosts share one server, so the path of a request or message is what tells the tools
    // apart below.
    settings::quoteprofilepage_host = server.host();
    settings::profilepage_host = server.host();
    settings::foreignorderpage_host = server.host();
    const fs::path list = fs::path(settings::systemfolder) / "list.txt";
    testing::writeBytes(list, "1302,新名前\r\n");
    onnextmodal([&](QWidget& modal) {
        auto& form = dynamic_cast<maintenance2_Form&>(modal);
        // With the box empty the tool stops before it sends a request, and its message shows the
        // empty name between the brackets.
        form.sysfiletext2->clear();
        form.findChild<QPushButton*>(QStringLiteral("Command46"))->click();
        EXPECT_TRUE(server.requests().empty());
        form.sysfiletext2->setText(QString::fromStdString(list.string()));
        form.findChild<QPushButton*>(QStringLiteral("Command46"))->click();
        form.findChild<QPushButton*>(QStringLiteral("foreign_funding"))->click();
    });
    choose("system_maintenance(2)");
    const std::vector<std::string> requests = server.requests();
    ASSERT_GE(requests.size(), 2U);
    EXPECT_EQ(requests.front(), "/quote/profile/c/1302");
    const std::vector<std::string> shown = messagetexts();
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0], "ファイルが見つかりません。（）");
    EXPECT_NE(shown[1].find("/quote/profile/c/1302"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find(server.host()), std::string::npos) << shown[2];
    // The last message must not repeat the profile page that failed in the click before it; the
    // failures are counted anew for each tool.
    EXPECT_EQ(shown[2].find("/quote/profile"), std::string::npos) << shown[2];
}

// After the blanks are removed, the line has to begin with href. The code is taken from the
// brackets, and commas and double quotes leave the name, so that B,"工業"(1303) becomes 1303,B工業 and
// the result keeps its three fields.
TEST(CompanyLinkLine, TheCodeNameAndAddressOfASavedListLink)
{
    struct linkcase {
        const char* name;
        const char* line;
        std::optional<std::string> company;
    };
    // The missing closing bracket makes a line no link, whereas "href=)" passes with a bracket and
    // nothing else and comes out as three empty fields.
    const linkcase cases[] = {
        {"a plain link", "href=\"http://www.a.co.jp/\">A商事(1302)</a><br>", "1302,A商事,http://www.a.co.jp/"},
        {"an opening tag before the name", "href=\"http://b.jp/\"><small>B,\"工業\"(1303)</small></a>",
         "1303,B工業,http://b.jp/"},
        {"blanks anywhere", "  href = \"http://d.jp/\" > D 社 (1305) </a>", "1305,D社,http://d.jp/"},
        {"no closing bracket", "href=\"http://c.jp/\">C(1304</a>", std::nullopt},
        {"not a link line", "<a href=\"http://c.jp/\">C(1304)</a>", std::nullopt},
        {"a bare href", "href=)", ",,"},
    };
    for (const linkcase& c : cases) {
        EXPECT_EQ(companylinkline(c.line), c.company) << c.name;
    }
}

// Blanks, tabs and line ends are taken out before the text is tested, so an address broken over
// two lines is still found whole. The text has to begin with "http:", which leaves https addresses
// out.
TEST(CompanyDetailAddress, TheFirstTextBetweenTagsBeginningWithHttp)
{
    struct addresscase {
        const char* name;
        const char* page;
        std::optional<std::string> address;
    };
    // The comma goes because the address becomes a field of a comma-separated line: "?x=1,2" is
    // returned as "?x=12".
    const addresscase cases[] = {
        {"a link text", "<tr><td>URL</td><td><a href=\"x\">http://www.a.co.jp/</a></td>", "http://www.a.co.jp/"},
        {"blanks removed", "<td> http :// www.b.jp/ </td>", "http://www.b.jp/"},
        {"cut by line ends and tabs", "<td>http://www.\r\nc.\tjp/</td>", "http://www.c.jp/"},
        {"the first of two", "<td>http://1.jp/</td><td>http://2.jp/</td>", "http://1.jp/"},
        {"a comma dropped", "<td>http://a.jp/?x=1,2</td>", "http://a.jp/?x=12"},
        {"only https", "<td>https://a.jp/</td>", std::nullopt},
        {"no address", "<td>-</td>", std::nullopt},
    };
    for (const addresscase& c : cases) {
        EXPECT_EQ(companydetailaddress(c.page), c.address) << c.name;
    }
}

// Three clicks take four answers: Yes rebuilds the list from the saved pages; No followed by No
// writes the stocks without an address; Cancel ends the third click after its question.
TEST_F(CompanyTools, TheSavedListPagesRebuildTheAddressListOfEveryStock)
{
    store.deleted(4, 1, -1);
    notifier.queueAnswer(platform::Answer::Yes);
    notifier.queueAnswer(platform::Answer::No);
    notifier.queueAnswer(platform::Answer::No);
    notifier.queueAnswer(platform::Answer::Cancel);
    click("system_maintenance(2)", {"Command26", "Command26", "Command26"}, [&] {
        fs::create_directories(fs::path(settings::appfolder) / "html");
        const fs::path pages = fs::path(settings::appfolder) / "html";
        // Of the two saved pages the first has CRLF line ends and the second a bare LF, and links
        // are read from both. Stock 9999 is not in the store: it appears in the list of links but
        // not in the list of stocks.
        testing::writeBytes(pages / "listshare1.htm",
                            platform::cp932FromUtf8("<html>\r\nhref=\"http://www.a.co.jp/\">A商事(1302)</a><br>\r\n"
                                                    "href=\"http://b.jp/\"><small>B,\"工業\"(1303)</small></a>\r\n"));
        testing::writeBytes(pages / "listshare2.htm", "href=\"http://x.jp/\">X(9999)</a>\n");
        // The former list goes to 企業oldurl.txt unchanged. Its address for 1304 is not carried
        // over, because no saved page names that stock.
        testing::writeBytes(fs::path(settings::systemfolder) / "企業url.txt", "1304,old,http://old.jp/\r\n");
    });
    const std::string rebuilt = lines({"1001,銘柄1,", "1302,銘柄2,http://www.a.co.jp/", "1303,銘柄3,http://b.jp/", "1304,銘柄4,"});
    EXPECT_EQ(systemfile("企業url.txt"), rebuilt);
    EXPECT_EQ(systemfile("企業oldurl.txt"), "1304,old,http://old.jp/\r\n");
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(fs::path(settings::appfolder) / "html/投資レーダー企業url.txt")),
              lines({"1302,A商事,http://www.a.co.jp/", "1303,B工業,http://b.jp/", "9999,X,http://x.jp/"}));
    // The deleted 1304 and the stocks with an address stay out of the list without one.
    EXPECT_EQ(systemfile("urlなし企業.txt"), lines({"1001,銘柄1,"}));
    const std::vector<std::string> shown = messagetexts();
    // The five messages are the first question, the pages that could not be read, the second
    // question with its follow-up, and the third question. The follow-up is therefore at index 3.
    ASSERT_EQ(shown.size(), 5U);
    EXPECT_EQ(shown[0], "企業ＵＲＬをインターネットにアクセスして作り直しますか");
    EXPECT_TRUE(shown[1].starts_with("次のページを読めませんでした。\r\n" + settings::appfolder + "html/listshare3.htm\r\n"))
        << shown[1];
    EXPECT_EQ(shown[3], "全ての銘柄を出力しますか？\r\nはい　：全ての銘柄を出力\r\nいいえ：ＵＲＬなしの銘柄を出力");
    EXPECT_EQ(notifier.shown()[3].defaultAnswer, platform::Answer::No);
}

// With no saved page at all, answering Yes must change nothing: the list keeps its bytes, and no
// copy under the old name is made.
TEST_F(CompanyTools, WithoutSavedPagesTheAddressListStaysAsItWas)
{
    notifier.queueAnswer(platform::Answer::Yes);
    click("system_maintenance(2)", {"Command26"},
          [&] { testing::writeBytes(fs::path(settings::systemfolder) / "企業url.txt", "1302,old,http://old.jp/\r\n"); });
    EXPECT_EQ(systemfile("企業url.txt"), "1302,old,http://old.jp/\r\n");
    EXPECT_FALSE(fs::exists(fs::path(settings::systemfolder) / "企業oldurl.txt"));
    EXPECT_EQ(messagetexts().back(), "保存したページがないため、企業ＵＲＬを作り直しません。");
}

// The query takes the code with two zeros behind it, so 1302 is asked for as 130200. Of the four
// listed codes only 1302 gains a line: 9999 is no stock, 1303 fails, and the page of 1304 holds no
// address.
TEST_F(CompanyTools, TheAddressesOfStocksWithoutOneAreLookedUpOnTheirDetailPages)
{
    const std::string pages = "/CGI/databank/k_syousai.cgi?s_code=";
    server.page(pages + "130200", platform::cp932FromUtf8("<tr>\r\n<td>ＵＲＬ</td><td><a>http://www.a.co.jp/ </a>"));
    server.failfirst(pages + "130300", 3);
    server.page(pages + "130400", platform::cp932FromUtf8("<td>-</td>"));
    click("system_maintenance(2)", {"Command27"}, [&] {
        settings::companydata_host = server.host();
        testing::writeBytes(fs::path(settings::systemfolder) / "urlなし企業.txt",
                            platform::cp932FromUtf8(lines({"1302,銘柄2,", "9999,無い,", "1303,銘柄3,", "1304,銘柄4,"})));
        fs::create_directories(fs::path(settings::appfolder) / "html");
        // A line already in the result file has to survive, as the addresses found are added
        // behind it.
        testing::writeBytes(fs::path(settings::appfolder) / "html/企業url.txt", "1001,idx,http://idx.jp/\r\n");
    });
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(fs::path(settings::appfolder) / "html/企業url.txt")),
              lines({"1001,idx,http://idx.jp/", "1302,銘柄2,http://www.a.co.jp/"}));
    const std::vector<std::string> shown = messagetexts();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0], "銘柄コード：9999が見つかりません。");
    EXPECT_TRUE(shown[1].starts_with("次のページを読めませんでした。\r\n" + server.host() + pages + "130300："))
        << shown[1];
}

// The class has to match exactly, so the cell of 1304 with "sm-1_4" is passed over, and the
// heading コード is no code. Code 1302 on the last line has no line after it and gets an empty name.
// The order of the page is kept.
TEST(ConstituentLines, TheCodeCellAndTheNameOnTheLineAfterIt)
{
    const std::string page = "<div class=\"col-xs-3 col-sm-1_5\">コード</div>\n<div>銘柄名</div>\n"
                             "<div class=\"col-xs-3 col-sm-1_5\">1303</div>\n"
                             "<div class=\"col-xs-9 col-sm-2_5\"><a href=\"/x\">B,\"工業\"</a></div>\n"
                             "<div class=\"col-xs-3 col-sm-1_4\">1304</div>\n<div><a>C</a></div>\n"
                             "<div class=\"col-xs-3 col-sm-1_5\">1302</div>";
    EXPECT_EQ(constituentlines(page), "1303,B工業\r\n1302,\r\n");
}

/// The constituent page: a code cell and the name on the line after it, for each stock.
std::string constituentpage(const std::vector<std::pair<std::string, std::string>>& stocks)
{
    // The heading cell has the same class as the code cells, so each page built here also checks
    // that it is skipped.
    std::string page = "<!DOCTYPE html>\n<div class=\"col-xs-3 col-sm-1_5\">コード</div>\n<div>銘柄名</div>\n";
    for (const auto& [code, name] : stocks) {
        page += "<div class=\"col-xs-3 col-sm-1_5\">" + code + "</div>\n<div class=\"col-xs-9 col-sm-2_5\"><a href=\"/c/" +
                code + "\">" + name + "</a></div>\n";
    }
    return page;
}

// Stock 1304 starts with 5 and is missing from the page, so it falls to 4; 1302 and 1303 are on it
// and get 5. The index 1001 also starts with 5 but has no line in the update file.
TEST_F(CompanyTools, TheConstituentsSetKind5AndAStockThatLeftGoesBackTo4)
{
    store.listing(1, 9, 5).listing(4, 1, 5);
    const std::string page = constituentpage({{"1303", "三番"}, {"1302", "二,番"}, {"9999", "無い"}});
    server.page("/nkave/index/component?idx=nk225", page);
    click("system_maintenance(2)", {"Command30"}, [&] { settings::indexpublisher_host = server.host(); });
    const fs::path yahoo = fs::path(settings::appfolder) / "yahoo";
    // The page is saved byte for byte as it was served. The two lists made from it are in code
    // page 932 and in code order, although the page names 1303 first. Code 9999 stays in the list
    // of the page but not in the update file.
    EXPECT_EQ(testing::readBytes(yahoo / "日経２２５採用銘柄.htm"), page);
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(yahoo / "日経２２５採用銘柄.csv")),
              lines({"1302,二番", "1303,三番", "9999,無い"}));
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(yahoo / "更新用日経２２５銘柄.txt")),
              lines({"T:更新用日経２２５銘柄", "D:" + platform::formatDate(platform::today()),
                     "1302,1,\"銘柄2\",\"会社2\",\"ｶｲｼｬ\",10,5,0", "1303,1,\"銘柄3\",\"会社3\",\"ｶｲｼｬ\",10,5,0",
                     "1304,1,\"銘柄4\",\"会社4\",\"ｶｲｼｬ\",10,4,0"}));
    EXPECT_TRUE(messagetexts().empty());
}

// The fetch fails before anything is built, so no update file may appear that would move stocks
// from 5 to 4 for want of a page.
TEST_F(CompanyTools, AConstituentPageThatCannotBeFetchedKeepsTheFiles)
{
    server.failfirst("/nkave/index/component?idx=nk225", 3);
    click("system_maintenance(2)", {"Command30"}, [&] { settings::indexpublisher_host = server.host(); });
    EXPECT_FALSE(fs::exists(fs::path(settings::appfolder) / "yahoo" / "更新用日経２２５銘柄.txt"));
    ASSERT_EQ(messagetexts().size(), 1U);
    EXPECT_TRUE(messagetexts()[0].starts_with("次のページを取得できませんでした。")) << messagetexts()[0];
}

}  // namespace
}  // namespace qarn::maintenance
