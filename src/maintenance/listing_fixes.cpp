/*
 * Turns the exchange's loan-stock and market-segment lists into code-list texts that can correct
 * the stock master and the kana index. Both writers take their codes from the list lines through
 * listedcode and collect output lines in a textbuilder, which keeps one text of every line and one
 * of the kana-indexed stocks, and saves them as dated cp932 files. The master is only read here;
 * the caller applies the files afterwards. The store's lookup globals are shared state: they must
 * still belong to the stock in hand when its fields are read.
 */
#include "maintenance/listing_fixes.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "common/text_split.h"
#include "common/text_units.h"
#include "maintenance/price_edits.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/code_list.h"
#include "store/kana_index.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr const char* unregistered = "未登録";

/// The code of a field of 4 or 5 digits, cut to its first 4, when the master holds it.
std::optional<std::int32_t> listedcode(const std::string& field)
{
    // A fifth digit is dropped, so "72030" gives 7203. The length test comes before stoi, which
    // would throw on an empty field.
    const std::size_t length = common::textlength(field);
    if ((length != 4 && length != 5) || !platform::isNumeric(field)) {
        return std::nullopt;
    }
    const std::int32_t code = std::stoi(common::textleft(field, 4));
    // -999 is the lookup's answer for a code the master lacks. On success the lookup globals are
    // left on this stock, and segmenttextwrite relies on that.
    return store::stocklookup(code) == -999 ? std::nullopt : std::optional<std::int32_t>(code);
}

/// A code-list text being written: every line for the master, the lines of stocks the kana
/// index holds for the index.
struct textbuilder {
    std::string all;
    std::string indexed;
    // True once a stock's line went into all but not into indexed, which is when the two texts
    // differ.
    bool partial = false;

    /// The line of the stock of the code (looked up) with the listing code and kind.
    void add(std::int32_t code, int listingcode, int kind)
    {
        // The fields below come from the lookup globals, so the lookup is made here: the unmarking
        // loop calls add without one.
        store::stocklookup(code);
        std::string name;
        std::string reading;
        store::indexnameget(code, name, reading);
        // A stock counts as missing from the index only when name and reading both begin with the
        // marker; one registered value is enough to keep its line.
        const bool inindex = !(name.rfind(unregistered, 0) == 0 && reading.rfind(unregistered, 0) == 0);
        store::codelistfields fields;
        // Fields are numbered from 1, as in the lists read, so element 0 is an empty filler.
        fields.field = {"",
                        std::to_string(code),
                        std::to_string(listingcode),
                        common::textbeforeblank(store::lookupcompanyname),
                        common::textbeforeblank(name),
                        common::blankremove(reading),
                        std::to_string(store::stockmaster[store::lookupstockindex].sectorcode),
                        std::to_string(kind),
                        std::to_string(store::lookupstockrank)};
        fields.count = 8;
        const std::string line = store::codelistlinewrite(fields);
        all += line;
        if (inindex) {
            indexed += line;
        } else {
            partial = true;
        }
    }

    /// Writes the text as the file of the letter, and, for a text the kana index takes
    /// too, the index's own lines beside it when they differ.
    codelisttext write(const std::string& letter, bool forindex) const
    {
        // The day is part of the name and also the first line, so a second run on the same day
        // replaces the earlier file.
        const std::string day = platform::formatDateCompact(platform::today());
        codelisttext text{settings::appfolder + letter + day + ".txt", {}};
        platform::replaceFile(text.path, platform::cp932FromUtf8(day + "\r\n" + all));
        text.indexpath = text.path;
        // When no stock was left out, indexpath stays equal to path; the caller compares the two
        // to learn whether there is a second file to delete.
        if (forindex && partial) {
            text.indexpath = settings::appfolder + letter + day + "ind.txt";
            platform::replaceFile(text.indexpath, platform::cp932FromUtf8(day + "\r\n" + indexed));
        }
        return text;
    }
};

}  // namespace

loanstocktexts loanstocktextswrite(const std::string& listpath, const toolprogress& progress)
{
    loanstocktexts texts;
    if (!platform::readFileBytes(listpath) || std::filesystem::is_directory(listpath)) {
        texts.failure = "ファイルが見つかりません。（" + listpath + "）";
        return texts;
    }
    std::vector<std::int32_t> listed;
    for (const std::string& line : textfileutf8lines(listpath)) {
        const common::TextParts parts = common::textsplit(line, ",");
        // Headings and short lines end here, since field 4 is tested for presence before it is
        // read.
        if (!parts.contains(4) || parts[4] != "1") {
            continue;
        }
        if (const std::optional<std::int32_t> code = listedcode(parts[2])) {
            listed.push_back(*code);
        }
    }
    textbuilder mark;
    for (std::size_t j = 0; j < listed.size(); ++j) {
        progress(std::to_string(listed[j]), 100.0 * static_cast<double>(j + 1) / static_cast<double>(listed.size()));
        // Looked up after the progress call, which runs the caller's code, and just before the
        // globals are read.
        store::stocklookup(listed[j]);
        const int kind = store::stockmaster[store::lookupstockindex].listingtype;
        if (kind != 4 && kind != 5) {
            // Only the kind changes: a stock with listing code 1 and kind 1 is written as 1 and 4.
            mark.add(listed[j], store::lookuplistingcode, 4);
        }
    }
    // Holds the codes of the whole list, so no stock can be in both texts: one takes listed codes,
    // the other unlisted ones.
    const std::set<std::int32_t> table(listed.begin(), listed.end());
    textbuilder unmark;
    for (int j = 2; j <= store::stockcount; ++j) {
        const store::stockmasterrecord& stock = store::stockmaster[j];
        progress(std::to_string(stock.code), 100.0 * j / store::stockcount);
        if (stock.listingtype == 4 && !table.contains(stock.code)) {
            // The listing code is given twice because it also becomes the kind: listing code 2
            // with kind 4 is written as 2 and 2.
            unmark.add(stock.code, stock.listingcode, stock.listingcode);
        }
    }
    texts.marked = mark.write("a", true);
    texts.unmarked = unmark.write("d", true);
    return texts;
}

std::optional<std::string> segmenttextwrite(const std::string& listpath, std::string& path,
                                            const toolprogress& progress)
{
    if (!platform::readFileBytes(listpath) || std::filesystem::is_directory(listpath)) {
        return "ファイルが見つかりません。（" + listpath + "）";
    }
    const std::vector<std::string> lines = textfileutf8lines(listpath);
    textbuilder segments;
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const common::TextParts parts = common::textsplit(lines[n - 1], ",");
        const std::optional<std::int32_t> code = listedcode(parts[1]);
        if (!code) {
            continue;
        }
        progress(std::to_string(*code), 100.0 * static_cast<double>(n) / static_cast<double>(lines.size()));
        const std::string segment = parts.contains(4) ? parts[4] : std::string();
        // An absent or empty segment also ends as 3.
        const int listing = segment.rfind("プライム市場", 0) == 0     ? 1
                            : segment.rfind("スタンダード市場", 0) == 0 ? 2
                                                                        : 3;
        const int kind = store::stockmaster[store::lookupstockindex].listingtype;
        // A stock of kind 4 in the プライム市場 segment is written as 1 and 4, one of kind 2 as 1 and 1.
        segments.add(*code, listing, kind >= 4 ? kind : listing);
    }
    // Set only once the file is written, so a path still empty tells the caller there is nothing
    // to apply.
    path = segments.write("c", false).path;
    return std::nullopt;
}

}  // namespace qarn::maintenance
