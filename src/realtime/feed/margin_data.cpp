/*
 * Collects margin figures by borrowing the quote board, one batch of stocks at a time.
 * margindataget walks the index, gathers the codes that pass taken, and hands each batch to
 * batchlines, which writes a list file, loads the board from it, links the cells and appends the
 * rows to one CSV text. Board, rows and index order are shared state: the board's former list is
 * replaced, and the index is sorted by code for the walk and by reading again afterwards.
 */
#include "realtime/feed/margin_data.h"

#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "common/number_helpers.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/real_list.h"
#include "settings/settings.h"
#include "store/record_sorts.h"
#include "store/stock_lists.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

constexpr const char* header = "銘柄コード,銘柄名,現在値,逆日歩,信用売残,信用買残,信用倍率,残高貸株,残高融資,貸借倍率,回転日数";

/// Eligible for standardized margin lending, listed and not a pseudo code.
bool taken(const store::kanaindexrecord& entry)
{
    // The index entry may point outside the master, so this check must come before the record is
    // read.
    if (!store::stockmaster.contains(entry.masterindex)) {
        return false;
    }
    const store::stockmasterrecord& stock = store::stockmaster[entry.masterindex];
    return store::deletedcodecheck(stock.code) == 0 && (stock.listingtype == 4 || stock.listingtype == 5) &&
           stock.code >= 1300;
}

double cellnumber(const quotecell& cell)
{
    return platform::isNumeric(cell.text()) ? platform::parseNumber(cell.text()).value_or(0) : 0;
}

// Numeric text is passed on exactly as the cell shows it; blank or other text becomes "0", so that
// the column stays filled.
std::string celltext(const quotecell& cell) { return platform::isNumeric(cell.text()) ? cell.text() : "0"; }

/// The quotient to two decimals (halves away from zero), "0" when the divisor is 0.
std::string ratio(const quotecell& dividend, const quotecell& divisor)
{
    const double below = cellnumber(divisor);
    if (below == 0) {
        return "0";
    }
    // Without a value that fits the money type the result is "0" too. 20000 over 30000 gives
    // "0.67".
    const std::optional<platform::Money> quotient = platform::moneyFromDouble(cellnumber(dividend) / below);
    return quotient ? platform::formatNumber(platform::moneyToDouble(common::priceround(*quotient, 3))) : "0";
}

// The cells hold margin figures here, not what their names say: the high cell has the margin
// selling balance, the low cell the buying balance, the last cell the lent shares and the volume
// cell the financed ones. The order must match the columns of the header text. A buying balance of
// 30000 over a selling balance of 20000 gives 1.5.
std::string marginline(const boardrow& cells)
{
    const std::vector<std::string> fields = {
        cells[cellcode].text(),         cells[cellname].text(),     celltext(cells[cellbidquantity1]),
        celltext(cells[cellopen]),      celltext(cells[cellhigh]),  celltext(cells[celllow]),
        ratio(cells[celllow], cells[cellhigh]), celltext(cells[celllast]), celltext(cells[cellvolume]),
        ratio(cells[cellvolume], cells[celllast]), celltext(cells[cellchange])};
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : ",") + field;
    }
    return line;
}

/// Loads the batch onto the board, links it and adds a line for each board row that holds
/// one of the batch's stocks (a computer whose share skips rows keeps fewer).
void batchlines(const std::vector<std::int32_t>& batch, std::string& csv)
{
    std::string list;
    std::set<std::string> codes;
    for (std::int32_t code : batch) {
        list += std::to_string(code) + "\r\n";
        codes.insert(std::to_string(code));
    }
    // The file has to exist before the next call, which loads the board from it; the links are
    // then made for the rows that load produced.
    platform::replaceFile(marginbatchpath(), list);
    reallistload(marginbatchpath());
    marginlinkconnect(static_cast<std::int16_t>(quoterowcount));
    for (int k = 1; k <= quoterowcount; ++k) {
        if (codes.count(quoterows[k].rowcode) != 0) {
            // Rows count from 1 but the board from 0, hence k - 1.
            csv += platform::cp932FromUtf8Replacing(marginline(quoteboard.row(k - 1))) + "\r\n";
        }
    }
    // A list file that cannot be deleted does not stop the run; the next batch replaces it.
    std::error_code ignored;
    std::filesystem::remove(marginbatchpath(), ignored);
}

}  // namespace

std::string margincsvpath() { return settings::systemfolder + "N" + platform::formatDateCompact(platform::today()) + ".csv"; }

std::string marginbatchpath() { return settings::systemfolder + "日証金データ取得銘柄.txt"; }

void margindataget()
{
    store::kanaindexsortcode();
    std::string csv = platform::cp932FromUtf8(header) + "\r\n";
    std::vector<std::int32_t> batch;
    for (int j = 1; j <= store::kanaindexcount; ++j) {
        const store::kanaindexrecord& entry = store::kanaindex[j];
        if (taken(entry)) {
            batch.push_back(store::stockmaster[entry.masterindex].code);
        }
        // The last index entry flushes whatever is left, even when it was not taken itself. An
        // empty batch adds no lines, as no row's code is in the set.
        if (static_cast<int>(batch.size()) == quoterowlimit || j == store::kanaindexcount) {
            batchlines(batch, csv);
            batch.clear();
        }
    }
    // Written only after the last batch, so a run that ends early with an exception leaves the
    // day's earlier CSV as it was.
    platform::replaceFile(margincsvpath(), csv);
    rsslinkdisconnect(static_cast<std::int16_t>(quoterowcount));
    store::kanaindexsortreading();
}

}  // namespace qarn::realtime
