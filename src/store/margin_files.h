#pragma once
// The margin block files qarnsNNN.dat of the price folder: 100 weekly slots per file,
// record 1 the dates, record k the margin balances of the stock whose data slot is k.

#include <array>

#include "platform/dates.h"
#include "store/fields.h"

namespace qarn::store {

constexpr std::size_t marginrecordlength = 1200;
constexpr int slotspermarginfile = 100;

/// A stock's week: sell and buy balances (0, 0 = not known).
struct marginentry {
    float sellbalance = 0;
    float buybalance = 0;
};

/// pricefolder + "qarnsNNN.dat".
std::string marginblockpath(int number);

/// The 100 slot dates of a margin file (0 = free); a missing file is created empty.
std::array<platform::DateTime, slotspermarginfile> readmargindates(int number);
/// A stock's 100 entries of a margin file; zeros when the file does not hold its record.
std::array<marginentry, slotspermarginfile> readmarginentries(int number, int dataslot);

/// The slot of the first margin file holding exactly that date (marginfilenumber set), or
/// the default.
int margindateslot(platform::DateTime date, int defaultslot);
/// -1 when every margin file from the first to the newest has content, else 0.
int marginfilescheck();
/// The last dated slot of the newest margin file not later than the chart stock's newest
/// weekly bar (marginfilenumber and marginlastdate set); the default when margin data is
/// not valid or the file holds no dated slot.
int marginlastslot(int defaultslot);
/// A new margin file: a record per stock of the master, every slot free and numbered.
Bytes emptymarginfile();
/// The slot of the newest margin file for the date: its own, or the first free one; when
/// the file is full and the date later than all of it, the next file is created and the
/// newest margin-file number raised (on disk and in memory, nothing else of the header).
/// The default when the date falls inside the newest file without a slot of its own.
int marginslotallocate(platform::DateTime date, int defaultslot);

}  // namespace qarn::store
