/*
 * Changes the ranks in the stock master and filters the code list, with the input files read in
 * full before anything is written. Both rank edits hand a change function to masterrewrite, which
 * applies it to the shared table store::stockmaster, writes the table to qarn.sys and loads it
 * again. The change works straight on that table, so a copy taken beforehand serves as the undo.
 * The code list takes a separate path: it is read from the sysdata folder and written to the
 * system folder without touching the master in memory.
 */
#include "maintenance/master_edits.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "maintenance/price_edits.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

// An empty result stands for text that is no number, so callers can tell it from a real zero.
std::optional<double> numberof(std::string_view text)
{
    return platform::isNumeric(text) ? platform::parseNumber(text) : std::nullopt;
}

/// Applies the change to the master in memory and writes qarn.sys whole; a failed write
/// puts the master in memory back.
std::optional<std::string> masterrewrite(const std::function<void()>& change)
{
    // The whole table is copied because the change may touch any row. The change has to run before
    // stockmasterfilebytes, which takes the table as it stands in memory.
    const platform::Table<store::stockmasterrecord> saved = store::stockmaster;
    change();
    const std::string path = settings::systemfolder + "qarn.sys";
    if (const platform::WriteResult written = platform::writeFileAtomically(path, store::stockmasterfilebytes());
        !written) {
        store::stockmaster = saved;
        return written.reason();
    }
    store::stockmasterload(settings::systemfolder, settings::deleteshow_check);
    return std::nullopt;
}

// Searches from row 2, where the stocks begin, which leaves 0 free to mean not found. With a
// repeated code the lowest row wins. The code is compared unrounded, so 7203.5 is not taken for
// 7203.
int masterrowofcode(double code)
{
    for (int r = 2; r <= store::stockcount; ++r) {
        if (store::stockmaster[r].code == code) {
            return r;
        }
    }
    return 0;
}

/// A 16-bit whole number of a text; a text that is no number does not match any.
std::optional<std::int16_t> int16of(std::string_view text)
{
    const std::optional<double> value = numberof(text);
    return value ? platform::toInt16(*value) : std::nullopt;
}

}  // namespace

std::optional<std::string> stockrankchange(const std::string& path, const toolprogress& progress)
{
    const std::string missing = "銘柄ランク更新ファイルが見つかりません。";
    if (!platform::readFileBytes(path) || std::filesystem::is_directory(path)) {
        return missing;
    }
    const std::vector<std::string> lines = textfileutf8lines(path);
    // One checked line of the rank file. The line number counts from 1 and is kept for the
    // progress figure, since skipped date lines leave gaps; row is 0 when the master lacks the
    // code.
    struct rank {
        std::size_t line;
        std::string code;
        int row;
        std::int16_t value;
    };
    std::vector<rank> ranks;
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const common::TextParts parts = common::textsplit(lines[n - 1], ",");
        const std::size_t length = common::textlength(parts[1]);
        // The length is tested before the numbers because a date such as 20240105 is itself
        // numeric and would otherwise be refused for want of a rank.
        if (length == 6 || length == 8) {
            continue;
        }
        const std::optional<double> code = numberof(parts[1]);
        const std::optional<std::int16_t> value = parts.contains(2) ? int16of(parts[2]) : std::nullopt;
        if (!code || !value) {
            return missing + "\r\n" + std::to_string(n) + "行目：" + lines[n - 1];
        }
        // The row is looked up before the change runs; the change alters ranks only, so the row
        // numbers still fit when they are used.
        ranks.push_back({n, parts[1], masterrowofcode(*code), *value});
    }
    return masterrewrite([&] {
        // Applied in file order, so the later of two lines for one code decides its rank.
        for (const rank& r : ranks) {
            progress(r.code, 100.0 * static_cast<double>(r.line) / static_cast<double>(lines.size()));
            if (r.row != 0) {
                store::stockmaster[r.row].stockrank = r.value;
            }
        }
    });
}

std::optional<std::string> stockrankclear(const toolprogress& progress)
{
    return masterrewrite([&] {
        for (int r = 2; r <= store::stockcount; ++r) {
            progress(std::to_string(store::stockmaster[r].code), 100.0 * r / store::stockcount);
            store::stockmaster[r].stockrank = 0;
        }
    });
}

std::optional<std::string> codelistfix(const std::string& correctionpath, const toolprogress& progress)
{
    // The source stays as it is and the result goes to another path, so a second run starts again
    // from the full list and replaces the earlier result.
    const std::string sourcepath = settings::systemfolder + "sysdata/kabucode.dat";
    const std::optional<std::string> corrections = platform::readFileBytes(correctionpath);
    if (!corrections || std::filesystem::is_directory(correctionpath)) {
        return "修正ファイルが見つかりません。（" + correctionpath + "）";
    }
    const std::optional<std::string> source = platform::readFileBytes(sourcepath);
    if (!source) {
        return "コードファイルが見つかりません。（" + sourcepath + "）";
    }
    // The lines stay in code page 932: the names are compared and copied as their bytes.
    struct correction {
        std::int16_t listingcode;
        std::int16_t code;
        std::string name;
    };
    std::vector<correction> named;
    for (const std::string& line : common::textlines(*corrections)) {
        const common::TextParts parts = common::textsplit(line, ",");
        const std::optional<std::int16_t> listing = parts.contains(2) ? int16of(parts[2]) : std::nullopt;
        const std::optional<std::int16_t> code = parts.contains(3) ? int16of(parts[3]) : std::nullopt;
        // A correction line without 16-bit numbers in fields 2 and 3 is passed over without a
        // message, so heading lines need no handling of their own.
        if (listing && code) {
            named.push_back({*listing, *code, parts.contains(4) ? parts[4] : std::string()});
        }
    }
    const std::vector<std::string> lines = common::textlines(*source);
    std::string kept;
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const common::TextParts parts = common::textsplit(lines[n - 1], ",");
        progress(parts[1], 100.0 * static_cast<double>(n) / static_cast<double>(lines.size()));
        const std::optional<std::int16_t> listing = parts.contains(2) ? int16of(parts[2]) : std::nullopt;
        const std::optional<std::int16_t> code = int16of(parts[1]);
        // Cuts the last byte, the closing quote: a five-byte field of ABC in quotes becomes four
        // bytes, with the opening quote kept as in the correction's name. The test for an empty
        // field keeps size() - 1 from wrapping around.
        const std::string name = parts.contains(4) && !parts[4].empty() ? parts[4].substr(0, parts[4].size() - 1) : "";
        // Listing code, code and name must all agree. A line whose own codes are not 16-bit
        // numbers can match nothing and is kept.
        const bool leftout = listing && code && std::any_of(named.begin(), named.end(), [&](const correction& c) {
                                 return c.listingcode == *listing && c.code == *code && c.name == name;
                             });
        if (!leftout) {
            kept += lines[n - 1] + "\r\n";
        }
    }
    const std::string target = settings::systemfolder + "kabucode.dat";
    if (const platform::WriteResult written = platform::writeFileAtomically(target, kept); !written) {
        return written.reason();
    }
    return std::nullopt;
}

}  // namespace qarn::maintenance
