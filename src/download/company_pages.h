#pragma once
// The company pages of the two portals, read alike by the company data of new stocks and by
// the company profile collection: the first portal's page gives the company's web address
// behind its "【URL】" label, the second's the registered name, its reading and the address
// behind the labels 社名, 社名よみ and URL. Also the lines of 企業url.txt and of the code list
// that both write.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "download/web_pages.h"

namespace qarn::download {

/// The work files of a company page in the yahoo folder: the bytes as fetched, then
/// converted from EUC-JP.
extern const char* const companyrawfile;
extern const char* const companytextfile;

/// Deletes both work files, then writes the page into them and returns its pieces (lines
/// cut again at line feeds) as UTF-8.
std::vector<std::string> companypagepieces(const std::string& page);

/// The link of the first "【URL】" piece of a first-portal page, when it begins with "http".
std::string portaladdress(const std::vector<std::string>& pieces);

struct companyprofile {
    std::string name;
    std::string reading;
    std::string address;
    bool complete = false;  // the page had its "URL" piece
};

/// The profile of a second-portal page: the later 社名 and 社名よみ before the "URL" piece,
/// and the first address in the five pieces from addressfrom pieces after that label (0 the
/// label's own piece), else the fallback.
companyprofile profileread(const std::vector<std::string>& pieces, std::size_t addressfrom,
                           const std::string& fallbackaddress);

/// A name or reading that may be written: not empty and not "-".
bool usable(const std::string& text);

/// The code-list line of the looked-up stock (stocklookup): code, listing code, the list
/// name, the profile's name and reading, the sector code held to 10..330, the listing kind
/// (the listing code when it is 0) and the stock rank.
std::string codelistline(std::int32_t code, const std::string& listname, const companyprofile& profile);

/// "code,name,address" and CR LF.
std::string companyurlline(std::int32_t code, const std::string& name, const std::string& address);
/// A line per stock of the master, in master order, with the address the loaded company URL
/// list holds; the stocks skip names are left out.
std::string companyurllines(const std::function<bool(std::int32_t)>& skip);

}  // namespace qarn::download
