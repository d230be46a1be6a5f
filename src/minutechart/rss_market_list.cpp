/*
 * Reads the user's market list into a global vector that is replaced as a whole on each load. Each
 * line is converted to UTF-8, split at commas and kept only if it yields a stock code; the others
 * drop out without a message.
 */
#include "minutechart/rss_market_list.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::minutechart {

std::vector<rssmarketentry> rssmarketlist;

namespace {

/// The entry of a line (UTF-8) that qualifies.
std::optional<rssmarketentry> entryof(const std::string& line)
{
    const common::TextParts fields = common::textsplit(line, ",");
    // Fields count from 1, so three must exist before fields[3] is read below.
    if (fields.size() < 3 || common::textlength(fields[1]) != 4) {
        return std::nullopt;
    }
    const std::optional<double> number = platform::parseNumber(fields[1]);
    const std::optional<std::int32_t> code = number ? platform::toInt32(*number) : std::nullopt;
    if (!code) {
        return std::nullopt;
    }
    std::string market = common::textleft(fields[3], 2);
    // Pads a short mark to two characters: "o" becomes "o " and an empty field two blanks.
    market.append(2 - common::textlength(market), ' ');
    return rssmarketentry{*code, market};
}

}  // namespace

void rssmarketlistload()
{
    // Cleared before the file is read, so a failed load leaves no entries from the previous one.
    rssmarketlist.clear();
    const std::filesystem::path path = settings::systemfolder + rssmarketfilename;
    std::vector<std::string> lines;
    try {
        lines = common::textfilelines(path);
    } catch (const std::system_error&) {
        return;  // no list: every stock keeps the default market
    }
    for (const std::string& line : lines) {
        if (const std::optional<rssmarketentry> entry = entryof(platform::utf8FromCp932Replacing(line))) {
            rssmarketlist.push_back(*entry);
        }
    }
}

void resetrssmarketlist() { rssmarketlist.clear(); }

}  // namespace qarn::minutechart
