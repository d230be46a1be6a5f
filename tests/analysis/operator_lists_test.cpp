/*
 * Checks the texts that the formula editor's operator lists leave pending. An entry chosen from a
 * list gives its pending text, Max and Min then have a bound set into theirs, and a typed number
 * becomes a pending text of its own. Input that is not accepted gives an empty string at each of
 * these steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/editor/operator_lists.h"

namespace qarn::analysis {
namespace {

TEST(OperatorLists, EveryEntryGivesItsPendingText)
{
    const std::pair<OperatorList, std::vector<std::string>> expected[] = {
        {OperatorList::Arithmetic, {"^ ", "* ", "/ ", "\\ ", "Mod ", "+ ", "- "}},
        {OperatorList::Logic, {"And\r\n", "Or\r\n", "Not\r\n"}},
        {OperatorList::Relation, {"= ", "<> ", "< ", "<= ", "> ", ">= "}},
        {OperatorList::Bracket, {"{ ", "} "}},
        {OperatorList::Function,
         {"Ａｂｓ()? ", "Ａｔｎ()? ", "Ｃｏｓ()? ", "Ｅｘｐ()? ", "Ｆｉｘ()? ", "Ｉｎｔ()? ", "Ｌｏｇ()? ", "Ｓｇｎ()? ",
          "Ｓｉｎ()? ", "Ｓｑｒ()? ", "Ｔａｎ()? ", "Ｍａｘ()? ", "Ｍｉｎ()? "}},
    };
    for (const auto& [list, pendings] : expected) {
        const auto& entries = operatorentries(list);
        ASSERT_EQ(entries.size(), pendings.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(operatorpending(list, entries[i]), pendings[i]) << entries[i];
        }
        // An empty or unknown entry gives no text, whichever list is asked.
        EXPECT_EQ(operatorpending(list, ""), "");
        EXPECT_EQ(operatorpending(list, "?"), "");
    }
    // An entry may carry a Japanese gloss after the operator, which its pending text "> " drops.
    EXPECT_EQ(operatorentries(OperatorList::Relation)[4], "> （大きい）");
}

TEST(OperatorLists, MaxAndMinTakeANumericBound)
{
    EXPECT_EQ(functioncomplete(maxpending, "100"), "Ｍａｘ(100)? ");
    EXPECT_EQ(functioncomplete(minpending, "-2.5"), "Ｍｉｎ(-2.5)? ");
    EXPECT_EQ(functioncomplete(maxpending, ""), "");
    EXPECT_EQ(functioncomplete(minpending, "abc"), "");
    // Abs takes no bound here, so its text comes back unchanged even though the bound is empty.
    EXPECT_EQ(functioncomplete("Ａｂｓ()? ", ""), "Ａｂｓ()? ");
    EXPECT_EQ(functioncomplete("", "5"), "");
}

TEST(OperatorLists, TheNumberFieldTakesWhatConvertsToA32BitInteger)
{
    // The range is tested at its upper edge: 2147483647 passes and one more is refused. A fraction
    // keeps its text, so 1.5 is not rounded.
    const std::pair<const char*, const char*> cases[] = {
        {"25", "25 "},          {"1.5", "1.5 "},          {"-7", "-7 "},
        {"2147483647", "2147483647 "}, {"2147483648", ""}, {"-2147483649", ""},
        {"", ""},               {"abc", ""},
    };
    for (const auto& [text, pending] : cases) {
        EXPECT_EQ(numberpending(text), pending) << text;
    }
}

}  // namespace
}  // namespace qarn::analysis
