#pragma once
// Loading one stock's minute series from the minute-bar day files: for every shown day
// the stock's record of the day's .dat, .da1 and .da2 files is cut into bars of the
// series' length, split-adjusted and packed. While the newest traded bar is still the one
// the last build packed, only that packed bar is refreshed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/mapped_file.h"
#include "platform/record_file.h"
#include "store/minute_tables.h"

namespace qarn::store {

/// The chart stock (its master row at currentstockindex) at minutesperbar minutes, with
/// the previous day's daily values.
void minutebarload(int dataslot);
/// The chart stock at minutesperbarx minutes.
void minutebarloadx(int dataslot);
/// The chart stock at minutesperbary minutes.
void minutebarloady(int dataslot);
/// The second stock (its master row at secondstockindex) at minutesperbar minutes, with
/// its previous day's daily values.
void minutebarloadsecond(int dataslot);

/// Repacks the loaded base series and takes its previous-day values again.
void minuteindexrebuild();
/// Repack the loaded X and Y series; return the new packed counts.
std::int32_t minuteindexrebuildx();
std::int32_t minuteindexrebuildy();

/// What passes over the day files keep from one pass to the next, for as long as it lives:
/// each file mapped into memory (mapped anew only once the file at its path is another
/// file or of another length), and where each stock's minutes of an older day end (found
/// again once the file changed).
class MinuteFilesKept {
public:
    MinuteFilesKept();
    ~MinuteFilesKept();
    MinuteFilesKept(const MinuteFilesKept&) = delete;
    MinuteFilesKept& operator=(const MinuteFilesKept&) = delete;

    struct Files;
    Files& files();

    /// The mapping a pass keeps of the file at `path` while it maps the file with this
    /// stamp (the same file at the same length); null otherwise. Passes alone renew it.
    const platform::MappedFile* mapping(const std::string& path, const platform::RecordFile::Stamp& stamp) const;
    /// A reader found where a stock's minutes of the .dat file at `path` end (its slots up
    /// to the last that traded or holds a quote) with the file at `stamp`: kept for the
    /// passes while a HandedExtents lives, else let go.
    void extentfound(const std::string& path, const platform::RecordFile::Stamp& stamp, int dataslot, int quoted);

private:
    std::unique_ptr<Files> files_;
};

/// While one lives, where readers through `kept` find stocks' minutes end is kept there, and
/// a pass through `kept` takes it for those stocks, while the file is as it was found,
/// instead of reading their .dat records whole; forgotten when it ends. For the stocks'
/// values read just before a pass in the same tick (nothing writes the day files between).
class HandedExtents {
public:
    explicit HandedExtents(std::shared_ptr<MinuteFilesKept> kept);
    ~HandedExtents();
    HandedExtents(const HandedExtents&) = delete;
    HandedExtents& operator=(const HandedExtents&) = delete;

private:
    std::shared_ptr<MinuteFilesKept> kept_;
};

/// While one lives, a pass takes each day file it looked at as that look found it (which
/// file the path names, and its length) instead of looking at the path again, until
/// dayfilelooksrenew(): for a run whose passes nothing else interrupts but what it says so
/// by that call (the events it lets through, its own changes of the files' names or
/// lengths). Without one, every pass looks at every path. Files are still read as they are.
class DayFileLooksHeld {
public:
    DayFileLooksHeld();
    ~DayFileLooksHeld();
    DayFileLooksHeld(const DayFileLooksHeld&) = delete;
    DayFileLooksHeld& operator=(const DayFileLooksHeld&) = delete;
};
/// The next pass looks at every day file's path again.
void dayfilelooksrenew();
/// A look at another file's path, which a run holding its looks at the day files changes
/// in place alone or says so (dayfilelooksrenew()): taken again while the generation of
/// looks it was made in lasts, never while no DayFileLooksHeld lives.
class HeldLook {
public:
    /// True when the look at the path was made in the generation of looks now held.
    bool current(const std::string& path) const;
    /// The look at the path made now.
    void made(const std::string& path);

private:
    std::string path_;
    std::uint64_t generation_ = 0;  // the generation it was made in; 0: none held then
};

/// While one lives, the loaders above read the day files as a pass over many stocks needs:
/// each data file is opened and mapped once, at the pass's first read of its day, and its
/// date-times are decoded once; a stock's three records of a day file are taken up once
/// for all of its series (until forget()), and every load packs its series afresh, since
/// they held another stock's bars before; but a load of the stock and series that the
/// last pass's load left as they are, by the same rules, forms and packs again only the
/// bars from the first minute whose cells changed (and sets again the quotes handed on to
/// the bars after the last minute that traded or holds a quote). A pass that loads nothing
/// opens nothing. A file
/// missing at the first read of its day reads as empty for the rest of the pass; one
/// written in place is read as it is at each look (nothing writes the day files while a
/// pass reads them but the recording, between ticks). Given `kept`, what a pass keeps of
/// the files is taken from and left there for the next; the pass holds it while it lives.
///
///     store::MinutePass pass(kept);
///     for (...) { minutebarload(slot); minutebarloadx(slot); minutebarloady(slot); ... }
class MinutePass {
public:
    explicit MinutePass(std::shared_ptr<MinuteFilesKept> kept = nullptr);
    ~MinutePass();
    MinutePass(const MinutePass&) = delete;
    MinutePass& operator=(const MinutePass&) = delete;

    /// The loads of the series read only the newest shown days that hold `bars` packed
    /// bars (all shown days when they hold fewer), down to the day the minute charts show
    /// at least, and pack only those days: enough for lookups that count at most that
    /// many bars back from the newest. Nothing: every shown day (the start).
    void limit(MinuteSeries series, std::optional<std::int32_t> bars);
    /// The next load reads the stock's records again (a stock visited anew).
    void forget();

    struct Files;

private:
    std::unique_ptr<Files> files_;
};

/// The stamp of the day file at `path` as the running MinutePass found it at its first read
/// of that day: a reader during the pass that keeps the file open compares it with this
/// instead of looking at the path again, and so reads the file the pass reads. Nothing
/// outside a pass, for a file it has not looked at, or one it found missing.
std::optional<platform::RecordFile::Stamp> passdayfilestamp(const std::string& path);

}  // namespace qarn::store
