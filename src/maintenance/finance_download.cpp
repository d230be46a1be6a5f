/*
 * Walks the stock master in batches, gathers the text lines of all batches in memory and hands
 * them as one file to the import. For each batch zaimubatchget asks zaimupageget for a page until
 * one shows a stock, then fills the gaps from store::financetable. That table has to keep its old
 * records until the last batch is done, so it is reloaded only after the import.
 */
#include "maintenance/finance_download.h"

#include <algorithm>
#include <filesystem>

#include "download/page_reading.h"
#include "download/quote_batches.h"
#include "download/quote_pages.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/finance_files.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr int batchsize = 50;
constexpr int batchattempts = 3;
constexpr const char* rawpagefile = "zaimudatax.txt";
constexpr const char* pagefile = "zaimudata.txt";
constexpr const char* financefile = "ZaimuHtm.txt";

/// Deletes the run's work files.
void zaimufileclear() { download::workfilesremove({pagefile, rawpagefile, financefile}); }

/// The page of the batch's symbols, through the two work files; empty when every try failed.
std::string zaimupageget(const std::vector<std::string>& codes)
{
    std::string symbols;
    for (const std::string& code : codes) {
        symbols += (symbols.empty() ? "" : ",") + download::requestsymbol(code);
    }
    // Every batch and every try uses the same two file names, so the page before is cleared first.
    download::workfilesremove({rawpagefile, pagefile});
    std::optional<std::string> page = download::pagefetchreported(download::quotepageaddress(symbols));
    // A failed request goes on as an empty text, so the caller sees a try that showed no stock.
    return download::pagesaveconverted(page.value_or(std::string()), rawpagefile, pagefile);
}

/// The lines of the master rows first to last: the page's, asked for again while it shows
/// none of them, three times in all; a row without a line keeps its stored one.
std::string zaimubatchget(int first, int last, const toolprogress& progress, std::vector<std::string>& kept,
                          int& written)
{
    std::vector<std::string> codes;
    for (int row = first; row <= last; ++row) {
        codes.push_back(std::to_string(store::stockmaster[row].code));
    }
    progress(codes.front() + "-" + codes.back(), 100.0 * last / store::stockcount);
    std::vector<std::string> lines;
    for (int attempt = 1; attempt <= batchattempts; ++attempt) {
        // One line found ends the tries; stocks still absent are not asked for again but filled
        // below.
        lines = download::financebatchlines(zaimupageget(codes), codes);
        if (std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); })) {
            break;
        }
    }
    std::string text;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        if (lines[k].empty()) {
            kept.push_back(codes[k]);
            // codes[k] belongs to master row first + k. An index of -999 means no stored record:
            // the line stays empty and is not counted in written.
            const int row = store::financeindex(store::stockmaster[first + static_cast<int>(k)].code);
            lines[k] = row == -999 ? std::string() : download::financelineof(store::financetable[row]);
        }
        written += lines[k].empty() ? 0 : 1;
        text += lines[k];
    }
    return text;
}

}  // namespace

financedownloadoutcome financeindicatordownload(const toolprogress& progress)
{
    financedownloadoutcome outcome;
    std::string lines;
    int written = 0;
    for (int first = 2; first <= store::stockcount; first += batchsize) {
        // Both ends are inclusive: with stockcount 120 the batches are rows 2-51, 52-101 and
        // 102-120.
        const int last = std::min(first + batchsize - 1, store::stockcount);
        lines += zaimubatchget(first, last, progress, outcome.kept, written);
    }
    const std::string path = download::workfilepath(financefile);
    const platform::WriteResult saved = platform::writeFileAtomically(path, platform::cp932FromUtf8Replacing(lines));
    if (!saved) {
        // Without the file nothing is imported, and the loaded table keeps its figures.
        outcome.imported = {download::financeimportstatus::notwritten, 0, 0, saved.reason()};
        platform::notifier().message(platform::programtitle, saved.reason(), platform::MessageIcon::Warning);
    } else {
        outcome.imported = download::financedataimport(written);
        store::financeload();
    }
    // Runs after a failed write too, and not before the import has had its file.
    zaimufileclear();
    return outcome;
}

}  // namespace qarn::maintenance
