#pragma once
// The company URL list 企業url.txt of the system folder ("code,short name,address" a stock)
// kept by the system window: rebuilt from the list pages of an investment site that the
// user saved as html/listshare1.htm to html/listshare9.htm, rewritten from the list in
// memory, the stocks without an address listed in urlなし企業.txt, and their addresses
// looked up on the company-detail pages of a company-data site (companydata_host) into
// html/企業url.txt. Page texts lose their commas and double quotes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/block_walk.h"
#include "platform/files.h"

namespace qarn::maintenance {

/// The line "code,name,address" of a saved list page's link whose text is the name with
/// the code in brackets: href="address">name(1234)... or, with an opening tag before the
/// name, href="address"><small>name(1234)... (blanks removed first). Nothing for another
/// line, or a link text without its closing bracket.
std::optional<std::string> companylinkline(std::string_view line);

/// The company's address on a company-detail page: the first text between tags that
/// begins with "http:" once its blanks are removed; nothing when the page has none.
std::optional<std::string> companydetailaddress(std::string_view page);

struct companyurloutcome {
    /// A file that could not be written, or a run that could not start; empty when done.
    std::string failure;
    /// What could not be read: saved pages that are missing, pages that could not be
    /// fetched, each with its reason.
    std::vector<std::string> missing;
};

/// html/投資レーダー企業url.txt built from the saved list pages, the old 企業url.txt kept as
/// 企業oldurl.txt, the new list loaded and 企業url.txt rewritten from it for every stock of
/// the master. Nothing changes when none of the nine pages can be read.
companyurloutcome companyurlsrebuild();
/// 企業url.txt rewritten from the list in memory: a line for every stock of the master in
/// master order, its address empty when the list has none.
platform::WriteResult companyurlsrewrite();
/// urlなし企業.txt: "code,short name," for every stock neither deleted nor with an address.
platform::WriteResult urllesscompanieswrite();
/// The addresses of the stocks of urlなし企業.txt from their company-detail pages, added to
/// html/企業url.txt when the run ends. A code the master lacks is reported as the code box
/// reports it and passed over.
companyurloutcome companyurlslookup(const toolprogress& progress);

}  // namespace qarn::maintenance
