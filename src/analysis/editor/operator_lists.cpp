#include "analysis/editor/operator_lists.h"

#include <array>
#include <utility>

#include "platform/numbers.h"

namespace qarn::analysis {

namespace {

struct ListRow {
    std::string entry;
    std::string pending;
};

struct ListTable {
    std::size_t testedlength = 0;  // the leading bytes compared (all ASCII)
    std::vector<ListRow> rows;
    std::vector<std::string> entries;
};

ListTable maketable(std::size_t testedlength, std::vector<ListRow> rows)
{
    ListTable table{testedlength, std::move(rows), {}};
    for (const ListRow& row : table.rows) {
        table.entries.push_back(row.entry);
    }
    return table;
}

const ListTable& tableof(OperatorList list)
{
    static const std::array<ListTable, 5> tables = {
        maketable(1, {{"^  （べき乗）", "^ "},
                      {"*  （乗算）", "* "},
                      {"/  （除算）", "/ "},
                      {"\\  （整数の除算）", "\\ "},
                      {"Mod（除算の余り）", "Mod "},
                      {"+  （加算）", "+ "},
                      {"-  （減算）", "- "}}),
        maketable(3, {{"And（かつ）", "And\r\n"}, {"Or （または）", "Or\r\n"}, {"Not（否定）", "Not\r\n"}}),
        maketable(2, {{"= （等しい）", "= "},
                      {"<>（等しくない）", "<> "},
                      {"< （小さい）", "< "},
                      {"<=（小さいか等しい）", "<= "},
                      {"> （大きい）", "> "},
                      {">=（大きいか等しい）", ">= "}}),
        maketable(1, {{"{（左カッコ）", "{ "}, {"}（右カッコ）", "} "}}),
        maketable(3, {{"Abs（絶対値）", "Ａｂｓ()? "},
                      {"Atn（アークタンジェント）", "Ａｔｎ()? "},
                      {"Cos（コサイン）", "Ｃｏｓ()? "},
                      {"Exp（指数関数）", "Ｅｘｐ()? "},
                      {"Fix（整数値）", "Ｆｉｘ()? "},
                      {"Int（整数値２）", "Ｉｎｔ()? "},
                      {"Log（自然対数）", "Ｌｏｇ()? "},
                      {"Sgn（符号）", "Ｓｇｎ()? "},
                      {"Sin（サイン）", "Ｓｉｎ()? "},
                      {"Sqr（平方根）", "Ｓｑｒ()? "},
                      {"Tan（タンジェント）", "Ｔａｎ()? "},
                      {"Max（最大値）", std::string(maxpending)},
                      {"Min（最小値）", std::string(minpending)}}),
    };
    return tables[static_cast<std::size_t>(list)];
}

}  // namespace

const std::vector<std::string>& operatorentries(OperatorList list) { return tableof(list).entries; }

std::string operatorpending(OperatorList list, std::string_view entry)
{
    const ListTable& table = tableof(list);
    if (entry.size() < table.testedlength) {
        return "";
    }
    for (const ListRow& row : table.rows) {
        if (entry.compare(0, table.testedlength, row.entry, 0, table.testedlength) == 0) {
            return row.pending;
        }
    }
    return "";
}

std::string functioncomplete(std::string_view pending, std::string_view bound)
{
    if (!needsbound(pending)) {
        return std::string(pending);
    }
    if (!platform::isNumeric(bound)) {
        return "";
    }
    // "Ｍａｘ()? " without its last three characters ")? " is "Ｍａｘ(".
    std::string text(pending.substr(0, pending.size() - 3));
    return text + std::string(bound) + ")? ";
}

std::string numberpending(std::string_view text)
{
    const auto number = platform::parseNumber(text);
    if (!number || !platform::toInt32(*number)) {
        return "";
    }
    return std::string(text) + " ";
}

}  // namespace qarn::analysis
