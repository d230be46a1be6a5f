#include "download/futures_lines.h"

#include <array>
#include <string>
#include <string_view>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "download/price_file.h"
#include "download/web_download_state.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

struct pseudostock {
    std::int32_t code;
    std::string_view name;
};
constexpr std::array<pseudostock, 5> futures = {{
    {1005, "日経先物ミニ"},
    {1006, "日経平均先物"},
    {1007, "TOPIX先物"},
    {1008, "TOPIX先ミニ"},
    {1009, "マザーズ先物"},
}};
constexpr std::array<pseudostock, 9> foreignstocks = {{
    {1051, "ダウ指数"},
    {1052, "ナスダック"},
    {1053, "Ｓ＆Ｐ５００"},
    {1054, "ＶＩＸ指数"},
    {1061, "アメリカドル"},
    {1062, "欧州ユーロ"},
    {1071, "ＣＭＥ日経先物Ｄ"},
    {1072, "ＣＭＥ日経先物Ｙ"},
    {1073, "ＣＭＥダウ先物"},
}};

/// The pseudo-stock as a download-list entry: listing code 1, sector 230.
downloadentry pseudoentry(const pseudostock& stock)
{
    return {std::to_string(stock.code), "1", "\"" + std::string(stock.name) + "\"", "230"};
}

bool nonzeronumber(const std::string& text)
{
    std::optional<double> value = platform::parseNumber(text);
    return value && *value != 0;
}

}  // namespace

void futuresbarappend(std::int32_t code)
{
    const pseudostock* future = nullptr;
    for (const pseudostock& candidate : futures) {
        future = candidate.code == code ? &candidate : future;
    }
    std::optional<std::string> bytes =
        platform::readFileBytes(settings::systemfolder + std::to_string(code) + "TodayData.txt");
    if (future == nullptr || !bytes) {
        return;
    }
    std::vector<std::string> lines = common::textlines(platform::utf8FromCp932Replacing(*bytes));
    common::TextParts parts = common::textsplit(lines.empty() ? std::string() : lines.front(), ",");
    std::optional<platform::DateTime> day = platform::parseDate(parts[1]);
    if (!day || platform::formatDateCompact(*day) != quotedate) {
        return;  // the futures feed did not record the run's day
    }
    for (int n = 2; n <= 6; ++n) {
        if (static_cast<int>(parts.size()) < n || !nonzeronumber(parts[n])) {
            return;
        }
    }
    yahoofileappend("YahooHtm.txt", priceline(pseudoentry(*future), parts[2], parts[3], parts[4], parts[5], parts[6]));
}

void foreignzerolinesappend()
{
    std::string lines;
    for (const pseudostock& stock : foreignstocks) {
        lines += priceline(pseudoentry(stock), "0", "0", "0", "0", "0");
    }
    yahoofileappend("YahooHtm.txt", lines);
}

}  // namespace qarn::download
