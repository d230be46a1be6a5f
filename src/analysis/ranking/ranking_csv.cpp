/*
 * Turns the ranking rows held in memory into a CSV. A typed answer becomes a rankcsvrequest,
 * rankcsvtext applies it row by row, and rankcsvfilewrite saves the result under the analysis date
 * of currentrankingheader. Rows come out in whatever order rankingrows has at that moment, so the
 * last sort decides the ranks. The text is built in UTF-8 and converted to code page 932 in one
 * step at the end.
 */
#include "analysis/ranking/ranking_csv.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_items.h"
#include "common/text_split.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

// Listing type 5 counts as lending too, so kind 4 takes types 4 and 5 while kind 5 takes only 5. A
// market outside 1 to 3 puts no market limit on kind 4: market 2 needs listing code 2, market 0
// accepts any code.
bool accepted(const rankcsvrequest& request, int listingcode, int listingtype)
{
    const bool lending = listingtype == 4 || listingtype == 5;
    switch (request.kind) {
    case 0: return true;
    case 1:
    case 2:
    case 3: return listingcode == request.kind;
    case 4: return lending && (request.market < 1 || request.market > 3 || listingcode == request.market);
    case 5: return listingtype == 5;
    default: return false;
    }
}

std::string headingline()
{
    std::string line = "銘柄コード,銘柄名,上場コード,上場種別コード";
    for (int k = 1; k <= 7; ++k) {
        line += "," + rankingitem(k).name;
    }
    return line + ",順位\r\n";
}

// The kind and market of the answer's first part, compared as typed.
void kindread(const std::string& text, rankcsvrequest& request)
{
    // Text that is not numeric leaves the request at kind 0, which writes all stocks.
    if (!platform::isNumeric(text)) {
        return;
    }
    // A number that neither form below matches stays at kind 4 with no market: "42" gives kind 4
    // and market 2, "7" gives kind 4 and market 0.
    request.kind = 4;
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '5') {
        request.kind = text[0] - '0';
    } else if (text.size() == 2 && text[0] == '4' && text[1] >= '0' && text[1] <= '3') {
        request.market = text[1] - '0';
    }
}

}  // namespace

std::string rankvaluetext(double value)
{
    if (value == std::trunc(value)) {
        return platform::formatNumber(value);
    }
    // Adding 5 to the thousandths and cutting the last digit rounds halves up: 1.236 becomes 1241,
    // then 124.1, cut to 124, then 1.24. The sign is put back afterwards, so negative halves move
    // away from zero as well.
    const double rounded = platform::fix((std::fabs(value) * 1000 + 5) * 0.1) * 0.01;
    return platform::formatNumber(value < 0 ? -rounded : rounded);
}

std::optional<rankcsvrequest> rankcsvanswer(const std::string& answer, int fallbackcount)
{
    if (answer.empty()) {
        return std::nullopt;
    }
    common::TextParts parts(100);
    const int count = common::textsplit(answer, ",", parts);
    rankcsvrequest request;
    kindread(parts[1], request);
    // Parts count from 1, and the second is read only when the split found one; a lone "1" takes
    // fallbackcount.
    const std::string counttext = count >= 2 ? parts[2] : std::string();
    const std::optional<double> number = platform::parseNumber(counttext);
    if (number) {
        // A count beyond the 16-bit range stops at its end.
        constexpr double low = std::numeric_limits<std::int16_t>::min();
        constexpr double high = std::numeric_limits<std::int16_t>::max();
        request.maxcount = *platform::toInt16(std::clamp(*number, low, high));
    } else {
        request.maxcount = fallbackcount;
    }
    return request;
}

std::string rankcsvpath(platform::DateTime date)
{
    return settings::appfolder + "rank/R" + platform::formatDateCompact(date) + ".csv";
}

std::optional<std::string> rankcsvtext(const rankcsvrequest& request)
{
    const int held = std::min<int>(rankingloadedcount(), static_cast<int>(rankingrows.size()));
    if (held <= 0) {
        return std::nullopt;
    }
    std::string text = headingline();
    int rank = 0;
    for (int i = 1; i <= held; ++i) {
        const rankingrecord& row = rankingrows[i];
        if (store::deletedcodecheck(row.code) != 0 || rank >= settings::rankmaxcsvcount) {
            continue;
        }
        // A code the master no longer holds has listing code and type 0.
        const int masterrow = store::stockmasterrow(row.code);
        const store::stockmasterrecord stock = masterrow != -999 ? store::stockmaster[masterrow] : store::stockmasterrecord{};
        // The filter runs before ++rank, so only accepted stocks use up a rank: under kind 1,
        // listing codes 1, 2, 1 give rank 1, no line and rank 2. Code and type 0 pass only kind 0.
        if (!accepted(request, stock.listingcode, stock.listingtype) || ++rank > request.maxcount) {
            continue;
        }
        text += std::to_string(row.code) + "," + store::shortname(row.name) + "," + std::to_string(stock.listingcode) +
                "," + std::to_string(stock.listingtype);
        for (int k = 1; k <= 7; ++k) {
            text += "," + rankvaluetext(row.values[static_cast<std::size_t>(k)]);
        }
        text += "," + std::to_string(rank) + "\r\n";
    }
    return platform::cp932FromUtf8Replacing(text);
}

void rankcsvfilewrite(const rankcsvrequest& request)
{
    const std::optional<std::string> text = rankcsvtext(request);
    if (!text) {
        return;
    }
    const std::string path = rankcsvpath(currentrankingheader.analysisdate);
    if (const platform::WriteResult written = platform::writeFileAtomically(path, *text); !written) {
        throw platform::FileError(written.reason());
    }
}

}  // namespace qarn::analysis
