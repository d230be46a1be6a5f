/*
 * Collects names, readings and web addresses for the stocks of a list file and merges them into
 * two files of the system folder. A first pass takes an address per stock from one portal; a
 * second reads the profile from the other, with that address as fallback. Code-list lines are
 * appended to what the file holds, while the URL file is rebuilt from the stored addresses of
 * unlisted stocks plus the new lines. The URL list is loaded before the first pass and again after
 * the write.
 */
#include "download/company_profiles.h"

#include <optional>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/company_pages.h"
#include "download/page_reading.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/stock_lookup.h"

namespace qarn::download {

namespace {

constexpr const char* companyurlfile = "企業url.txt";
constexpr const char* stockinfofile = "銘柄情報.txt";

struct liststock {
    std::int32_t code = 0;
    std::string codetext;  // the four characters of the list
    std::string name;      // the list's name, as written
    std::string firstaddress;
    std::string oldaddress;
};

/// The stock lines of the list: a number of four characters and a name.
std::vector<liststock> liststocks(const std::string& path)
{
    std::vector<liststock> stocks;
    std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        return stocks;
    }
    for (const std::string& line : common::textlines(*bytes)) {
        std::string text = platform::utf8FromCp932Replacing(line);
        std::string code = textpart(text, ",", 1);
        std::string name = textpart(text, ",", 2);
        // Passes over headings, codes such as "12345" and lines without a name.
        if (common::textlength(code) != 4 || !platform::isNumeric(code) || name.empty()) {
            continue;
        }
        std::optional<std::int32_t> value = platform::toInt32(*platform::parseNumber(code));
        if (value) {
            stocks.push_back({*value, code, name, "", ""});
        }
    }
    return stocks;
}

/// The pieces of the page, or nothing when it could not be fetched (named in failedpages).
std::optional<std::vector<std::string>> companypage(const pageaddress& page)
{
    std::optional<std::string> body = pagefetchreported(page);
    if (!body) {
        return std::nullopt;
    }
    return companypagepieces(*body);
}

platform::WriteResult textfilereplace(const std::string& path, const std::string& utf8)
{
    return platform::writeFileAtomically(path, platform::cp932FromUtf8Replacing(utf8));
}

}  // namespace

platform::WriteResult companyprofilecollect(const std::string& listpath, std::int16_t controlchoice)
{
    if (controlchoice < 0 || controlchoice > 2) {
        return platform::WriteResult::success();
    }
    std::vector<liststock> stocks = liststocks(listpath);
    // An unreadable list also arrives here as empty, so it ends as success with no file touched.
    if (stocks.empty()) {
        return platform::WriteResult::success();
    }
    // Must come before the loop and companyurllines, which both read addresses from the loaded
    // list.
    store::companyurlload(settings::systemfolder);
    for (liststock& stock : stocks) {
        stock.oldaddress = store::companyurlget(stock.code);
        auto pieces = companypage(hostpage("quoteprofilepage_host", settings::quoteprofilepage_host,
                                           "/quote/profile/c/" + stock.codetext));
        // A page that could not be fetched says nothing new: the address held stands in.
        stock.firstaddress = pieces ? portaladdress(*pieces) : stock.oldaddress;
    }

    auto listed = [&stocks](std::int32_t code) {
        for (const liststock& stock : stocks) {
            if (stock.code == code) {
                return true;
            }
        }
        return false;
    };
    // Listed stocks are left out here because the loop below adds their lines; otherwise a stock
    // could stand twice.
    std::string urltext = companyurllines(listed);
    std::string infolines;
    for (const liststock& stock : stocks) {
        // The lookup does more than test for the stock: it also selects the master row that
        // codelistline reads further down.
        if (store::stocklookup(stock.code) == -999) {
            continue;
        }
        auto pieces = companypage(hostpage("profilepage_host", settings::profilepage_host,
                                           "/MnStock/cprofile.html?qt=" + stock.codetext));
        if (!pieces) {
            // Without a profile page the stock keeps the address held before the run, and gets no
            // code-list line.
            if (!stock.oldaddress.empty()) {
                urltext += companyurlline(stock.code, stock.name, stock.oldaddress);
            }
            continue;
        }
        companyprofile profile = profileread(*pieces, 1, stock.firstaddress);
        // A page that lacks its URL piece, or a usable name or reading, adds nothing to either
        // text.
        if (profile.complete && usable(profile.name) && usable(profile.reading)) {
            infolines += codelistline(stock.code, stock.name, profile);
            urltext += companyurlline(stock.code, stock.name, profile.address);
        }
    }
    workfilesremove({companyrawfile, companytextfile});

    std::string infopath = settings::systemfolder + stockinfofile;
    // Stopping on a failed read keeps the file from being replaced by the new lines alone.
    std::optional<std::string> info = platform::readFileBytesOrEmpty(infopath);
    if (!info) {
        return platform::WriteResult::failure("ファイルを読めません。（" + infopath + "）");
    }
    // The existing bytes go back as they were read; only the new lines are converted to CP932.
    platform::WriteResult written =
        platform::writeFileAtomically(infopath, *info + platform::cp932FromUtf8Replacing(infolines));
    if (!written) {
        return written;
    }
    std::string urlpath = settings::systemfolder + companyurlfile;
    written = textfilereplace(urlpath, urltext);
    if (!written) {
        return written;
    }
    // Reloading makes the addresses just written the ones companyurllines reads. The rewrite then
    // restores master order: with stocks A, B, C and only B listed, the first write gives A, C, B
    // and this one A, B, C.
    store::companyurlload(settings::systemfolder);
    return textfilereplace(urlpath, companyurllines(nullptr));
}

}  // namespace qarn::download
