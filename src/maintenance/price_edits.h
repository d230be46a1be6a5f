#pragma once
// Edits of the stored daily prices by hand: one day of one stock, the clearing of a stock's
// days up to a date, the correction of a stock's days from its correction file, and the
// reserving of block-file records for stocks added to the master. Every edit goes through
// a rollback journal of its own: all of it stands, or a failure puts every file back.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"
#include "store/daily_blocks.h"
#include "store/price_tables.h"

namespace qarn::store {
class storejournal;
}

namespace qarn::maintenance {

/// The shortest decimal text that reads back as the same 32-bit float, without exponent
/// ("980", "12.5", "12345678", "-1").
std::string singletext(float value);

/// The lines of a code page 932 text file as UTF-8; none when it cannot be read.
std::vector<std::string> textfileutf8lines(const std::string& path);

/// Appends the UTF-8 text to the code page 932 text file (created when missing), writing
/// the whole file through a temporary file; throws FileError when that fails.
void textfileappend(const std::string& path, const std::string& text);

/// Runs the edits through a journal of their own under the store lock and commits them
/// (after rolling back a journal an earlier edit left); on a failure every file is put
/// back and the end of the warning returned (unchangedtail). Refused while another copy
/// holds the store.
std::optional<std::string> journaledit(const std::function<void(store::storejournal&)>& edits);

/// The stock's day of the date as the block file stores it (no split adjustment); nothing
/// when the date is not a stored trading day or the file does not hold the stock's record.
std::optional<store::dailyslot> storedday(int dataslot, platform::DateTime date);

enum class correctionresult { written, notaday, norecord, failed };
/// Overwrites the stock's day of the date with the values. The place is looked up at the
/// call from the block files' dates, so a move of the first block file since the values
/// were shown cannot misplace them.
correctionresult pricecorrect(int dataslot, platform::DateTime date, const store::dailyslot& values,
                              std::string& failure);

/// Empties the stock's days from the first block file up to and including the day index,
/// and its margin weeks dated on or before the margin date (none after it).
std::optional<std::string> priceclear(int dataslot, int dayindex, platform::DateTime margindate);

/// Gives every block file from number 1 to the last an empty record for each stock slot of
/// the master that it does not hold yet.
void slotreserve(store::storejournal& journal);

/// The rows of a correction file: the date lines after its last line whose first field is
/// no date. A date line whose values are missing or not numbers is an error naming it.
struct correctionrows {
    std::vector<store::dailybar> rows;
    std::string error;
};
correctionrows correctionfileread(const std::string& path);

/// Corrects the stock of the code from the file code + ".csv" of the system folder (after
/// reserving records for added stocks), showing the message of whatever stops it: no code
/// or one that is not four digits, a missing file, a code the master lacks, a bad line.
void pricefilecorrect(store::storejournal& journal, const std::string& code);

/// The codes of the list file that a correction run takes, in file order: lines of exactly
/// four digits whose code the master holds.
std::vector<std::string> brandfilecodes(const std::string& path);

}  // namespace qarn::maintenance
