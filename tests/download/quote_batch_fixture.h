#pragma once
// A download list for the quote pages of support/quote_batch_page.h, the paths they are
// served at and the price lines they give.

#include <string>
#include <vector>

#include "download/web_download_state.h"
#include "import_fixture.h"
#include "platform/encoding.h"
#include "support/loopback_server.h"
#include "support/quote_batch_page.h"

namespace qarn::testing {

/// The download list of the codes, each named "株<code>", listing code 1, sector 50; the
/// last newlistings of them new listings.
inline void downloadlistset(const std::vector<std::string>& codes, int newlistings = 0)
{
    download::downloadlist.clear();
    for (const std::string& code : codes) {
        download::downloadlist.push_back({code, "1", "\"株" + code + "\"", "50"});
    }
    download::newlistingcount = newlistings;
}

/// "/q?s=<codes joined by ,>&d=t": the first source's page path of the codes.
inline std::string batchpath(const std::vector<std::string>& symbols)
{
    std::string path = "/q?s=";
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        path += (i == 0 ? "" : ",") + symbols[i];
    }
    return path + "&d=t";
}

/// The price line a block writes for the code: "code,1,"株code",5000,5100,4900,5050,123.4,50".
inline std::string pricelineof(const std::string& code, const std::string& prices = "5000,5100,4900,5050,123.4")
{
    return code + ",1,\"株" + code + "\"," + prices + ",50\r\n";
}

}  // namespace qarn::testing
