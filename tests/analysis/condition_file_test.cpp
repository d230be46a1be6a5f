/*
 * Checks the condition file, eight labelled lines in code page 932: the bytes written, the values
 * read back, the message for a bad line, and the refusal of fields that would not survive the
 * round trip. Label and value are parted by a full-width colon, so a value containing one makes
 * its line unreadable. The reading cases alter the lines of goodlines() and pass them through
 * readlines, which uses a real file in a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/condition_file.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

using testing::TempFolder;

class ConditionFileTest : public ::testing::Test {
protected:
    std::string folder() const { return folder_.path().string() + "/"; }
    std::string path() const { return (folder_ / "cond.txt").string(); }
    // Writes the lines (UTF-8, joined by CR LF) in code page 932 and reads them back.
    ConditionRead readlines(const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        testing::writeBytes(path(), platform::cp932FromUtf8(text));
        return conditionfileread(path());
    }
    // A complete valid file, from which a case spoils or drops lines. The location is the
    // temporary folder because a folder that does not exist is rejected, and the date is left
    // without its leading zero to show that reading adds it.
    std::vector<std::string> goodlines() const
    {
        return {"タイトル：出来高急増",      "分析結果格納場所：" + folder(),
                "分析日付：2024/5/10",        "分析上場市場：プライム銘柄",
                "分析項目：出来高(0) > 1",    "第二銘柄コード：1301",
                "個別分析銘柄ファイル：" + folder() + "codes.txt", "分析結果最新日情報：1"};
    }

    TempFolder folder_;
};

TEST_F(ConditionFileTest, WritesEightLinesInCodePage932)
{
    // The last three values leave the single stock empty and the flag at 0. The fields without a
    // value still get their labelled lines, so the count stays at eight.
    ConditionFields fields{"出来高急増", folder(), "2024/05/10", "プライム銘柄",
                           "出来高(0) > 出来高(-1) * 2 And 終値(0) > 終値(-1) ", "", "", false, 0};
    ASSERT_TRUE(conditionfilewrite(path(), fields));
    const std::string expected = "タイトル：出来高急増\r\n分析結果格納場所：" + folder() +
                                 "\r\n分析日付：2024/05/10\r\n分析上場市場：プライム銘柄\r\n"
                                 "分析項目：出来高(0) > 出来高(-1) * 2 And 終値(0) > 終値(-1) \r\n"
                                 "第二銘柄コード：\r\n個別分析銘柄コード：\r\n分析結果最新日情報：0\r\n";
    const std::string bytes = testing::readBytes(path());
    EXPECT_EQ(bytes, platform::cp932FromUtf8(expected));
    // タイトル and the full-width colon, as code page 932 spells them.
    EXPECT_EQ(bytes.substr(0, 10), "\x83\x5E\x83\x43\x83\x67\x83\x8B\x81\x46");

    fields.singleisfile = true;
    fields.single = "/x/codes.txt";
    fields.newestflag = 1;
    EXPECT_NE(conditionfilebytes(fields).find(platform::cp932FromUtf8("個別分析銘柄ファイル：/x/codes.txt\r\n分析結果最新日情報：1\r\n")),
              std::string::npos);
}

TEST_F(ConditionFileTest, ReadsWhatItWrote)
{
    const ConditionRead read = readlines(goodlines());
    EXPECT_EQ(read.fault, ConditionFault::None);
    EXPECT_EQ(read.lines, 8);
    EXPECT_EQ(read.fields.title, "出来高急増");
    EXPECT_EQ(read.fields.location, folder());
    // The file says 2024/5/10. The text field gets the padded form, and the same day is also
    // returned as a date value.
    EXPECT_EQ(read.fields.date, "2024/05/10");
    EXPECT_EQ(read.date, platform::dateSerial(2024, 5, 10));
    EXPECT_EQ(read.fields.market, "プライム銘柄");
    EXPECT_EQ(read.fields.formula, "出来高(0) > 1");
    EXPECT_EQ(read.fields.secondcode, "1301");
    EXPECT_TRUE(read.fields.singleisfile);
    EXPECT_EQ(read.fields.newestflag, 1);
}

TEST_F(ConditionFileTest, OlderMarketNamesReadAsTheCurrentOnes)
{
    // The first three pairs are renamed while reading; the last two are current names already and
    // must pass through unchanged.
    const std::pair<const char*, const char*> names[] = {
        {"東証一部銘柄", "プライム銘柄"}, {"東証二部銘柄", "スタンダード銘柄"}, {"東証以外銘柄", "グロース銘柄"},
        {"全銘柄", "全銘柄"}, {"日経２２５銘柄", "日経２２５銘柄"}};
    for (const auto& [old, current] : names) {
        auto lines = goodlines();
        lines[3] = std::string("分析上場市場：") + old;
        EXPECT_EQ(readlines(lines).fields.market, current);
    }
}

TEST_F(ConditionFileTest, AFiveLineFileLeavesTheRestEmpty)
{
    auto lines = goodlines();
    // Keeps the lines up to the formula. This is accepted, and the line count of 5 tells the
    // caller that the last three values were not in the file.
    lines.resize(5);
    const ConditionRead read = readlines(lines);
    EXPECT_EQ(read.fault, ConditionFault::None);
    EXPECT_EQ(read.lines, 5);
    EXPECT_EQ(read.fields.secondcode, "");
    EXPECT_EQ(read.fields.single, "");
    EXPECT_FALSE(read.fields.singleisfile);
}

TEST_F(ConditionFileTest, EachBadLineHasItsMessage)
{
    struct Case {
        int line;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {1, "タイトル：出来高：急増", "タイトルのフォーマットが違います"},
        {1, "題名：出来高急増", "タイトルのフォーマットが違います"},
        {2, "分析結果格納場所：", "分析結果格納場所のフォーマットが違います"},
        {2, "分析結果格納場所：result", "分析結果格納場所のフォーマットが違います"},
        {2, "分析結果格納場所：" + folder() + "missing/", "分析結果格納場所のフォーマットが違います"},
        {3, "分析日付：", "分析日付のフォーマットが違います"},
        {3, "分析日付：2024/13/40", "分析日付のフォーマットが違います"},
        {4, "分析上場市場：", "分析上場市場のフォーマットが違います"},
        {4, "分析上場市場：名証銘柄", "分析上場市場のフォーマットが違います"},
        {5, "分析項目：a：b", "分析項目のフォーマットが違います"},
        {6, "第２銘柄コード：", "第二銘柄コードのフォーマットが違います"},
        {7, "個別銘柄：", "個別分析銘柄コードのフォーマットが違います"},
        {8, "分析結果最新日情報：x", "フォーマットが違います"},
        {8, "分析結果最新日情報：3", "フォーマットが違います"},
        {8, "最新日：1", "分析結果最新日情報のフォーマットが違います"},
        {9, "おまけ", "フォーマットが違います"},
    };
    for (const Case& c : cases) {
        auto lines = goodlines();
        if (c.line == 9) {
            lines.push_back(c.text);
        } else {
            lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        }
        const ConditionRead read = readlines(lines);
        EXPECT_NE(read.fault, ConditionFault::None) << c.text;
        // Reading stops at the first bad line, so the count of lines read is also the number of
        // the faulty one.
        EXPECT_EQ(read.lines, c.line) << c.text;
        EXPECT_EQ(conditionloadmessage(read), c.message) << c.text;
    }
    // A ninth line is accepted when it has the form of label, colon and value; the bare おまけ above
    // has no colon and fails.
    auto extra = goodlines();
    extra.push_back("備考：なし");
    EXPECT_EQ(readlines(extra).fault, ConditionFault::None);
}

TEST_F(ConditionFileTest, AResultLocationOfAnyDepthReads)
{
    const std::string deep = folder() + "a/b/c/d/e/f/g/h/i/j/";
    // The folders have to exist, or the location would be turned down for that and not for its
    // depth.
    std::filesystem::create_directories(deep);
    auto lines = goodlines();
    lines[1] = "分析結果格納場所：" + deep;
    EXPECT_EQ(readlines(lines).fields.location, deep);
    // hits.txt is never created: a location may name a new file as long as the folder around it
    // exists.
    lines[1] = "分析結果格納場所：" + deep + "hits.txt";
    EXPECT_EQ(readlines(lines).fault, ConditionFault::None);
}

TEST_F(ConditionFileTest, AMissingFileIsReported)
{
    const ConditionRead read = conditionfileread(folder() + "none.txt");
    EXPECT_EQ(read.fault, ConditionFault::Missing);
    EXPECT_EQ(conditionloadmessage(read), "フォーマットが違います");
    // An empty path counts as a missing file as well.
    EXPECT_EQ(conditionfileread("").fault, ConditionFault::Missing);
}

TEST_F(ConditionFileTest, RefusesToWriteWhatCouldNotBeReadBack)
{
    const ConditionFields good{"題", folder(), "2024/05/10", "全銘柄", "a", "", "", false, 0};
    // A false result means there is no objection, so this first shows that the starting fields
    // pass and that each refusal below comes from the one change made.
    EXPECT_FALSE(conditionfilerefusal(good));
    struct Case {
        ConditionFields fields;
        const char* message;
    };
    // Applies the change to a copy of good, so no case affects another.
    auto with = [&](auto change) {
        ConditionFields f = good;
        change(f);
        return f;
    };
    const Case cases[] = {
        {with([](auto& f) { f.title = "a：b"; }), "タイトルに「：」は使えません。"},
        {with([&](auto& f) { f.location = folder() + "x：y.txt"; }), "分析結果格納場所に「：」は使えません。"},
        {with([](auto& f) { f.formula = "a：b"; }), "分析項目に「：」は使えません。"},
        {with([](auto& f) { f.singleisfile = true; f.single = "a：b"; }), "個別分析銘柄ファイルに「：」は使えません。"},
        {with([](auto& f) { f.title = "😀"; }), "タイトルに使えない文字があります。"},
        {with([](auto& f) { f.location = ""; }), "分析結果格納場所を指定して下さい。"},
        {with([&](auto& f) { f.location = folder() + "missing/"; }), "分析結果格納場所のフォルダがありません。"},
        {with([](auto& f) { f.date = ""; }), "分析日付を指定して下さい。"},
        {with([](auto& f) { f.market = ""; }), "分析上場市場を選択して下さい。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(conditionfilerefusal(c.fields), c.message);
    }
    // A folder named without its closing "/" would be taken for the work list's name.
    std::string bare = folder();
    bare.pop_back();
    EXPECT_EQ(conditionfilerefusal(with([&](auto& f) { f.location = bare; })),
              "分析結果格納場所の「" + bare + "」はフォルダです。\r\nこのフォルダに格納するときは、最後に「/」を付けて下さい。");
    // The same folder followed by a file name passes, although no such file exists yet.
    EXPECT_FALSE(conditionfilerefusal(with([&](auto& f) { f.location = folder() + "work.txt"; })));
}

}  // namespace
}  // namespace qarn::analysis
