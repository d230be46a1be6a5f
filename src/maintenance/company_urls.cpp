/*
 * Maintains the list of company addresses in several separate runs. companyurlsrebuild reads saved
 * list pages, turns their links into lines, stores them, loads them into memory and writes the
 * list again from there. companyurlsrewrite and urllesscompanieswrite both print from that memory,
 * so the list has to be loaded before they are called. companyurlslookup takes the file of stocks
 * without an address as its work list and gathers what it finds in a separate html file, leaving
 * the main list alone. Files are read and written in code page 932 and handled as UTF-8 in
 * between.
 */
#include "maintenance/company_urls.h"

#include <filesystem>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/company_pages.h"
#include "download/download_tables.h"
#include "download/page_reading.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr int savedlistpages = 9;

std::string urllistpath() { return settings::systemfolder + "企業url.txt"; }
std::string urllesspath() { return settings::systemfolder + "urlなし企業.txt"; }
std::string htmlpath(const std::string& name) { return settings::appfolder + "html/" + name; }

/// The text without its first and last characters; empty when it is shorter.
std::string inner(std::string_view text, std::size_t first, std::size_t last)
{
    // Lengths are in characters, not bytes, so Japanese names are cut correctly. textmid counts
    // from 1, hence first + 1. Text no longer than the two cuts together gives an empty string,
    // never a negative length.
    const std::size_t length = common::textlength(text);
    return length > first + last ? common::textmid(text, first + 1, length - first - last) : std::string();
}

std::string urlline(const store::stockmasterrecord& stock, const std::string& address)
{
    // The short name is the first eight characters of the registered name, cut again at the first
    // blank among them.
    return download::companyurlline(stock.code, common::textbeforeblank(common::textleft(stock.companyname, 8)),
                                    address);
}

platform::WriteResult textreplace(const std::string& path, const std::string& utf8)
{
    return platform::writeFileAtomically(path, platform::cp932FromUtf8Replacing(utf8));
}

/// A file of the html folder replaced by the bytes, the folder created when missing.
platform::WriteResult htmlfilereplace(const std::string& name, const std::string& bytes)
{
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, the write that follows
    // fails and its result reaches the caller.
    std::filesystem::create_directories(settings::appfolder + "html", error);
    return platform::writeFileAtomically(htmlpath(name), bytes);
}

/// A file's bytes copied to another, when it exists.
platform::WriteResult filekeep(const std::string& from, const std::string& to)
{
    const std::optional<std::string> bytes = platform::readFileBytes(from);
    // A missing source counts as success, so a first run without an old list is not stopped.
    return bytes ? platform::writeFileAtomically(to, *bytes) : platform::WriteResult::success();
}

/// The stock's company-detail page, nothing when it could not be fetched (then named in
/// failedpages).
std::optional<std::string> companydetailpage(std::int32_t code)
{
    // The site's code is the stock code followed by "00": 6501 is asked for as 650100.
    return download::pagefetchreported(download::hostpage("companydata_host", settings::companydata_host,
                                                          "/CGI/databank/k_syousai.cgi?s_code=" +
                                                              std::to_string(code) + "00"));
}

}  // namespace

std::optional<std::string> companylinkline(std::string_view line)
{
    const std::string text = common::blankremove(line);
    if (!text.starts_with("href=")) {
        return std::nullopt;
    }
    const common::TextParts brackets = common::textsplit(text, ")");
    // Text without a closing bracket stays in one piece and is rejected. Parts are counted from 1,
    // so brackets[1] is everything before the first bracket.
    if (brackets.size() < 2) {
        return std::nullopt;
    }
    const std::string& link = brackets[1];
    std::string address;
    std::string named;  // the name with the code after its opening bracket
    // Any "<" before the closing bracket means that a tag stands between the link and the name,
    // which shifts the cuts below.
    if (link.find('<') == std::string::npos) {
        // From href="abc" the first six characters, href=", and the closing quote are removed,
        // leaving abc.
        address = inner(download::textpart(link, ">", 1), 6, 1);
        named = download::textpart(link, ">", 2);
    } else {
        // Splitting at "<" leaves the link's own ">" on the address, so two characters go at the
        // end. The tag in front of the name is cut as six characters, the length of small>.
        address = inner(download::textpart(link, "<", 1), 6, 2);
        named = inner(download::textpart(link, "<", 2), 6, 0);
    }
    // named looks like name(1234: the last five characters are the bracket and the code, the last
    // four the code alone. Both cuts rely on a code of four characters.
    const std::string name = inner(named, 0, 5);
    const std::string code = common::textright(named, 4);
    return code + "," + download::pagefieldtext(name) + "," + download::pagefieldtext(address);
}

std::optional<std::string> companydetailaddress(std::string_view page)
{
    // Line breaks and tabs go first, so an address that the page wraps over two lines is still
    // found in one piece.
    const std::string text = common::charremovelong(common::charremovelong(common::charremovelong(page, "\r"), "\n"), "\t");
    for (const std::string& piece : common::textsplit(text, ">")) {
        const common::TextParts parts = common::textsplit(piece, "<");
        // Between two ">" stands a text followed by the next tag, as in text</a, which splits into
        // exactly two parts. Pieces without a "<" or with several are passed over.
        if (parts.size() != 2) {
            continue;
        }
        const std::string address = common::blankremove(parts[1]);
        if (address.starts_with("http:")) {
            return download::pagefieldtext(common::blanktrimright(address));
        }
    }
    return std::nullopt;
}

companyurloutcome companyurlsrebuild()
{
    companyurloutcome outcome;
    std::string links;
    for (int n = 1; n <= savedlistpages; ++n) {
        const std::string path = htmlpath("listshare" + std::to_string(n) + ".htm");
        const std::optional<std::string> bytes = platform::readFileBytes(path);
        if (!bytes) {
            outcome.missing.push_back(path);
            continue;
        }
        for (const std::string& line : download::pagerows(platform::utf8FromCp932Replacing(*bytes))) {
            if (const std::optional<std::string> link = companylinkline(line)) {
                links += *link + "\r\n";
            }
        }
    }
    // Stops before anything is written; otherwise an empty list would replace the good one. If at
    // least one page was read, the run goes on and the others are only reported.
    if (outcome.missing.size() == savedlistpages) {
        outcome.failure = "保存したページがないため、企業ＵＲＬを作り直しません。";
        return outcome;
    }
    // Both calls in the braces run before the first result is looked at, so a failure of one does
    // not keep the other from being tried. The old list has to be copied here, before the next
    // write replaces it.
    for (const platform::WriteResult& written :
         {htmlfilereplace("投資レーダー企業url.txt", platform::cp932FromUtf8Replacing(links)), filekeep(urllistpath(), settings::systemfolder + "企業oldurl.txt")}) {
        if (!written) {
            outcome.failure = written.reason();
            return outcome;
        }
    }
    // The links are stored in page order first so that companyurlload can take them in; the
    // rewrite afterwards puts them in master order.
    if (const platform::WriteResult written = textreplace(urllistpath(), links); !written) {
        outcome.failure = written.reason();
        return outcome;
    }
    store::companyurlload();
    outcome.failure = companyurlsrewrite().reason();
    return outcome;
}

// The argument is a test for stocks to leave out; nullptr leaves none out.
platform::WriteResult companyurlsrewrite() { return textreplace(urllistpath(), download::companyurllines(nullptr)); }

platform::WriteResult urllesscompanieswrite()
{
    // The stocks left have no address, so their lines end with the empty one.
    return textreplace(urllesspath(), download::companyurllines([](std::int32_t code) {
                           return !store::companyurlget(code).empty() || store::deletedcodecheck(code) != 0;
                       }));
}

companyurloutcome companyurlslookup(const toolprogress& progress)
{
    companyurloutcome outcome;
    const std::optional<std::string> list = platform::readFileBytes(urllesspath());
    if (!list) {
        outcome.failure = "ファイルが見つかりません。（" + urllesspath() + "）";
        return outcome;
    }
    const std::vector<std::string> lines = common::textlines(platform::utf8FromCp932Replacing(*list));
    // failedpages is shared with other downloads. Its length is remembered so that this run's
    // failures can be told from entries already there.
    const std::size_t failed = download::failedpages.size();
    std::string found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<double> code = platform::parseNumber(download::textpart(lines[i], ",", 1));
        const std::optional<std::int32_t> whole = code ? platform::toInt32(*code) : std::nullopt;
        if (!whole || store::currentstockselect(*whole) == -999) {
            continue;
        }
        // Relies on the currentstockselect call just above, which leaves currentstockindex at the
        // row of this code. Another select in between would change the stock.
        const store::stockmasterrecord& stock = store::stockmaster[store::currentstockindex];
        progress(std::to_string(stock.code), 100.0 * static_cast<double>(i + 1) / static_cast<double>(lines.size()));
        if (const std::optional<std::string> page = companydetailpage(stock.code)) {
            if (const std::optional<std::string> address = companydetailaddress(platform::utf8FromCp932Replacing(*page))) {
                found += urlline(stock, *address);
            }
        }
    }
    // The entries added since the start are moved into the outcome, and the shared list is cut
    // back to its former length, so they are not reported twice.
    outcome.missing.assign(download::failedpages.begin() + static_cast<std::ptrdiff_t>(failed), download::failedpages.end());
    download::failedpages.resize(failed);
    // An earlier file that cannot be read ends the run, since writing without it would lose the
    // addresses it holds.
    const std::optional<std::string> earlier = platform::readFileBytesOrEmpty(htmlpath("企業url.txt"));
    if (!earlier) {
        outcome.failure = "ファイルを読めません。（" + htmlpath("企業url.txt") + "）";
        return outcome;
    }
    // The earlier bytes are already in code page 932, so only the new lines are converted.
    outcome.failure = htmlfilereplace("企業url.txt", *earlier + platform::cp932FromUtf8Replacing(found)).reason();
    return outcome;
}

}  // namespace qarn::maintenance
