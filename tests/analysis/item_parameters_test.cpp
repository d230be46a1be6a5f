/*
 * Checks the rules for an item's parameter fields without building a form. On leaving a field,
 * fieldcheck returns the text to keep: the entry, a converted number, or nothing. On confirming,
 * itemtext joins the fields into the text for the formula, or gives no value when one of them
 * cannot be used. Both work from an ItemEntry, which holds the name, a label and a rule for each
 * field, and optionally a shorter text to insert. The last test covers how an ItemTableScope swaps
 * the table that itemtable returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/editor/item_parameters.h"

namespace qarn::analysis {
namespace {

const ItemEntry movingaverage{"移動平均",
                              {{"移動平均日数", between(5, 500)}, {"何日前(前日のとき－１を指定）", atmost(0)}},
                              {}};
const ItemEntry minutetime{"分足時刻出来高",
                           {{"開始時刻", anyvalue()}, {"終了時刻", anyvalue()}, {"何日前", atmost(0)}},
                           {}};
// This entry and the next have the same label and rule and differ only in name. They show that
// dailyanalysisinterval9 is accepted or cleared by the item's name, which is why fieldcheck is
// given the name as well.
const ItemEntry minuteclose{"分足終値", {{"何分足前(前分足のとき－１を指定）", atmost(0)}}, {}};
const ItemEntry minutedate{"分足日付", {{"何分足前(前分足のとき－１を指定）", atmost(0)}}, {}};
const ItemEntry date{"日付", {}, {}};
// A bound taken from another field: the second value at most the first. Its text starts
// with a word of its own.
const ItemEntry span{"期間（開始と終了）", {{"開始", anyvalue()}, {"終了", atmostfield(1)}}, "期間"};

// Puts the text into field k, counted from 1, and returns what leaving that field keeps. The
// fields are taken by value, so the caller's array stays unchanged; the others matter where a
// bound refers to another field.
std::string check(const ItemEntry& entry, int k, const std::string& text, ParameterTexts fields = {})
{
    fields[static_cast<std::size_t>(k - 1)] = text;
    return fieldcheck(k, fields, entry.parmcount(), entry.name, &entry);
}

TEST(ItemParameters, LeavingAFieldKeepsConvertsOrClears)
{
    // Numbers are rounded to whole ones, halves going to the even neighbour: 2.5 gives 2, 3.5
    // gives 4 and -2.5 gives -2. The range is applied as well, so 2.5 is cleared where at most 0
    // is allowed. Named words and dates pass in the second field of 移動平均 but not in the first,
    // which needs 5 to 500.
    struct Case {
        const ItemEntry* entry;
        int field;
        const char* text;
        const char* kept;
    } cases[] = {
        {&movingaverage, 1, "25", "25"},
        {&movingaverage, 1, "4", ""},
        {&movingaverage, 1, "5.6", "6"},
        {&movingaverage, 1, "007", "7"},
        {&movingaverage, 1, "+30", "30"},
        {&movingaverage, 2, "0", "0"},
        {&movingaverage, 2, "2.5", ""},
        {&movingaverage, 2, "-2.5", "-2"},
        {&movingaverage, 2, "-3.5", "-4"},
        {&movingaverage, 2, "1", ""},
        {&movingaverage, 2, "", ""},
        {&movingaverage, 2, "abc", ""},
        {&movingaverage, 2, "-40000", ""},  // beyond 16 bits: no number
        {&movingaverage, 1, "analysisdate1", ""},
        {&movingaverage, 2, "analysisdate1", "analysisdate1"},
        {&movingaverage, 2, "wsimulationsell3", "wsimulationsell3"},
        {&movingaverage, 2, "analysisdate8", ""},
        {&movingaverage, 2, "tcurrentday-1", "tcurrentday-1"},
        {&movingaverage, 2, "dailyanalysistime10", "dailyanalysistime10"},
        {&movingaverage, 2, "dailyanalysisinterval8", "dailyanalysisinterval8"},
        {&movingaverage, 2, "dailyanalysisinterval9", ""},
        {&minuteclose, 1, "dailyanalysisinterval9", "dailyanalysisinterval9"},
        {&minutedate, 1, "dailyanalysisinterval9", ""},
        {&minutetime, 1, "09:30", "09:30"},
        {&minutetime, 2, "2024/05/10", "2024/05/10"},
        {&movingaverage, 2, "2024/05/10", "2024/05/10"},  // a date counts as 0
        {&movingaverage, 1, "09:30", ""},                 // 0 is not in 5 to 500
        {&span, 1, "2.5", "2"},
        {&span, 1, "3.5", "4"},
        {&span, 2, "3", "3"},
        {&span, 2, "7", ""},
    };
    for (const Case& c : cases) {
        // The first field holds 5 unless the case itself overwrites it, so the second field of the
        // span keeps 3 and loses 7.
        ParameterTexts fields{"5", "", "", ""};
        EXPECT_EQ(check(*c.entry, c.field, c.text, fields), c.kept) << c.entry->name << " " << c.field << " " << c.text;
    }
}

TEST(ItemParameters, AFieldOfNoItemOrBeyondTheItemIsCleared)
{
    ParameterTexts fields{"25", "", "", ""};
    // Without an entry there is no rule to test against, so even a plain 25 is cleared. The same
    // goes for field 3 of an item with two fields.
    EXPECT_EQ(fieldcheck(1, fields, 2, "", nullptr), "");
    fields[2] = "3";
    EXPECT_EQ(fieldcheck(3, fields, 2, movingaverage.name, &movingaverage), "");
}

TEST(ItemParameters, ConfirmBuildsTheItemTextOrTakesTheErrorPath)
{
    // No value stands for the error path: an empty field, a number beyond 16 bits such as 40000,
    // or a word where a number is needed. The word dailyanalysisinterval9 is accepted here for
    // 移動平均, although leaving the field clears it. Every built text ends in a blank, and an item
    // without fields gets no brackets.
    struct Case {
        const ItemEntry* entry;
        ParameterTexts fields;
        std::optional<std::string> text;
    } cases[] = {
        {&movingaverage, {"25", "0", "", ""}, "移動平均(25,0) "},
        {&movingaverage, {"25", "analysisdate1", "", ""}, "移動平均(25,analysisdate1) "},
        {&movingaverage, {"25", "tcurrentday-1", "", ""}, "移動平均(25,tcurrentday-1) "},
        {&movingaverage, {"25", "dailyanalysisinterval9", "", ""}, "移動平均(25,dailyanalysisinterval9) "},
        {&movingaverage, {"25", "", "", ""}, std::nullopt},
        {&movingaverage, {"", "0", "", ""}, std::nullopt},
        {&movingaverage, {"40000", "0", "", ""}, std::nullopt},
        {&movingaverage, {"analysisdate1", "0", "", ""}, std::nullopt},
        {&minutetime, {"09:00", "10:30", "0", ""}, "分足時刻出来高(09:00,10:30,0) "},
        {&date, {"", "", "", ""}, "日付 "},
        {&span, {"5", "1", "", ""}, "期間(5,1) "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemtext(c.entry->name, c.entry, c.entry->parmcount(), c.fields), c.text) << c.entry->name;
    }
    // An unknown item gives an empty text, which is different from the error path's missing value.
    EXPECT_EQ(itemtext("未知の項目", nullptr, 1, {"1", "", "", ""}), "");
}

TEST(ItemParameters, NamedWordsAreExactAndCaseSensitive)
{
    int count = 0;
    // Each word exists plain and with a leading w or m. The match covers the whole text, so a
    // trailing blank or a capital letter is enough to fail it.
    for (const char* lead : {"", "w", "m"}) {
        for (const char* word : {"simulationbuy1", "simulationsell3", "analysisdate7"}) {
            EXPECT_TRUE(isnamedword(std::string(lead) + word));
            ++count;
        }
    }
    EXPECT_EQ(count, 9);
    EXPECT_FALSE(isnamedword("Analysisdate1"));
    EXPECT_FALSE(isnamedword("analysisdate1 "));
    // A leading word needs something after it; the word alone is not accepted.
    EXPECT_FALSE(hasleadingword("dailyanalysistime"));
    EXPECT_TRUE(hasleadingword("buyselltime+1"));
}

TEST(ItemParameters, TheInstalledTableIsUsedUntilItsScopeEnds)
{
    // A table with a single item, so a lookup of 終値 tells whether this table or the usual one is
    // in use. It is declared outside the inner block because the scope must end before the table
    // does.
    class OneItem : public ItemTable {
    public:
        std::vector<std::string> itemlist(std::optional<int>) const override { return {"日付"}; }
        const ItemEntry* item(std::string_view name) const override { return name == "日付" ? &date : nullptr; }
    } table;
    EXPECT_EQ(itemtable().itemlist(std::nullopt).size(), 532u);
    {
        ItemTableScope scope(table);
        EXPECT_EQ(itemtable().item("日付"), &date);
        EXPECT_EQ(itemtable().item("終値"), nullptr);
    }
    EXPECT_NE(itemtable().item("終値"), nullptr);
}

}  // namespace
}  // namespace qarn::analysis
