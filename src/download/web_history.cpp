#include "download/web_history.h"

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_tables.h"
#include "download/new_stocks.h"
#include "download/price_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"

namespace qarn::download {

std::string rankingdate;

namespace {

std::string compactdate(platform::DateTime date)
{
    std::string text = platform::formatDate(date);
    return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
}

}  // namespace

void rankingdateread(const std::string& path)
{
    for (const std::string& line : readtextlines(path)) {
        common::TextParts pieces = common::textsplit(line, "\n");
        for (const std::string& piece : pieces) {
            std::string head = common::textleft(piece, 10);
            if (common::textlength(head) == 10 && platform::parseDate(head)) {
                rankingdate = head.substr(0, 4) + head.substr(5, 2) + head.substr(8, 2);
                return;
            }
        }
    }
    rankingdate = compactdate(platform::today());
}

void codelistmasterupdate(const std::string& path)
{
    std::vector<std::string> lines = readtextlines(path);
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        if (!platform::isNumeric(common::textleft(line, 4)) || isdateline(line)) {
            continue;
        }
        common::TextParts f = common::textsplit(line, ",");
        platform::notifier().yieldToEvents();
        if (common::textlength(f[1]) != 4 || !platform::isNumeric(f[1])) {
            continue;
        }
        int row = store::stockmasterrow(static_cast<std::int32_t>(*platform::parseNumber(f[1])));
        if (row == -999 || f.size() < 8) {
            continue;
        }
        try {
            store::stockmasterrecord updated = store::stockmaster[row];
            updated.listingcode = int16value(f[2], n, line);
            std::size_t namelength = common::textlength(f[3]);
            updated.companyname = mastername(namelength >= 2 ? common::textmid(f[3], 2, namelength - 2) : "");
            updated.sectorcode = int16value(f[6], n, line);
            updated.listingtype = int16value(f[7], n, line);
            updated.stockrank = int16value(f[8], n, line);
            store::stockmaster[row] = updated;
        } catch (const importfailure& refused) {
            refusedlines.push_back(path + " " + std::to_string(n) + "行目：" + line);
        }
    }
    std::string master = settings::systemfolder + "qarn.sys";
    auto written = platform::writeFileAtomically(master, stockmasterfilebytes());
    if (!written) {
        throw importfailure(errfileaccess, "ファイルに書き込めません。（" + master + "）");
    }
    store::stockmasterload(settings::systemfolder, settings::deleteshow_check);
}

}  // namespace qarn::download
