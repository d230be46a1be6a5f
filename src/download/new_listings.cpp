#include "download/new_listings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/kana_width.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/company_pages.h"
#include "download/delisting.h"
#include "download/page_reading.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "download/web_history.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/code_list.h"
#include "store/company_lists.h"
#include "store/kana_index.h"
#include "store/record_sorts.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"

namespace qarn::download {

namespace {

constexpr const char* companyurlfile = "企業url.txt";
constexpr const char* newlistingsfile = "新規上場銘柄.txt";
constexpr const char* listingsrawfile = "yahoonewmeigarax.txt";
constexpr const char* listingstextfile = "yahoonewmeigara.txt";

bool fourdigitnumber(std::string_view text) { return common::textlength(text) == 4 && platform::isNumeric(text); }

std::optional<std::int32_t> codeof(std::string_view text)
{
    std::optional<double> value = platform::parseNumber(text);
    return value ? platform::toInt32(*value) : std::nullopt;
}

/// The text as a 50-byte field of qarn.ind holds it: left-aligned and blank-padded.
std::string kanafield(std::string_view text) { return platform::utf8FromCp932(platform::cp932Field(text, 50)); }

/// Lines ended by CR LF, in code page 932, replacing the file.
void textfilewrite(const std::string& path, const std::string& text)
{
    platform::replaceFile(path, platform::cp932FromUtf8(text));
}

// ---- Kana index and added-stock list ------------------------------------------------------

/// The kana index row of the code among rows 1 to count, or 0.
int kanarowofcode(std::int32_t code, int count)
{
    for (int r = 1; r <= count; ++r) {
        if (store::kanaindex[r].code == code) {
            return r;
        }
    }
    return 0;
}

/// Takes the first entry of the code out of the added-stock list; false when it had none.
bool addedlistremove(std::int32_t code)
{
    for (int i = 1; i <= store::addedcount; ++i) {
        if (store::addedlist[i].code == code) {
            for (int j = i; j < store::addedcount; ++j) {
                store::addedlist[j] = store::addedlist[j + 1];
            }
            --store::addedcount;
            store::addedlistheader.code = store::addedcount;
            return true;
        }
    }
    return false;
}

void kanaindexwrite()
{
    platform::replaceFile(settings::systemfolder + "qarn.ind", store::kanaindexfilebytes());
}

std::string addedlistpath() { return settings::systemfolder + "qarn.add"; }

/// The bytes of qarn.add after a removal: the count and the entries written over its first
/// records, what lay beyond them left as a write in place leaves it. The image starts as
/// the file on disk and takes every removal of the run in turn, so the records past the
/// count are those the removals left one after the other.
void addedlistoverlay(std::optional<std::string>& image)
{
    if (!image) {
        image = platform::readFileBytes(addedlistpath()).value_or(std::string());
    }
    const std::string bytes = store::stocklistfilebytes(store::addedlist, store::addedcount);
    image->replace(0, std::min(bytes.size(), image->size()), bytes);
}

bool inaddedlist(std::int32_t code)
{
    for (int i = 1; i <= store::addedcount; ++i) {
        if (store::addedlist[i].code == code) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> fetchedcompanypage(const pageaddress& page) { return companypagepieces(pagefetch(page)); }

}  // namespace

void kanaindexaddnew(const std::string& path, const std::function<void(const std::string&, double)>& progress)
{
    std::vector<std::string> lines = readtextlines(path);
    int loaded = store::kanaindexcount;
    int appended = 0;
    std::optional<std::string> addedfile;  // qarn.add as the removals so far leave it
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        if (store::codelistheaderline(line) || !platform::isNumeric(common::textleft(line, 4))) {
            continue;
        }
        const store::codelistfields f = store::codelistlineread(line);
        platform::notifier().yieldToEvents();
        if (progress) {
            progress(f.field[1], 100.0 * static_cast<double>(n) / static_cast<double>(lines.size()));
        }
        std::optional<std::int32_t> code = codeof(f.field[1]);
        if (!code || f.count < 5) {
            refusedlines.push_back(path + " " + std::to_string(n) + "行目：" + line);
            continue;
        }
        int row = kanarowofcode(*code, loaded + appended);
        if (addedlistremove(*code)) {
            addedlistoverlay(addedfile);
        }
        if (store::currentstockselect(*code) == -999) {
            continue;  // the lookup has said so; a row must not name another stock's master row
        }
        store::kanaindexrecord filled{kanafield(f.field[4]), kanafield(f.field[5]), *code,
                                      static_cast<std::int16_t>(store::currentstockindex)};
        if (row == 0) {
            ++appended;
            store::kanaindex.resize(static_cast<std::size_t>(loaded + appended));
            row = loaded + appended;
        }
        store::kanaindex[row] = filled;
    }
    store::kanaindexcount = loaded + appended;
    store::kanaindexsortreading();
    // Both files or neither: a failed write puts the index file and the tables back.
    const std::string indexpath = settings::systemfolder + "qarn.ind";
    const std::optional<std::string> oldindex = platform::readFileBytes(indexpath);
    try {
        kanaindexwrite();
        if (addedfile) {
            platform::replaceFile(addedlistpath(), *addedfile);
        }
    } catch (const platform::FileError&) {
        if (oldindex) {
            platform::replaceFile(indexpath, *oldindex);
        }
        store::kanaindexcount = loaded;
        store::kanaindexload(settings::systemfolder, 0, settings::deleteshow_check);
        store::addedlistload(settings::systemfolder);
        throw;
    }
    store::kanaindexload(settings::systemfolder, 0, settings::deleteshow_check);
}

void newstockcompanyfetch(const std::string& prefix)
{
    store::addedlistload(settings::systemfolder);
    if (store::addedcount == 0) {
        return;
    }
    showtask("新規追加した社名、社名読み、企業ｕｒｌを取得中");
    workfilesremove({companyrawfile, companytextfile});
    std::vector<std::string> addresses;
    for (int i = 1; i <= store::addedcount; ++i) {
        showlabel(std::to_string(store::addedlist[i].code));
        std::string path = "/stock/" + std::to_string(store::addedlist[i].code) + "/company/";
        addresses.push_back(
            portaladdress(fetchedcompanypage(hostpage("companypage_host", settings::companypage_host, path))));
    }

    std::string urlpath = settings::systemfolder + companyurlfile;
    store::companyurlload(settings::systemfolder);
    std::string urltext = companyurllines(inaddedlist);
    textfilewrite(urlpath, urltext);

    std::string codelistpath = settings::systemfolder + prefix + platform::formatDateCompact(platform::today()) + ".txt";
    std::string codelist = platform::formatDateCompact(platform::today()) + "\r\n";
    for (int i = 1; i <= store::addedcount; ++i) {
        std::int32_t code = store::addedlist[i].code;
        showlabel(std::to_string(code));
        if (store::stocklookup(code) == -999) {
            continue;
        }
        platform::notifier().yieldToEvents();
        companyprofile profile =
            profileread(fetchedcompanypage(hostpage("profilepage_host", settings::profilepage_host,
                                                    "/MnStock/cprofile.html?qt=" + std::to_string(code))),
                        0, addresses[static_cast<std::size_t>(i - 1)]);
        if (profile.complete && usable(profile.name) && usable(profile.reading)) {
            codelist += codelistline(code, store::lookupcompanyname, profile);
            urltext += companyurlline(code, store::lookupcompanyname, profile.address);
        }
    }
    textfilewrite(codelistpath, codelist);
    textfilewrite(urlpath, urltext);

    showtask("新規追加した銘柄をインデックスファイルに追加中");
    kanaindexaddnew(codelistpath);
    showtask("新規追加した銘柄をシステムファイルに追加中");
    codelistmasterupdate(codelistpath);
    showtask("新規追加した銘柄の企業ｕｒｌを再読込中");
    store::companyurlload(settings::systemfolder);
    textfilewrite(urlpath, companyurllines(nullptr));
    workfilesremove({companyrawfile, companytextfile});
}

namespace {

/// The listings of the previous new-listing file: code and name of each line whose first
/// field is a four-digit number.
using listingtable = std::vector<std::pair<std::string, std::string>>;
listingtable previouslistings(const std::string& path)
{
    listingtable previous;
    if (platform::fileExists(path)) {
        for (const std::string& line : readtextlines(path)) {
            common::TextParts parts = common::textsplit(line, ",");
            if (fourdigitnumber(parts[1])) {
                previous.emplace_back(parts[1], textpart(line, ",", 2));
            }
        }
    }
    return previous;
}

/// A listing the page shows: its line, and the previous file's entry of its code blanked.
void listingadd(std::string& text, listingtable& previous, const std::string& code, const std::string& name)
{
    text += code + "," + name + "\r\n";
    for (auto& listing : previous) {
        listing.first = listing.first == code ? std::string() : listing.first;
    }
}

/// The page's listings, then those of the previous file the page no longer shows.
void listingswrite(const std::string& path, std::string text, const listingtable& previous)
{
    for (const auto& [code, name] : previous) {
        if (!code.empty()) {
            text += code + "," + name + "\r\n";
        }
    }
    textfilewrite(path, text);
}

constexpr const char* listingsheader = "銘柄コード,銘柄名\r\n";

/// yyyymm of a date, to compare months.
int yearmonth(platform::DateTime date)
{
    platform::CalendarDate day = platform::calendarDate(date);
    return day.year * 100 + day.month;
}

}  // namespace

void newlistingsfetch()
{
    std::string path = workfilepath(newlistingsfile);
    listingtable previous = previouslistings(path);
    workfilesremove({listingsrawfile, listingstextfile});
    std::string page = pagefetch(hostpage("newlistingpage_host", settings::newlistingpage_host, "/ipo/index.html"));
    std::vector<std::string> pieces = firstlinepieces(pagesaveconverted(page, listingsrawfile, listingstextfile));

    std::string text = listingsheader;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string code = beforetag(textpart(pieces[i], ">", 4));
        if (!fourdigitnumber(code)) {
            continue;
        }
        if (i + 2 >= pieces.size()) {
            break;
        }
        std::string name = beforetag(textpart(pieces[i + 2], ">", 4));
        if (!name.empty()) {
            listingadd(text, previous, code, name);
        }
    }
    listingswrite(path, text, previous);
}

void newlistingsfrombroker()
{
    std::string path = workfilepath(newlistingsfile);
    listingtable previous = previouslistings(path);
    workfilesremove({listingsrawfile, listingstextfile});
    const pageaddress address =
        hostpage("brokerpage_host", settings::brokerpage_host, "/Meigara/Kabusiki/Sinkijyoujyou/Ksi1.asp");
    std::string page = pagefetchreported(address).value_or(std::string());
    pagesave(page, listingsrawfile);  // the broker's page comes as code page 932
    std::vector<std::string> lines = pagepieces(pagesave(page, listingstextfile));

    auto cell = [&lines](std::size_t i) {
        return i < lines.size() ? beforetag(textpart(lines[i], ">", 2)) : std::string();
    };
    const int thismonth = yearmonth(platform::today());
    std::string text = listingsheader;
    for (std::size_t a = 0; a < lines.size(); ++a) {
        std::optional<platform::DateTime> date = pagedate(cell(a));
        if (!date) {
            continue;
        }
        if (yearmonth(*date) < thismonth) {
            break;  // the listings of earlier months follow
        }
        std::string code = cell(a + 1);
        if (yearmonth(*date) == thismonth && fourdigitnumber(code)) {
            std::string name = common::charremove(cell(a + 2), "●");
            if (!name.empty()) {
                listingadd(text, previous, code, name);
            }
        }
    }
    listingswrite(path, text, previous);
}

}  // namespace qarn::download
