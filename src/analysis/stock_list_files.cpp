/*
 * Moves stock lists between text files and the lists held in memory. The two readers parse each
 * line with stocklistlineread and use today's date where a stock line has none. serialfileput goes
 * the other way: it builds the lines, writes them, and clears the source list only after the write
 * succeeded. Looking up names can change the current stock, so it notes the chart stock's code
 * first and selects it again before it returns.
 */
#include "analysis/stock_list_files.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/work_list_edit.h"
#include "chart/work_lists.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/stock_list_text.h"
#include "store/stock_lookup.h"
#include "store/user_files.h"

namespace qarn::analysis {

namespace {

using store::stocklistlinekind;

/// The title or date text of a "T:" or "D:" line.
std::string linetext(const std::string& line)
{
    // Skips the two-character prefix; the size test is needed because substr throws when it starts
    // past the end.
    return line.size() < 2 ? std::string() : line.substr(2);
}

/// The name a line of the written file gets: the stock's shown name, empty for a code the
/// master lacks (whose lookup leaves the previous stock's name standing).
std::string namefor(std::int32_t code, bool chartstock)
{
    // The two lookups leave their names in different globals; only the first goes through the
    // current stock. Either name is valid only until the next lookup, hence the copy returned.
    if (chartstock) {
        return store::currentstockselect(code) == -999 ? std::string() : store::currentcompanyname;
    }
    return store::stocklookup(code) == -999 ? std::string() : store::lookupcompanyname;
}

std::vector<std::string> listlines(const currentworklist& list)
{
    std::vector<std::string> lines;
    const auto entry = [&](int i) { return (*list.entries)[i]; };
    if (worklistkind == 2) {
        // Entries are numbered from 1 and i is the second of a pair: a count of 4 gives lines for
        // 1 with 2 and 3 with 4. An entry without a partner gets no line.
        for (int i = 2; i <= list.count; i += 2) {
            const std::string firstname = namefor(entry(i - 1).code, true);
            const std::string secondname = namefor(entry(i).code, true);
            lines.push_back(std::to_string(entry(i - 1).code) + "," + firstname + "," +
                            std::to_string(entry(i).code) + "," + secondname + "," +
                            platform::formatDate(entry(i - 1).date) + "," + platform::formatDate(entry(i).date));
        }
        return lines;
    }
    for (int i = 1; i <= list.count; ++i) {
        // The empty third field puts the date fourth, where registeredlistload and analysisfileadd
        // look for it.
        lines.push_back(std::to_string(entry(i).code) + "," + namefor(entry(i).code, worklistkind != 4) + ",," +
                        platform::formatDate(entry(i).date));
    }
    return lines;
}

platform::WriteResult listfilewrite(const std::vector<std::string>& lines)
{
    try {
        return store::stocklistfilewrite(listfilepath, linetext(listtitleline), linetext(listdateline), lines);
    } catch (const platform::EncodingError& error) {
        // Turned into a failed result so that serialfileput handles text that cannot be encoded
        // like any other failed write.
        return platform::WriteResult::failure(platform::usertext(error));
    }
}

/// After a registration: a list being built starts afresh, an edited list is emptied.
void registeredlistclear(const currentworklist& list)
{
    if (list.file != 0) {
        const store::worklistfile file = store::worklistfileof(list.file);
        std::error_code ignored;
        // The error code overload does not throw, so a file that is already absent does no harm.
        // The count in the header is then zeroed to agree with the removed file.
        std::filesystem::remove(settings::settingsfolder + file.name, ignored);
        file.header.count = 0;
    } else if (worklistkind == 1) {
        // Only kinds 1 and 2 come this far, so the remaining branch is the comparison list.
        serialeditcount = 0;
        stocklistchanged = true;
    } else {
        compareeditcount = 0;
        stocklistchanged = true;
    }
}

}  // namespace

void registeredlistload()
{
    // Reset before the read, so that an unreadable file leaves a count of 0. registeredlist itself
    // keeps its old entries in that case, so registeredcount must decide how many are valid.
    registeredcount = 0;
    for (std::string* text : {&rankinglisttitle, &rankinglistdate, &screeninglisttitle, &screeninglistdate}) {
        text->clear();
    }
    const std::string& path = registeredscreening ? settings::realtimesettings.RssAnalysisMeigaraFile
                                                  : settings::realtimesettings.RealSelectMeigaraFile;
    const std::optional<std::vector<std::string>> lines = store::stocklistfilelines(path);
    if (!lines) {
        return;
    }
    std::string& title = registeredscreening ? screeninglisttitle : rankinglisttitle;
    std::string& date = registeredscreening ? screeninglistdate : rankinglistdate;
    // A negative stockcount would turn into a huge size; it is raised to 0.
    platform::Table<store::groupworkentry> entries(static_cast<std::size_t>(std::max(store::stockcount, 0)));
    int count = 0;
    for (const std::string& text : *lines) {
        const store::stocklistline line = store::stocklistlineread(text);
        if (line.kind == stocklistlinekind::title) {
            title = line.text;
        } else if (line.kind == stocklistlinekind::date) {
            // The room left is tested before the lookup and keeps ++count inside the table, even
            // when a file repeats codes.
            date = line.text;
        } else if (line.kind == stocklistlinekind::stock && count < store::stockcount &&
                   store::stocklookup(line.code) != -999) {
            entries[++count] = {line.code, line.dateat(4).value_or(platform::today())};
        }
    }
    // Cut to the entries filled, so that the table's size and registeredcount agree.
    entries.resize(static_cast<std::size_t>(count));
    registeredlist = std::move(entries);
    registeredcount = count;
}

std::optional<std::int32_t> analysisfileadd(const std::string& path)
{
    const std::optional<std::vector<std::string>> lines = store::stocklistfilelines(path);
    if (!lines) {
        return std::nullopt;
    }
    std::int32_t last = 0;
    for (const std::string& text : *lines) {
        const store::stocklistline line = store::stocklistlineread(text);
        if (line.kind != stocklistlinekind::stock) {
            continue;
        }
        stockentryadd(line.code, line.field(2), true, line.dateat(4).value_or(platform::today()));
        // Follows every stock line read, whatever stockentryadd did with it.
        last = line.code;
    }
    return last;
}

bool serialfileput()
{
    const currentworklist list = worklistcurrent();
    // With nothing to write the call counts as a success and shows no message.
    if (list.entries == nullptr || worklistkind == 0 || worklistkind == 3) {
        return true;
    }
    // Must come before listlines, whose name lookups may select other stocks.
    const std::int32_t chartcode = chart::chartstockrealcode();
    const platform::WriteResult written = listfilewrite(listlines(list));
    // A list of kind 4 is written but keeps its entries.
    if (written && worklistkind != 4) {
        registeredlistclear(list);
    }
    // Done after a failed write too, since the names were looked up either way; a code of 0 leaves
    // nothing to select again.
    if (chartcode != 0) {
        store::currentstockselect(chartcode);
    }
    if (!written) {
        platform::notifier().message(platform::programtitle,
                                     "銘柄リストファイル（" + listfilepath + "）に書き込めませんでした。",
                                     platform::MessageIcon::Warning);
    }
    return written.ok();
}

}  // namespace qarn::analysis
