#pragma once
// Delayed-quote pages for the tests of the quote parsers and the intraday polling, built
// line by line in the two layouts the parsers read:
// - label layout: a line of more than 100 cells naming the stock's page code, then one line
//   per label (取引値 with the time and the last price, 出来高, 始値, 高値, 安値);
// - table layout: a quote row of more than 100 cells with the values at fixed positions,
//   or a heading naming the stock followed by two rows of cells, one cell a line.
// A value left empty leaves its label (or cell) out.

#include <string>
#include <vector>

namespace qarn::testing {

struct QuoteFixture {
    std::string code;  // the text the page shows: a stock code or an index's page code
    std::string time = "15:00";
    std::string last = "1,234";
    std::string volume = "1,500";
    std::string open = "1,200";
    std::string high = "1,250";
    std::string low = "1,190";
};

inline std::string joinpieces(const std::vector<std::string>& pieces)
{
    std::string line;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        line += (i == 0 ? "" : ">") + pieces[i];
    }
    return line;
}

/// The line of 100 cells and more that names the code among them.
inline std::string labelcodeline(const std::string& code, const std::string& before = "")
{
    std::vector<std::string> pieces(99, "<td");
    pieces.push_back(before + "<b");
    pieces.push_back(code + "</b");
    pieces.push_back("");
    return joinpieces(pieces) + "\n";
}

/// The label lines of a stock's block, 安値 last.
inline std::string labellines(const QuoteFixture& q)
{
    std::string lines;
    if (!q.time.empty() || !q.last.empty()) {
        lines += "<td>取引値</td>" + q.time + "</td>" + q.last + "</td>\n";
    }
    const std::pair<const char*, const std::string*> labels[] = {
        {"出来高", &q.volume}, {"始値", &q.open}, {"高値", &q.high}, {"安値", &q.low}};
    for (const auto& [label, value] : labels) {
        if (!value->empty()) {
            lines += std::string("<td>") + label + "</td>" + *value + "</td>\n";
        }
    }
    return lines;
}

inline std::string labelblock(const QuoteFixture& q) { return labelcodeline(q.code) + labellines(q); }

/// A label-layout page of the blocks, lines ended by the given line end.
inline std::string labelpage(const std::vector<QuoteFixture>& quotes, const std::string& lineend = "\n")
{
    std::string page = "<html>\n<body>\n";
    for (const QuoteFixture& q : quotes) {
        page += labelblock(q);
    }
    page += "</body>\n</html>\n";
    std::string ended;
    for (char c : page) {
        ended += c == '\n' ? lineend : std::string(1, c);
    }
    return ended;
}

/// A table-layout quote row: the symbol ("1301.t") in cell 8, the values at the positions
/// of the narrow (wide = false) or the wide form, and a <font> cell when font is set.
inline std::string tablequoterow(const std::string& symbol, const QuoteFixture& q, bool wide = false, bool font = false)
{
    std::vector<std::string> pieces(110, "<td");
    pieces[0] = "<tr align=center";
    std::size_t s = wide ? 2 : 0;
    std::size_t f = font ? 2 : 0;
    pieces[25] = wide ? "<td nowrap" : "<td  nowrap  colspan=2";
    pieces[7] = symbol + "</a";
    pieces[27 + s] = q.time + "</td";
    pieces[28 + s] = q.last + "</td";
    if (font) {
        pieces[32 + s] = "<font color=red";
    }
    pieces[38 + s + f] = q.volume + "</td";
    pieces[79 + s + f] = q.open + "</td";
    pieces[82 + s + f] = q.high + "</td";
    pieces[85 + s + f] = q.low + "</td";
    return joinpieces(pieces) + "\n";
}

/// The heading that names a stock on a table page: "(東証:<symbol>)" in its fifth cell.
inline std::string tableheading(const std::string& symbol)
{
    return joinpieces({"<tr align=center", "<td", "<b", "<a", "会社(東証:" + symbol + ")</b", "</td", ""}) + "\n";
}

/// The two rows of cells, one cell a line: time and last in cell 3 and the volume in cell 10
/// of row 1; open, high and low in cells 3, 6 and 9 of row 2.
inline std::string tablecellrows(const QuoteFixture& q)
{
    std::string rows = "<tr align=center valign=center>\n";
    for (int cell = 1; cell <= 10; ++cell) {
        rows += cell == 3 ? q.time + "</td>" + q.last + "</td>\n" : cell == 10 ? q.volume + "</td>\n" : "<td>-</td>\n";
    }
    rows += "<tr align=center valign=center>\n";
    for (int cell = 1; cell <= 9; ++cell) {
        rows += (cell == 3 ? q.open : cell == 6 ? q.high : cell == 9 ? q.low : "<td>-") + "</td>\n";
    }
    return rows;
}

}  // namespace qarn::testing
