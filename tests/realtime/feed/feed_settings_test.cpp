/*
 * Checks how typed settings are turned into values, how the file count questions are worded and
 * how the full-day folder is validated. The parsers return an empty optional for refused input,
 * while the folder check edits its argument in place and may report through the notifier.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/notifier.h"
#include "realtime/feed/feed_settings.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

TEST(FeedSettings, TypedNumbersAndAnswersChangeOnlyWhatTheyMayChange)
{
    // Numbers below 1 are raised to 1, but text that is no number, or 70000, which exceeds a
    // 16-bit integer, gives no value.
    const struct {
        const char* text;
        std::optional<std::int16_t> number;
    } computers[] = {{"3", 3}, {"0", 1}, {"-5", 1}, {"abc", std::nullopt}, {"70000", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : computers) {
        EXPECT_EQ(computernumberof(c.text), c.number) << c.text;
    }
    // Accepted days run from 2 up to the number of minute files, and never beyond 9999. 2.6 is
    // rounded to 3 first, which still fits 3 files.
    const struct {
        const char* answer;
        int minutefiles;
        std::optional<std::int16_t> days;
    } days[] = {{"2", 3, 2},  {"10", 3, std::nullopt}, {"1", 3, std::nullopt}, {"2.6", 3, 3},
                {"x", 3, std::nullopt}, {"9999", 9999, 9999}, {"10000", 10000, std::nullopt}};
    for (const auto& c : days) {
        EXPECT_EQ(minutedaysof(c.answer, c.minutefiles), c.days) << c.answer;
    }
    using symbols = std::array<std::string, 3>;
    EXPECT_EQ(terminalsymbolsof("A_,B_,C"), (symbols{"A_", "B_", "C"}));
    EXPECT_EQ(terminalsymbolsof("A_,B_,C,D"), (symbols{"A_", "B_", "C"}));
    for (const char* refused : {"", "A_,B_", "A_,,C", ",B_,C"}) {
        EXPECT_EQ(terminalsymbolsof(refused), std::nullopt) << refused;
    }
}

TEST(FeedSettings, TheCountQuestionsGiveTheSizesInFull)
{
    // The size covers the new count, not the increase: 9999 files at 24 MB each make 239976.
    EXPECT_EQ(minutefilecountquestion(3, 9999),
              "分足ファイル数を3から9999に変更しますか？\r\n\r\n注１）　分足ファイルを作成するためには約239976ＭＢ必要に"
              "なります。\r\n注２）　分足ファイル数を変更後は株ぽるてむを再起動してください。\r\n");
    EXPECT_NE(fulldayfilecountquestion(-1, 10).find("-1から10に変更しますか？"), std::string::npos);
    EXPECT_NE(fulldayfilecountquestion(-1, 10).find("約3.3ＧＢ"), std::string::npos);
}

TEST(FeedSettings, TheFullDayFolderMustBeAnExistingFolder)
{
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    testing::TempFolder temp;
    // Too short a path is emptied and refused silently, whereas the longer missing one below also
    // shows a message.
    std::string shortfolder = "/ab";
    EXPECT_FALSE(fulldayfoldercheck(shortfolder));
    EXPECT_EQ(shortfolder, "");
    std::string existing = temp.path().string() + "/";  // tested without its separator
    EXPECT_TRUE(fulldayfoldercheck(existing));
    EXPECT_EQ(existing, temp.path().string() + "/");
    EXPECT_TRUE(notifier.shown().empty());
    std::string missing = (temp.path() / "none").string();
    EXPECT_FALSE(fulldayfoldercheck(missing));
    EXPECT_EQ(missing, "");
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].text, "指定したディレクトリが見つかりません。");
}

}  // namespace
}  // namespace qarn::realtime
