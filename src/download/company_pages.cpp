/*
 * Cuts fetched company pages into pieces, picks labelled values out of them and formats lines for
 * the code list and the company URL list. Pieces from companypagepieces go to portaladdress or
 * profileread, which find a value by its label and its place among the ">"-parts. The line writers
 * read the loaded stock master, and codelistline depends on the stock looked up last.
 */
#include "download/company_pages.h"

#include "common/kana_width.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "store/code_list.h"
#include "store/company_lists.h"
#include "store/system_tables.h"

namespace qarn::download {

const char* const companyrawfile = "meigaraindexx.txt";
const char* const companytextfile = "meigaraindex.txt";

namespace {

constexpr std::size_t namelimit = 25;
constexpr std::size_t readinglimit = 50;
constexpr std::size_t addresslimit = 80;
constexpr std::size_t addresspieces = 5;

/// The value of the piece after p: its second ">"-part before the first "<", no blanks.
std::string nextvalue(const std::vector<std::string>& pieces, std::size_t p)
{
    // A label in the last piece has no piece after it and gives an empty value.
    return p + 1 < pieces.size() ? common::blankremove(beforetag(textpart(pieces[p + 1], ">", 2))) : std::string();
}

// Drops one "(株)", the leading one first, so a name with the mark at both ends keeps the trailing
// one. The cut to the limit comes after, so the mark uses up none of it.
std::string registeredname(std::string name)
{
    const std::string mark = "(株)";
    if (name.rfind(mark, 0) == 0) {
        name.erase(0, mark.size());
    } else if (name.size() >= mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0) {
        name.erase(name.size() - mark.size());
    }
    return common::textlength(name) > namelimit ? common::textleft(name, namelimit) : name;
}

/// The first address among five pieces from first, else the fallback; at most 80 characters.
std::string profileaddress(const std::vector<std::string>& pieces, std::size_t first, const std::string& fallback)
{
    std::string address = fallback;
    // With the label at piece 10 and an offset of 1, first is 11 and pieces 11 to 15 are tried,
    // fewer at the page's end.
    for (std::size_t k = first; k < first + addresspieces && k < pieces.size(); ++k) {
        std::string value = common::blankremove(beforetag(textpart(pieces[k], ">", 2)));
        if (value.rfind("http", 0) == 0) {
            address = value;
            break;
        }
    }
    return common::textleft(address, addresslimit);
}

}  // namespace

std::vector<std::string> companypagepieces(const std::string& page)
{
    workfilesremove({companyrawfile, companytextfile});
    return pagepieces(pagesaveconverted(page, companyrawfile, companytextfile));
}

std::string portaladdress(const std::vector<std::string>& pieces)
{
    for (const std::string& piece : pieces) {
        // The first labelled piece decides: when its link does not begin with "http", the answer
        // is empty and later pieces are not tried.
        if (textpart(piece, ">", 3).rfind("【URL】", 0) == 0) {
            std::string link = textpart(textpart(piece, ">", 5), "\"", 2);
            return link.rfind("http", 0) == 0 ? link : std::string();
        }
    }
    return {};
}

companyprofile profileread(const std::vector<std::string>& pieces, std::size_t addressfrom,
                           const std::string& fallbackaddress)
{
    companyprofile profile;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        std::string label = textpart(pieces[p], ">", 2);
        // The longer label is tested first, since "社名よみ" also begins with "社名" and would otherwise
        // be stored as the name.
        if (label.rfind("社名よみ", 0) == 0) {
            profile.reading = common::textleft(common::halfwidthkana(nextvalue(pieces, p)), readinglimit);
        } else if (label.rfind("社名", 0) == 0) {
            profile.name = registeredname(nextvalue(pieces, p));
        } else if (label.rfind("URL", 0) == 0) {
            profile.address = profileaddress(pieces, p + addressfrom, fallbackaddress);
            profile.complete = true;
            break;
        }
    }
    return profile;
}

bool usable(const std::string& text) { return !text.empty() && text != "-"; }

std::string codelistline(std::int32_t code, const std::string& listname, const companyprofile& profile)
{
    // stocklookup must have found this same code before; the code parameter is only written, not
    // used to pick the row.
    const store::stockmasterrecord& stock = store::stockmaster[store::lookupstockindex];
    // A sector outside the range becomes 10, not the nearer bound: 331 gives 10, not 330.
    int sector = stock.sectorcode < 10 || stock.sectorcode > 330 ? 10 : stock.sectorcode;
    int listingtype = stock.listingtype == 0 ? stock.listingcode : stock.listingtype;
    store::codelistfields line;
    // Slot 0 stays blank, so the values sit in slots 1 to 8 and the count of 8 ends at the stock
    // rank.
    line.field = {"",           std::to_string(code),   std::to_string(stock.listingcode), listname,
                  profile.name, profile.reading,        std::to_string(sector),            std::to_string(listingtype),
                  std::to_string(stock.stockrank)};
    line.count = 8;
    return store::codelistlinewrite(line);
}

std::string companyurlline(std::int32_t code, const std::string& name, const std::string& address)
{
    return std::to_string(code) + "," + name + "," + address + "\r\n";
}

std::string companyurllines(const std::function<bool(std::int32_t)>& skip)
{
    std::string text;
    // Rows run from 2 up to and including stockcount, which is thus the last row's index and not a
    // number of stocks.
    for (int r = 2; r <= store::stockcount; ++r) {
        const store::stockmasterrecord& stock = store::stockmaster[r];
        if (skip && skip(stock.code)) {
            continue;
        }
        std::string name = common::textbeforeblank(common::textleft(stock.companyname, 8));
        text += companyurlline(stock.code, name, store::companyurlget(stock.code));
    }
    return text;
}

}  // namespace qarn::download
