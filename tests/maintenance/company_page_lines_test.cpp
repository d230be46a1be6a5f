// The reduction of a company page to text lines: texts between tags joined by a blank,
// lines ended by the break tags alone, at most three empty lines in a row, and the pages of
// the company search read from the line after their "株価サーチ：" line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/company_page_download.h"

namespace qarn::maintenance {
namespace {

using lines = std::vector<std::string>;

struct reductioncase {
    const char* name;
    int kind;
    std::string page;
    lines expected;
};

TEST(CompanyPageLines, TagsBreakLinesOnlyWhenNoTextStandsBeforeThem)
{
    const std::string marker = "<td>株価サーチ：7203</td></TR>";
    const reductioncase cases[] = {
        {"a row of a label and a value", 0, "<tr><td>売上高</td><td>1,234</td></TR>", {"売上高 1,234"}},
        {"a break tag right after text goes on", 0, "<td>本社<BR>東京</td></TR>", {"本社 東京"}},
        {"lower case and attributes do not break", 0, "<td>a</td></tr><td>b</td><TR class=x><td>c</td></TABLE>",
         {"a b c"}},
        {"blanks inside a text go", 0, "<td> 山田　太郎 </td><BR>", {"山田太郎"}},
        {"five empty rows give three empty lines", 0, "<td>a</td></TR></TR></TR></TR></TR></TR><td>b</td></DIV>",
         {"a", "", "", "", "b"}},
        {"text after the last break is left out", 0, "<td>a</td></TBODY><td>b</td>", {"a"}},
        {"the settlement database writes from the start", 0, "<td>x</td></TR>" + marker + "<td>y</td></TR>",
         {"x", "株価サーチ：7203", "y"}},
        {"the company search begins after its marker", 1, "<td>x</td></TR>" + marker + "<td>y</td></TR>", {"y"}},
        {"a company search page without the marker", 3, "<td>x</td></TR><td>y</td></TR>", {}},
        {"a part of more than one tag is passed over", 0, "<td>a<b<c</TR><td>d</td></TR>", {"d"}},
    };
    for (const reductioncase& c : cases) {
        EXPECT_EQ(companypagelines(c.page, c.kind), c.expected) << c.name;
    }
}

TEST(CompanyPageLines, TheCodeBoxNamesACodeOrTheListFile)
{
    EXPECT_EQ(companyentrycheck(""), "必要なデータが設定されていません");
    EXPECT_EQ(companyentrycheck("72O3"), "銘柄コードが設定されていません");
    EXPECT_EQ(companyentrycheck("*Accountfile"), "銘柄コードが設定されていません");
    EXPECT_EQ(companyentrycheck("7203"), std::nullopt);
    EXPECT_EQ(companyentrycheck("*accountfile"), std::nullopt);
}

}  // namespace
}  // namespace qarn::maintenance
