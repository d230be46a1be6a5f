#pragma once
// The position list file of the automatic-order program as the automatic-trading passes
// read it: where it lies, when it was last written, its lines cut into fields, the
// trading state that goes with a listed position and the entry values a position gives
// the acquisition words.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/text_split.h"
#include "formula/inputs.h"
#include "platform/dates.h"
#include "platform/table.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

/// The program's folder, the file name the window shows, "_" and the multi-system number
/// in three digits when one is set, ".txt"; "" while the program's folder is not set.
std::string positionlistpath();

/// The position list file as found: its path and local modification time.
struct positionlistfile {
    std::string path;
    platform::DateTime written = 0;
};
/// The position list file when it exists; otherwise the position table is emptied.
std::optional<positionlistfile> positionlistfound();

/// The file's local modification time, to the fraction of its second; nothing when it does
/// not exist.
std::optional<platform::DateTime> filewrittentime(const std::string& path);

/// The file's lines (code page 932) cut at ",".
std::vector<common::TextParts> positionlistlines(const std::string& path);

/// The first row of the table with the code, or 0.
long long firstrowwithcode(const platform::Table<screenstockrecord>& stocks, std::int32_t code);

/// The trading state of a listed position's stock: that of its registered row, or one of
/// its own when it is not registered.
autotradestate& positionstate(std::int32_t code);

/// How a pass finds the highs and lows around a position's entry.
using positionhighlowfunction = void (*)(int dataslot, int entryslot, std::int16_t buysellindex,
                                         formula::AcquisitionTrack& track);

/// The position's entry price, time and date into the acquisition words, with its highs
/// and lows before and after the entry.
void positiontrackset(const positionrecord& position, positionhighlowfunction highlow);

}  // namespace qarn::realtime
