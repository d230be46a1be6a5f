/*
 * Copies the stock master into a scratch table, sorts that copy by data slot and builds both texts
 * in one pass, so the master keeps its own row order and the two lists cannot disagree on order.
 */
#include "download/stock_id_lists.h"

#include <filesystem>
#include <vector>

#include "common/heapsort.h"
#include "common/text_split.h"
#include "platform/encoding.h"
#include "platform/table.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::download {

platform::WriteResult stockidlistsave()
{
    std::string folder = settings::appfolder + "patrol/";
    if (!std::filesystem::is_directory(folder)) {
        return platform::WriteResult::failure("フォルダが見つかりません。（" + folder + "）");
    }
    // Stocks start at master row 2, so stockcount 4 means rows 2 to 4 and a count of 3; the floor
    // of 0 keeps an empty master from turning -1 into a huge table size.
    int count = std::max(store::stockcount - 1, 0);
    platform::Table<store::stockmasterrecord> stocks(static_cast<std::size_t>(count));
    for (int r = 2; r <= store::stockcount; ++r) {
        stocks[r - 1] = store::stockmaster[r];
    }
    common::heapsortby(stocks, count, [](const store::stockmasterrecord& stock) { return stock.dataslot; }, false);

    const std::string heading = "銘柄コード,銘柄ＩＤ（レコード）,銘柄名\r\n";
    std::string all = heading;
    std::string listed = heading;
    for (int i = 1; i <= count; ++i) {
        const store::stockmasterrecord& stock = stocks[i];
        std::string line = std::to_string(stock.code) + "," + std::to_string(stock.dataslot) + ",\"" +
                           common::blankremove(store::shortname(stock.companyname)) + "\"\r\n";
        all += line;
        if (stock.deletedflag == 0) {
            listed += line;
        }
    }
    platform::WriteResult written = platform::writeFileAtomically(
        folder + "銘柄ＩＤ順全銘柄（削除銘柄を除く）.txt", platform::cp932FromUtf8Replacing(listed));
    // Stopping here leaves the list with deleted stocks as it was; if only the second write fails,
    // the first list has already been replaced.
    if (!written) {
        return written;
    }
    return platform::writeFileAtomically(folder + "銘柄ＩＤ順全銘柄（削除銘柄を含む）.txt",
                                         platform::cp932FromUtf8Replacing(all));
}

}  // namespace qarn::download
