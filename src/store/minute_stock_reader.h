#pragma once
// A minute-bar data file read stock after stock by one caller.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/mapped_file.h"
#include "platform/record_file.h"
#include "store/minute_files.h"

namespace qarn::store {

/// One data file opened and mapped once, and for a .dat file its record 1's date-times
/// decoded once, for reading many stocks' records of it in a row: each read gives what
/// readminutestock gives for the stock, as the file is at that moment.
class minutestockreader {
public:
    minutestockreader(const std::string& path, bool datfile);

    /// The date-times of record 1 (.dat only; empty when not read).
    const std::vector<platform::DateTime>& datetimes() const { return datetimes_; }
    minutedayrecord record(int dataslot);
    /// The same into `slots`, whose storage is used again.
    void record(int dataslot, minutedayrecord& slots);

private:
    bool datfile_;
    std::optional<platform::RecordFile> file_;  // none when the file is missing
    std::unique_ptr<const platform::MappedFile> map_;  // null when it cannot be mapped
    std::vector<platform::DateTime> datetimes_;
    platform::Bytes record_;
};

}  // namespace qarn::store
