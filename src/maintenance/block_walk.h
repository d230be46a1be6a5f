#pragma once
// The walk that lays one stock's dated rows into its days of the daily block files: file
// by file, each row into the day whose stored date equals the row's. The file-based price
// correction and the block-file builder and fixer share it; they differ only in what a row
// on a day the files do not hold does.

#include <functional>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "store/price_tables.h"

namespace qarn::store {
class storejournal;
}

namespace qarn::maintenance {

/// Shows the item in work (a code) with the share done in percent and lets pending window
/// events run; called once per item of a whole-market pass.
using toolprogress = std::function<void(const std::string& item, double percent)>;

/// Where the walk reads and writes the block files' records.
class blockrecords {
public:
    virtual ~blockrecords() = default;
    /// Record 1 of block file n: its date slots.
    virtual platform::Bytes dates(int file) = 0;
    virtual platform::Bytes read(int file, int dataslot) = 0;
    virtual void write(int file, int dataslot, const platform::Bytes& record) = 0;
};

/// The block files of the price folder, read and written through the journal.
class journalblockrecords : public blockrecords {
public:
    explicit journalblockrecords(store::storejournal& journal) : journal_(journal) {}
    platform::Bytes dates(int file) override;
    platform::Bytes read(int file, int dataslot) override;
    void write(int file, int dataslot, const platform::Bytes& record) override;

private:
    store::storejournal& journal_;
};

/// What a row dated on a day the block files do not hold (or out of date order) does:
/// ends the walk there, or is dropped while the later rows still go in.
enum class unstoredrow { stop, drop };

/// Lays the rows, ascending by date, into the stock's days of block files first to last.
/// A day without a row keeps what it held. Only the records it changed are written back.
void blockdayswalk(blockrecords& files, int dataslot, const std::vector<store::dailybar>& rows, int first, int last,
                   unstoredrow rule);

}  // namespace qarn::maintenance
