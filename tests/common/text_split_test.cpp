#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"

namespace qarn::common {
namespace {

std::vector<std::string> partsOf(const TextParts& parts, int count)
{
    std::vector<std::string> result;
    for (int i = 1; i <= count; ++i) {
        result.push_back(parts[i]);
    }
    return result;
}

using Parts = std::vector<std::string>;

struct SplitCase {
    const char* text;
    const char* separator;
    Parts expected;
};

using Splitter = int (*)(std::string_view, std::string_view, TextParts&);

void expectSplits(Splitter split, std::initializer_list<SplitCase> cases)
{
    for (const SplitCase& c : cases) {
        TextParts parts;
        int count = split(c.text, c.separator, parts);
        EXPECT_EQ(partsOf(parts, count), c.expected) << c.text << " at " << c.separator;
    }
}

const std::initializer_list<SplitCase> splitCases = {
    {"", ",", {""}},
    {"abc", ",", {"abc"}},
    {"a,,b", ",", {"a", "", "b"}},
    {",a,", ",", {"", "a", ""}},
    {"a,", ",", {"a", ""}},
    {"2026/12/17", "/", {"2026", "12", "17"}},
    {"株,ぽる,てむ", ",", {"株", "ぽる", "てむ"}},
    {"xabyabz", "ab", {"x", "by", "bz"}},
    {"aaa", "aa", {"", "", "a"}},  // overlapping occurrences both count
    {"売り残は売り残", "売り残", {"", "り残は", "り残"}},
    {"a,b", "", {"a,b"}}};

TEST(TextSplit, CutsAtEveryOccurrence) { expectSplits(textsplit, splitCases); }

TEST(TextSplit, OnePartIsThePartTheWholeCutGives)
{
    for (const SplitCase& c : splitCases) {
        const int count = static_cast<int>(c.expected.size());
        for (int n = -1; n <= count + 1; ++n) {
            const std::string expected = n >= 1 && n <= count ? c.expected[static_cast<std::size_t>(n - 1)] : "";
            EXPECT_EQ(textsplitpart(c.text, c.separator, n), expected) << c.text << " at " << c.separator << " part " << n;
        }
    }
}

TEST(TextSplit, LinePartsAreTheLinesCutThenEachLineSplit)
{
    using Lines = std::vector<std::vector<std::string_view>>;
    const auto walked = [](std::string_view bytes) {
        Lines lines;
        TextLineParts walk(bytes, ',');
        std::vector<std::string_view> parts;
        while (walk.next(parts)) {
            lines.push_back(parts);
        }
        return lines;
    };
    EXPECT_EQ(walked("a,b\r\nc\rd\n\n,"), (Lines{{"a", "b"}, {"c"}, {"d"}, {""}, {"", ""}}));
    for (const std::string_view bytes : {"", ",", "a", "a,,b\r\n", "\r\r\n\n\r", "x,y\n\r,z", "a\r\n\r\nb,\r"}) {
        Lines cut;
        std::vector<std::string_view> parts;
        for (const std::string_view line : textlineviews(bytes)) {
            textsplitviews(line, ",", parts);
            cut.push_back(parts);
        }
        EXPECT_EQ(walked(bytes), cut) << bytes;
    }
}

TEST(TextSplit, MultiMatchesTheSeparatorWhole)
{
    expectSplits(textsplitmulti, {{"xabyabz", "ab", {"x", "y", "z"}},
                                  {"aaa", "aa", {"", "a"}},
                                  {"1>=2>=", ">=", {"1", "2", ""}},
                                  {"週間の週間", "週間", {"", "の", ""}}});
}

TEST(TextSplit, NonEmptyKeepsOnlyFilledPiecesAndTheRest)
{
    expectSplits(textsplitnonempty, {{",a,,b,", ",", {"a", "b", ""}},
                                     {"a,b", ",", {"a", "b"}},
                                     {",,,", ",", {""}},
                                     {"", ",", {""}},
                                     {"<td><b>x", "<", {"td>", "b>x"}}});
}

TEST(TextSplit, RowsAboveTheCountKeepTheirText)
{
    TextParts parts;
    ASSERT_EQ(textsplit("1,2,3,4,5", ",", parts), 5);
    ASSERT_EQ(textsplit("a,b", ",", parts), 2);
    EXPECT_EQ(partsOf(parts, 5), (Parts{"a", "b", "3", "4", "5"}));
    EXPECT_EQ(parts.size(), 5u);
}

TEST(TextSplit, HasNoFixedCapacity)
{
    // Far more parts, and a count far above 32,767.
    std::string text(100000, ',');
    TextParts parts(3);
    EXPECT_EQ(textsplit(text, ",", parts), 100001);
    EXPECT_EQ(parts.size(), 100001u);
    EXPECT_EQ(textsplit(text, ",").size(), 100001u);
    EXPECT_EQ(charremove(text + "x", ","), "x");
    EXPECT_EQ(blankremove(std::string(40000, ' ') + "y"), "y");
}

TEST(TextTrim, RemovesBlanksBracesAndSeparators)
{
    EXPECT_EQ(blankremove(" Ａ　Ｂ C "), "ＡＢC");
    EXPECT_EQ(blankremove("a\tb"), "a\tb");
    EXPECT_EQ(charremove("a,b,c", ","), "abc");
    EXPECT_EQ(charremove("\"1,234\"", "\""), "1,234");
    EXPECT_EQ(charremovelong("1,234,567", ","), "1234567");
    EXPECT_EQ(bracesremove("{a}{b}"), "ab");
    EXPECT_EQ(bracesremove("{{x}"), "x");
}

TEST(TextTrim, CutsAtBlanks)
{
    struct Case { const char* text; const char* beforeBlank; const char* trimmedRight; };
    for (Case c : {Case{"AB CD", "AB", "AB CD"}, {" CD", "", " CD"}, {"CD", "CD", "CD"}, {"ab  ", "ab", "ab"},
                   {"   ", "", ""}, {"", "", ""}, {"ab　", "ab　", "ab　"}, {"株式 会社", "株式", "株式 会社"}}) {
        EXPECT_EQ(textbeforeblank(c.text), c.beforeBlank) << '"' << c.text << '"';
        EXPECT_EQ(blanktrimright(c.text), c.trimmedRight) << '"' << c.text << '"';
    }
}

TEST(TextTrim, CollapsesBlankRuns)
{
    EXPECT_EQ(blankcollapse("  a   b  "), "a b ");
    EXPECT_EQ(blankcollapse("　　a　　b"), "a　b");
    EXPECT_EQ(blankcollapse(""), "");
    EXPECT_EQ(blankcollapse(" "), "");
    EXPECT_EQ(blankcollapse("a  　　 b"), "a 　 b");  // each kind of blank collapses alone
}

TEST(TextTrim, TakesTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(textafterlast("C:\\data\\file.txt", "\\"), "file.txt");
    EXPECT_EQ(textafterlast("C:\\data\\", "\\"), "");
    EXPECT_EQ(textafterlast("file.txt", "\\"), "file.txt");
    EXPECT_EQ(textafterlast("/home/株/価格.csv", "/"), "価格.csv");
}

TEST(TextUnits, CountCharactersNotBytes)
{
    const std::string text = "Aｶ株ぽB";
    EXPECT_EQ(textlength(text), 5u);
    EXPECT_EQ(textlength(""), 0u);
    EXPECT_EQ(textleft(text, 3), "Aｶ株");
    EXPECT_EQ(textleft(text, 9), text);
    EXPECT_EQ(textright(text, 2), "ぽB");
    EXPECT_EQ(textright(text, 9), text);
    EXPECT_EQ(textmid(text, 3, 2), "株ぽ");
    EXPECT_EQ(textmid(text, 4), "ぽB");
    EXPECT_EQ(textmid(text, 6, 1), "");
    EXPECT_EQ(textmid(text, 0, 1), "A");
}

}  // namespace
}  // namespace qarn::common
