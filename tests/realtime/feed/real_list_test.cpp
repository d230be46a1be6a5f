/*
 * Checks how a stock list file becomes rows of the quote board: which share of the accepted codes
 * a computer keeps, which lines are reported or skipped, and what filled and unfilled board rows
 * show. The list tests write a file through the fixture, load it, then read the shared globals
 * quoterowcount, quoterows and quoteboard and the texts gathered by the notifier. The settings are
 * globals too, so they have to be set before the load or the painting that reads them. The last
 * two tests leave the list aside and cover the heading colours and the timed wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "platform/record_file.h"
#include "store/minute_files.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;

class RealListTest : public testing::BoardFixture {
protected:
    /// Stocks 2000 .. 2000 + count - 1 in the master and, in that order, in the list.
    void codes(int count)
    {
        std::vector<std::int32_t> all;
        for (int i = 0; i < count; ++i) {
            all.push_back(2000 + i);
        }
        master(all);
        listcodes = all;
    }
    /// The day summary of the newest day records `rows` rows for computer No.1.
    void recorded(std::int16_t rows)
    {
        // computerrows is indexed by the computer number itself, so slot 1 belongs to computer
        // No.1.
        store::minutesummaryheader header;
        header.computerrows[1] = rows;
        platform::RecordFile out(store::minutefilepath(settings::minutefolder, 3, ".adm"),
                                 store::minutesummaryrecordlength, platform::FileAccess::write);
        out.write(1, store::encodeminutesummaryheader(header));
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : notifier.shown()) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    std::vector<std::int32_t> listcodes;
};

// A computer's share starts after the shares of the computers before it. No.2 skips the row count
// recorded for No.1, or a full 300 when that count is 0; No.3 skips 600 here, which leaves 610 -
// 600 = 10 codes.
TEST_F(RealListTest, EachComputerKeepsItsShareOfTheList)
{
    codes(610);
    const struct {
        const char* name;
        std::int16_t computer;
        std::int16_t mode;
        std::int16_t recordedrows;  // for computer No.1 in the newest day summary
        int first;                  // the first code kept, 2000 + accepted number - 1
        int count;
    } cases[] = {
        {"computer No.1 keeps the first 300", 1, 0, 0, 1, 300},
        {"No.2 after the rows No.1 recorded", 2, 0, 120, 121, 300},
        {"No.2 after 300 rows when none are recorded", 2, 0, 0, 301, 300},
        {"No.3 after two shares of 300", 3, 0, 0, 601, 10},
        {"select mode 1 takes the top like No.1", 2, 1, 120, 1, 300},
    };
    for (const auto& c : cases) {
        settings::realtimesettings.RealComputerNumber = c.computer;
        settings::realtimesettings.RealFileSelectMode = c.mode;
        recorded(c.recordedrows);
        loadcodes(listcodes);
        // Stops the test on a wrong count, because the count is used as an index into quoterows
        // two lines further on.
        ASSERT_EQ(quoterowcount, c.count) << c.name;
        // quoterows counts from 1 and first is a position counted from 1. With first 121 and count
        // 300 the kept codes run from 2120 to 2000 + 121 + 300 - 2 = 2419.
        EXPECT_EQ(quoterows[1].rowcode, std::to_string(2000 + c.first - 1)) << c.name;
        EXPECT_EQ(quoterows[c.count].rowcode, std::to_string(2000 + c.first + c.count - 2)) << c.name;
        EXPECT_TRUE(notifier.shown().empty()) << c.name;
    }
}

TEST_F(RealListTest, BadDeletedAndRepeatedCodesAreReportedAndSkipped)
{
    // The fifth value of an entry is the listing type, and the sixth, -1 for 9984, marks a deleted
    // stock. Entries that leave them out take the defaults.
    testing::stockmasterset({{1301, 1, 10, "極洋"}, {7203, 2, 10, "トヨタ 自動車", 5}, {9984, 1, 10, "ソフトバンク", 0, -1},
                    {9999, 3, 10, "ずっと長い名前の会社です", 4}});
    settings::realtimesettings.RealComputerNumber = 2;
    recorded(1);  // computer No.1 records one row: this computer's share starts at the second code
    // Accepted codes are 1301, 7203 and 9999; the first falls to computer No.1, so two rows remain
    // here. The heading, the five-digit 72031, the line with a leading space and the empty line
    // are passed over without a message, while 1234 and 12.5 count as codes that the master does
    // not hold.
    load({"銘柄リスト", "1301", "7203,トヨタ", "72031", " 7203", "1234", "9984", "1301,again", "12.5", "9999", ""});
    // The messages come in the order of the lines that caused them.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "不当な銘柄コードがあります。\r\n銘柄コード（1234）の銘柄を除いて株価取得します。",
                              "削除銘柄コードがあります。\r\n銘柄コード（9984）の銘柄を除いて株価取得します。",
                              "同じ銘柄コード（1301）があります。",  // its first line was computer No.1's
                              "不当な銘柄コードがあります。\r\n銘柄コード（12.5）の銘柄を除いて株価取得します。"}));
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ");
    EXPECT_EQ(notifier.shown()[0].icon, platform::MessageIcon::Warning);
    ASSERT_EQ(quoterowcount, 2);
    const quoterow& toyota = quoterows[1];
    EXPECT_EQ(toyota.rowcode, "7203");
    EXPECT_EQ(toyota.rowsymbol, "7203.T");
    // The name is cut at its first space and stored with quotation marks around it; the board
    // shows it without them.
    EXPECT_EQ(toyota.rowname, "\"トヨタ\"");
    EXPECT_EQ(toyota.rowlisting, "2");
    EXPECT_EQ(toyota.rowlistingtype, "5");
    EXPECT_EQ(toyota.rowslot, 3);
    EXPECT_EQ(toyota.rowunit, 1000);  // no financial record
    // A name without a space is cut to eight characters.
    EXPECT_EQ(quoterows[2].rowname, "\"ずっと長い名前の\"");

    // The board: codes by listing, names by listing type, the rest placeholders.
    settings::mnutousyou2_color = 22;
    settings::mnutentou_color = 33;
    settings::mnunk225_color = 55;
    settings::mnutaisyaku_color = 44;
    settings::chartbase_color = 7;
    settings::chartup_color = 8;
    // Painting reads the colour settings, so they are set first. Each has a different number, so a
    // colour taken from the wrong setting shows up.
    quoteboardfill();
    // Board rows count from 0 and quoterows from 1: board(0) shows quoterows[1]. Listing 2 gives
    // the code colour 22, and listing type 5 gives the name and the last price 55.
    EXPECT_EQ(board(0)[cellcode].text(), "7203");
    EXPECT_EQ(board(0)[cellcode].foreground(), 22);
    EXPECT_EQ(board(0)[cellcode].background(), 7);
    EXPECT_EQ(board(0)[cellname].text(), "トヨタ");
    EXPECT_EQ(board(0)[cellname].foreground(), 55);
    EXPECT_EQ(board(0)[celllast].foreground(), 55);
    EXPECT_EQ(board(1)[cellcode].foreground(), 33);
    EXPECT_EQ(board(1)[cellname].foreground(), 44);
    // Two rows are filled, so the placeholders begin at board row 2 and run through row 299.
    EXPECT_EQ(board(2)[cellcode].text(), "コード");
    EXPECT_EQ(board(2)[cellname].text(), "銘柄名");
    EXPECT_EQ(board(2)[cellhigh].foreground(), 8);
    EXPECT_EQ(board(299)[cellcode].text(), "コード");
}

TEST_F(RealListTest, AListWithoutAKeptRowSaysWhy)
{
    master({1301});
    const struct {
        const char* name;
        std::vector<std::string> lines;
        bool write;
        std::vector<std::string> said;
    } cases[] = {
        {"only an unknown code", {"1234"}, true,
         {"不当な銘柄コードがあります。\r\n銘柄コード（1234）の銘柄を除いて株価取得します。",
          "リアルタイム株価データ取得銘柄ファイルの中に銘柄コードが見つかりません。"}},
        {"no code line", {"見出し", "13011"}, true, {"リアルタイム株価データ取得銘柄ファイルの中に銘柄コードが見つかりません。"}},
        {"no file", {}, false, {"リアルタイム株価データ取得銘柄ファイルがありません。"}},
    };
    for (const auto& c : cases) {
        // A good list is loaded first, so that the zero count and the placeholder checked below
        // prove that a failed load empties a filled board.
        loadcodes({1301});
        ASSERT_EQ(quoterowcount, 1);
        notifier = {};
        // Removes the file of the load above; otherwise the case without a file would find the old
        // list.
        std::filesystem::remove(listpath);
        if (c.write) {
            load(c.lines);
        } else {
            reallistload(listpath.string());
        }
        EXPECT_EQ(quoterowcount, 0) << c.name;
        EXPECT_EQ(messages(), c.said) << c.name;
        EXPECT_EQ(board(0)[cellcode].text(), "コード") << c.name;
    }
    // An empty path is answered with the same message as a file that does not exist.
    notifier = {};
    reallistload("");
    EXPECT_EQ(messages(), (std::vector<std::string>{"リアルタイム株価データ取得銘柄ファイルがありません。"}));
}

TEST_F(RealListTest, HeaderRowsTakeTheBoardColours)
{
    settings::chartbase_color = 3;
    settings::chartchar_color = 4;
    boardtitlecolors();
    for (int row : {0, 42}) {
        for (const quotecell& cell : quoteboard.header(row)) {
            EXPECT_EQ(cell.background(), 3);
            EXPECT_EQ(cell.foreground(), 4);
        }
    }
    EXPECT_EQ(quoteboard.header(42)[titlelast].text(), "現在値");
    // Header rows are numbered 0 to 42, and the next number throws instead of giving a cell.
    EXPECT_THROW(quoteboard.header(43), std::out_of_range);
}

// The wait yields at least once, even for zero seconds. It also ends when the date changes: from
// 23:59:59 one step of a second reaches midnight, so a wait of five seconds stops after one yield.
TEST_F(RealListTest, WaitSecondsLetsEventsRunUntilTheClockMovesOnOrPassesMidnight)
{
    const struct {
        const char* name;
        platform::DateTime start;
        float seconds;
        int yields;
    } cases[] = {
        {"five seconds", dateSerial(2026, 12, 17) + timeSerial(10, 0, 0), 5, 5},
        {"midnight ends the wait", dateSerial(2026, 12, 17) + timeSerial(23, 59, 59), 5, 1},
        {"nothing to wait", dateSerial(2026, 12, 17) + timeSerial(10, 0, 0), 0, 1},
    };
    for (const auto& c : cases) {
        clock.set(c.start);
        int yields = 0;
        // The test clock moves on only in this callback, so the wait could not end without
        // yielding. It is set anew for each case because it refers to that case's own counter.
        notifier.onyield = [&] {
            ++yields;
            clock.set(platform::now() + timeSerial(0, 0, 1));
        };
        waitseconds(c.seconds);
        EXPECT_EQ(yields, c.yields) << c.name;
    }
}

}  // namespace
}  // namespace qarn::realtime
