/*
 * Holds the variables the download steps share and the helpers that write their work files. Price
 * lines are built in UTF-8 and converted to code page 932 on appending. An append replaces the
 * file under its name and leaves the old bytes alone, which is what lets yahoofilecopy keep an
 * earlier state through a mere hard link.
 */
#include "download/web_download_state.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "download/market_pages.h"
#include "download/price_file.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace qarn::download {

std::string quotedate;
std::vector<downloadentry> downloadlist;
int newlistingcount = 0;
int writtenlinecount = 0;
int newlistinglinecount = 0;
int batchstart = 0;
int batchlast = 0;
int batchtries = 0;
bool batchbad = false;
int linecursor = 1;
std::vector<std::string> housekeepingfailures;

// Position 0 wraps to a huge index, so at() throws for it as it does for a position past the end.
const downloadentry& downloadat(int p) { return downloadlist.at(static_cast<std::size_t>(p - 1)); }

// With 10 entries and 3 new listings, positions 8 to 10 give true.
bool isnewlisting(int p) { return p > static_cast<int>(downloadlist.size()) - newlistingcount; }

std::string priceline(const downloadentry& stock, std::string_view open, std::string_view high,
                      std::string_view low, std::string_view close, std::string_view volume)
{
    std::string line = stock.code + "," + stock.listingcode + "," + stock.name;
    for (std::string_view price : {open, high, low, close}) {
        line += ",";
        line += price;
    }
    // A volume text that is no number is written as a volume of 0.
    return line + "," + thousandstext(platform::parseNumber(volume).value_or(0)) + "," + stock.sectorcode + "\r\n";
}

void yahoofileappend(const std::string& name, std::string_view lines)
{
    std::string path = workfilepath(name);
    // If the old content cannot be had, nothing is written, because the new lines alone would
    // replace the earlier ones.
    std::optional<std::string> old = platform::readFileBytesOrEmpty(path);
    // A work file of the run: the rename keeps it whole, the import reads it at once.
    platform::WriteResult written =
        old ? platform::writeFileAtomically(path, *old + platform::cp932FromUtf8Replacing(lines),
                                            platform::Lasting::bycaller)
            : platform::WriteResult::failure("");
    if (!written) {
        throw std::runtime_error(written.reason());
    }
}

void yahoofilecopy(const std::string& from, const std::string& to)
{
    // The target goes first: a hard link cannot be created over an existing name.
    workfilesremove({to});
    if (!std::filesystem::exists(workfilepath(from))) {
        return;
    }
    // The run replaces its files whole, never in place: a second name for the file as it is
    // keeps its bytes, without copying them before every batch.
    std::error_code linked;
    std::filesystem::create_hard_link(workfilepath(from), workfilepath(to), linked);
    // Where no link can be made, as on a file system without hard links, the bytes are copied.
    if (linked) {
        (void)platform::copyFileKeepingTime(workfilepath(from), workfilepath(to), platform::Lasting::bycaller);
    }
}

void marketvolumereplace(const std::string& code, std::string& volume)
{
    // The order must match that of marketvolumetotals, which is read with the same index.
    constexpr std::array<std::string_view, 3> indexcodes = {"1001", "1002", "1004"};
    for (std::size_t i = 0; i < indexcodes.size(); ++i) {
        if (code == indexcodes[i]) {
            volume = platform::formatNumber(platform::moneyToDouble(marketvolumetotals[i]));
        }
    }
}

void resetwebdownloadstate()
{
    quotedate.clear();
    downloadlist.clear();
    newlistingcount = 0;
    writtenlinecount = 0;
    newlistinglinecount = 0;
    batchstart = 0;
    batchlast = 0;
    batchtries = 0;
    batchbad = false;
    linecursor = 1;
    housekeepingfailures.clear();
}

}  // namespace qarn::download
