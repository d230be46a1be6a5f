#include "store/minute_loader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <filesystem>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/kept_file.h"
#include "platform/mapped_file.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::store {

namespace {

using platform::DateTime;
using platform::Money;

/// A stock's record of one data file as read: the cells of one run of its slots, taken
/// straight from the bytes (the file's own where it is mapped). The slots after the run,
/// and a record the file does not hold, read as the file's empty record (a .dat minute
/// without trades, zeros elsewhere); the slots before it are never asked for.
class RecordCells {
public:
    explicit RecordCells(bool datfile) : datfile_(datfile) {}

    /// Nothing read.
    void clear()
    {
        from_ = to_ = 0;
        mapped_ = nullptr;
    }

    /// Reads the slots from .. to - 1 of the data slot's record of the file (none when
    /// null), as far as they are not read yet; what is read stays one run. A record that
    /// the file's mapping holds is taken whole from it, without a read. `held`: the file
    /// holds the whole record, as it is known before a part of it is read.
    void read(const platform::RecordFile* file, const platform::MappedFile* map, int dataslot, int from, int to,
              bool held)
    {
        if (file == nullptr || dataslot < 1 || from >= to) {
            return;
        }
        if (from_ == to_) {
            mapped_ = map != nullptr ? map->record(dataslot, minuterecordlength) : nullptr;
            if (mapped_ != nullptr) {
                from_ = 0;
                to_ = minuteslotsperday;
                held_ = true;
                return;
            }
            from_ = to_ = from;
        }
        if (from == 0 && to == minuteslotsperday && from_ == to_) {
            held_ = file->readWhole(dataslot, buffer());
            to_ = to;
            return;
        }
        held_ = held;
        if (from < from_) {
            readslots(file, dataslot, from, from_);
            from_ = from;
        }
        if (to > to_) {
            readslots(file, dataslot, to_, to);
            to_ = to;
        }
    }

    /// The bytes of the record when it holds every slot from .. to - 1, else null: the
    /// cells of such a run are taken with minutecellat, without a check per cell.
    const std::uint8_t* heldrun(std::size_t from, std::size_t to) const
    {
        return held_ && from >= static_cast<std::size_t>(from_) && to <= static_cast<std::size_t>(to_) ? record()
                                                                                                        : nullptr;
    }

    /// Cell c of slot s alone.
    float cell(std::size_t s, std::size_t c) const
    {
        if (holds(s)) {
            return minutecellat(record(), s, c);
        }
        return datfile_ && c == datvolume ? -1.0f : 0.0f;
    }

    /// The slots up to the last one that traded or holds a quote (0 when none): the only
    /// ones whose other files' cells a bar takes. The record must be read whole.
    int quotedslots() const { return held_ ? minuterecordextent(record()).quoted : 0; }

private:
    const std::uint8_t* record() const { return mapped_ != nullptr ? mapped_ : bytes_.data(); }

    bool holds(std::size_t s) const
    {
        return held_ && s >= static_cast<std::size_t>(from_) && s < static_cast<std::size_t>(to_);
    }

    void readslots(const platform::RecordFile* file, int dataslot, int from, int to)
    {
        if (held_) {
            const auto offset = static_cast<std::size_t>(from) * minuteslotlength;
            file->readPart(dataslot, offset,
                           buffer().subspan(offset, static_cast<std::size_t>(to - from) * minuteslotlength));
        }
    }

    /// The record's own bytes, made at the first read that is not taken from a mapping:
    /// the day files of a pass are mapped as a rule.
    std::span<std::uint8_t> buffer()
    {
        if (bytes_.empty()) {
            bytes_.assign(minuterecordlength, 0);
        }
        return bytes_;
    }

    Bytes bytes_;
    const std::uint8_t* mapped_ = nullptr;  // the record in the file's mapping, when taken from there
    int from_ = 0;  // the run of slots read: from_ .. to_ - 1
    int to_ = 0;
    bool held_ = false;  // the file holds the record
    bool datfile_;
};

/// One day file's minutes of the stock.
struct StockDay {
    std::shared_ptr<const std::vector<DateTime>> times;  // empty when the file has none
    RecordCells dat{true}, da1{false}, da2{false};
    bool read = false;  // the stock's day is taken up
    /// Its slots up to the last that traded or holds a quote: known once a read needed it.
    std::optional<int> quoted;
};

/// Nanoseconds since the epoch on the system's own clock, the one file times are set from
/// (not the program's clock, which tests and replays move).
std::int64_t filesystemnow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Each stock record's slots of one .dat file up to the last that traded or holds a quote,
/// by data slot, as they were found with the file in one state.
struct SlotExtents {
    platform::RecordFile::Stamp stamp;
    std::vector<std::int16_t> quoted;  // -1: not found

    std::optional<int> at(int dataslot) const
    {
        if (dataslot < 1 || dataslot > static_cast<int>(quoted.size())) {
            return std::nullopt;
        }
        const std::int16_t slots = quoted[static_cast<std::size_t>(dataslot - 1)];
        return slots < 0 ? std::nullopt : std::optional<int>(slots);
    }

    void put(int dataslot, int slots)
    {
        if (dataslot < 1) {
            return;
        }
        if (quoted.size() < static_cast<std::size_t>(dataslot)) {
            quoted.resize(static_cast<std::size_t>(dataslot), -1);
        }
        quoted[static_cast<std::size_t>(dataslot - 1)] = static_cast<std::int16_t>(slots);
    }
};

/// What earlier passes found of one .dat file's stock records, kept across passes, so that
/// a pass need not read an older day's records whole to know where its bars end. Taken
/// only while the file is in the state they were found in, and only once its modification
/// time lay well before the moment the state was looked at: a write in the same tick of
/// the file system's clock just after the look leaves the time as it was, and would go
/// unseen otherwise.
struct LastSlots : SlotExtents {
    static constexpr std::int64_t margin = 2'000'000'000;  // 2 s in nanoseconds

    std::int64_t lookedat = 0;  // filesystemnow() just before stamp was taken

    bool settled() const { return stamp.modified <= lookedat - margin; }
};

}  // namespace

/// What passes keep of one day file: the file open for reading and mapped while the path
/// names it; for a .dat file its date-times with the record they were decoded from, decoded
/// anew once that record changed; and for a .dat file of an older day what they found of
/// its records.
struct KeptDayFile {
    platform::KeptFile kept{minuterecordlength, platform::FileAccess::read};
    std::uint64_t lookedin = 0;  // the generation of looks of the last look at the path
    platform::RecordFile::Stamp looked;  // what that look found
    Bytes daterecord;
    std::shared_ptr<const std::vector<DateTime>> times;
    LastSlots lastslots;
    SlotExtents handed;  // what readers found while a HandedExtents lives

    /// The date-times of record 1 as it is now. A mapped record is compared where it lies
    /// and copied only once it changed: every pass looks at it.
    std::shared_ptr<const std::vector<DateTime>> datetimes()
    {
        const platform::MappedFile* map = kept.map();
        const std::uint8_t* mapped = map != nullptr ? map->record(1, minuterecordlength) : nullptr;
        Bytes record;
        if (mapped == nullptr) {
            record.assign(minuterecordlength, 0);
            kept.file()->readWhole(1, record);  // a short file gives zero date-times
        } else if (!times || !std::equal(daterecord.begin(), daterecord.end(), mapped, mapped + minuterecordlength)) {
            record.assign(mapped, mapped + minuterecordlength);
        } else {
            return times;
        }
        if (!times || record != daterecord) {
            times = std::make_shared<const std::vector<DateTime>>(minutedatetimes(record));
            daterecord = std::move(record);
        }
        return times;
    }
};

namespace {

/// The paths of the day files of one number in one folder (.dat, .da1, .da2), as text and
/// as the file system is handed them.
struct DayPaths {
    std::array<std::string, 3> texts;
    std::array<std::filesystem::path, 3> paths;

    DayPaths(const std::string& folder, int number)
    {
        for (std::size_t f = 0; f < minutedataextensions.size(); ++f) {
            texts[f] = minutefilepath(folder, number, minutedataextensions[f]);
            paths[f] = texts[f];
        }
    }
};

}  // namespace

struct MinuteFilesKept::Files {
    std::map<std::string, KeptDayFile> bypath;
    bool handing = false;
    /// The day files' paths by number (n at n - 1) in the minute folder they were made for.
    std::string pathfolder;
    std::vector<std::shared_ptr<const DayPaths>> daypaths;

    std::shared_ptr<const DayPaths> pathsof(int number)
    {
        if (pathfolder != settings::minutefolder) {
            pathfolder = settings::minutefolder;
            daypaths.clear();
        }
        if (daypaths.size() < static_cast<std::size_t>(number)) {
            daypaths.resize(static_cast<std::size_t>(number));
        }
        std::shared_ptr<const DayPaths>& paths = daypaths[static_cast<std::size_t>(number - 1)];
        if (!paths) {
            paths = std::make_shared<const DayPaths>(pathfolder, number);
        }
        return paths;
    }
};

namespace {

// While DayFileLooksHeld lives, a look at a day file's path of the current generation is
// taken again; dayfilelooksrenew() starts the next generation.
int looksheld = 0;
std::uint64_t lookgeneration = 1;

/// A day file's stamp as a pass looks at it: its identity and length, which tell whether a
/// mapping still shows it, and its modification time only when `timed`. A look without the
/// time leaves the writes of a run that stores ticks between its passes their coarse time
/// stamps (lookAtPath); such a stamp holds a time of 0.
std::optional<platform::RecordFile::Stamp> daystamp(const std::filesystem::path& path, bool timed)
{
    if (timed) {
        return platform::fileStamp(path);
    }
    const std::optional<platform::FileIdentity> look = platform::lookAtPath(path);
    if (!look) {
        return std::nullopt;
    }
    return platform::RecordFile::Stamp{*look, 0};
}

/// What the last look at a kept day file's path found, while looks are held and it is of
/// this generation; else nothing, and the path is looked at.
std::optional<platform::RecordFile::Stamp> lookedstamp(const MinuteFilesKept::Files* kept, const std::string& path)
{
    if (looksheld == 0 || kept == nullptr) {
        return std::nullopt;
    }
    const auto file = kept->bypath.find(path);
    if (file == kept->bypath.end() || file->second.lookedin != lookgeneration) {
        return std::nullopt;
    }
    return file->second.looked;
}

/// The day files of one number, opened read-only; null where a file is missing.
struct DayFiles {
    std::array<std::shared_ptr<const platform::RecordFile>, 3> data;  // .dat, .da1, .da2
    std::array<const platform::MappedFile*, 3> maps{};                // their mappings, where kept
    std::shared_ptr<const std::vector<DateTime>> times;
    std::array<std::int64_t, 3> lengths{};  // the files' lengths as the pass found them
    std::shared_ptr<const DayPaths> paths;
    std::array<std::optional<platform::RecordFile::Stamp>, 3> stamps;  // as the pass found them
    LastSlots* lastslots = nullptr;  // what earlier passes found of the .dat file, if kept
    const SlotExtents* handed = nullptr;  // what readers just found of it, if handed
    platform::RecordFile::Stamp stamp;
    bool settled = false;  // lastslots may be taken

    /// With `kept`, the files are looked at through the files and mappings kept there, and
    /// with `older` the .dat file's records are looked up in, and added to, what passes
    /// keep of it.
    DayFiles(int number, MinuteFilesKept::Files* kept, bool older)
    {
        const std::int64_t moment = filesystemnow();  // before the stamps: see LastSlots
        paths = kept != nullptr ? kept->pathsof(number) : std::make_shared<const DayPaths>(settings::minutefolder, number);
        // Only what passes keep of an older day's .dat file and what readers hand on are
        // taken by the file's modification time.
        const bool timed = kept != nullptr && (older || kept->handing);
        for (std::size_t f = 0; f < minutedataextensions.size(); ++f) {
            const std::string& path = paths->texts[f];
            const std::optional<platform::RecordFile::Stamp> looked = lookedstamp(kept, path);
            const std::optional<platform::RecordFile::Stamp>& found = stamps[f] =
                looked ? looked : daystamp(paths->paths[f], timed && f == 0);
            if (!found) {
                if (kept != nullptr) {
                    kept->bypath.erase(path);
                }
                continue;
            }
            lengths[f] = found->length;
            if (kept == nullptr) {
                data[f] = std::make_shared<platform::RecordFile>(paths->paths[f], minuterecordlength, platform::FileAccess::read);
                continue;
            }
            KeptDayFile& file = kept->bypath[path];
            file.kept.take(path, *found);
            file.lookedin = timed && f == 0 ? 0 : lookgeneration;  // a timed look is taken once
            file.looked = *found;
            data[f] = file.kept.file();
            maps[f] = file.kept.map();
            if (f != 0) {
                continue;
            }
            times = file.datetimes();
            stamp = *found;
            if (file.handed.stamp == stamp && !file.handed.quoted.empty()) {
                handed = &file.handed;
            }
            if (older) {
                if (file.lastslots.stamp != stamp || !file.lastslots.settled()) {
                    file.lastslots = LastSlots{{stamp, {}}, moment};
                }
                lastslots = &file.lastslots;
                settled = lastslots->settled();
            }
        }
        if (!times) {
            std::vector<DateTime> datetimes;
            if (data[0]) {
                Bytes record(minuterecordlength, 0);
                data[0]->readWhole(1, record);  // a short file gives zero date-times
                datetimes = minutedatetimes(record);
            }
            times = std::make_shared<const std::vector<DateTime>>(std::move(datetimes));
        }
    }

    /// The stock's records into the day: the slots from `from` on that its bars take, up to
    /// its last slot that traded or holds a quote (every slot when `whole`). That slot is
    /// found by reading the .dat record whole, or taken from what earlier passes found; a
    /// whole read of a day whose findings no pass keeps (the newest) leaves it to be found
    /// when a read needs it.
    void read(StockDay& day, int dataslot, int from, bool whole) const
    {
        if (!day.read) {
            day.times = times;
            day.dat.clear();
            day.da1.clear();
            day.da2.clear();
            day.quoted = whole ? std::nullopt : keptquoted(dataslot);
            day.read = true;
        }
        if (!whole || lastslots != nullptr) {
            findquoted(day, dataslot);
        }
        const int to = whole ? minuteslotsperday : *day.quoted;
        day.dat.read(data[0].get(), maps[0], dataslot, from, to, holds(0, dataslot));
        day.da1.read(data[1].get(), maps[1], dataslot, from, to, holds(1, dataslot));
        day.da2.read(data[2].get(), maps[2], dataslot, from, to, holds(2, dataslot));
    }

    /// Where the stock's minutes of the day end, unless it is known, from its .dat record
    /// read whole.
    void findquoted(StockDay& day, int dataslot) const
    {
        if (!day.quoted) {
            day.dat.read(data[0].get(), maps[0], dataslot, 0, minuteslotsperday, holds(0, dataslot));
            day.quoted = day.dat.quotedslots();
            keepquoted(dataslot, *day.quoted);
        }
    }

private:
    /// Whether file f holds the stock's whole record: known from its length at the pass's
    /// start, looked at again only for a record beyond it (a file grown since).
    bool holds(std::size_t f, int dataslot) const
    {
        const platform::RecordFile* file = data[f].get();
        return file != nullptr && dataslot >= 1 &&
               (lengths[f] >= static_cast<std::int64_t>(dataslot) * static_cast<std::int64_t>(minuterecordlength) ||
                file->holds(dataslot));
    }

    /// Where the stock's minutes end as earlier passes, or the readers just before this
    /// pass, found them with the file as it now is.
    std::optional<int> keptquoted(int dataslot) const
    {
        std::optional<int> quoted;
        if (settled && lastslots->stamp == stamp) {
            quoted = lastslots->at(dataslot);
        }
        return quoted || handed == nullptr ? quoted : handed->at(dataslot);
    }

    void keepquoted(int dataslot, int quoted) const
    {
        if (lastslots != nullptr && lastslots->stamp == stamp) {
            lastslots->put(dataslot, quoted);
        }
    }
};

StockDay readstockday(int number, int dataslot)
{
    StockDay day;
    const DayFiles files(number, nullptr, false);
    files.read(day, dataslot, 0, true);
    files.findquoted(day, dataslot);
    return day;
}

}  // namespace

/// The pass's open day files, their date-times, and the days of the stock read last. A day
/// file is opened and its date-times decoded at the pass's first read of that day: a pass
/// that loads no series (or only the newest days) opens nothing else.
struct MinutePass::Files {
    std::shared_ptr<MinuteFilesKept> kept;  // the caller's, or the pass's own
    std::vector<std::optional<DayFiles>> days;  // day number n at n - 1
    int stockslot = 0;           // the data slot whose days are held; 0: none
    std::vector<std::optional<StockDay>> stockdays;
    /// The bars last filled, which a series of the same stock and bar length takes as
    /// they are from the series they were filled into, while that series is as its load
    /// left it (its generation unchanged).
    struct Filled {
        int dataslot = 0;
        int stockindex = 0;
        std::int32_t perday = 0;
        std::optional<std::int32_t> limit;
        MinuteSeries series = MinuteSeries::base;
        std::uint64_t generation = 0;
        std::int32_t lasttraded = 0;
        std::int32_t first = 1;
        /// Where the fill took up the series' load before: that load's generation, and
        /// the lowest position the fill wrote.
        std::uint64_t tookup = 0;
        std::optional<std::int32_t> changedfrom;
    } filled;
    /// The packed bars each series' loads need (MinuteSeries order); none: every shown day.
    std::array<std::optional<std::int32_t>, 4> limits{};
    /// What each series' last load in the pass left empty (MinuteSeries order), which the
    /// next load need not empty again while the series is as that load left it.
    struct LeftEmpty {
        std::uint64_t generation = 0;
        std::int32_t first = 1;  // the bars below this position
        std::int32_t count = 0;  // the packed bars after this position
    };
    std::array<std::optional<LeftEmpty>, 4> leftempty{};

    /// The series' LeftEmpty when the series is still as its last load left it.
    std::optional<LeftEmpty> leftemptyof(MinuteSeries series) const
    {
        const std::optional<LeftEmpty>& left = leftempty[static_cast<std::size_t>(series)];
        return left && left->generation == minuteseriesgeneration(series) ? left : std::nullopt;
    }

    explicit Files(std::shared_ptr<MinuteFilesKept> given)
        : kept(given != nullptr ? std::move(given) : std::make_shared<MinuteFilesKept>()),
          days(static_cast<std::size_t>(std::max<int>(settings::minutefilecount, 0))),
          stockdays(days.size())
    {
    }

    /// Day file `number`, opened at its first use in the pass. Where the stocks' minutes
    /// end is taken from earlier passes for every day but the newest, the one the
    /// recording writes today.
    DayFiles& dayfiles(int number)
    {
        std::optional<DayFiles>& files = days[static_cast<std::size_t>(number - 1)];
        if (!files) {
            files.emplace(number, &kept->files(), number < static_cast<int>(days.size()));
        }
        return *files;
    }

    /// The stock's minutes of day file `number`; with `whole` false only the cells that
    /// its bars from slot `from` on take (a pass limited to the newest bars reads nothing
    /// else of them).
    const StockDay& stockday(int number, int dataslot, int from, bool whole)
    {
        if (dataslot != stockslot) {
            stockslot = dataslot;
            for (std::optional<StockDay>& day : stockdays) {
                if (day) {
                    day->read = false;  // read at the day's first use
                }
            }
        }
        std::optional<StockDay>& day = stockdays[static_cast<std::size_t>(number - 1)];
        if (!day) {
            day.emplace();
        }
        dayfiles(number).read(*day, dataslot, from, whole);
        return *day;
    }
};

namespace {

MinutePass::Files* activepass = nullptr;

/// The stock's minutes of day file `number`, through the pass when one is running; else
/// read whole into `scratch` once.
const StockDay& stockday(int number, int dataslot, int from, bool whole, std::optional<StockDay>& scratch)
{
    if (activepass != nullptr && number >= 1 && number <= static_cast<int>(activepass->days.size())) {
        return activepass->stockday(number, dataslot, from, whole);
    }
    if (!scratch) {
        scratch.emplace(readstockday(number, dataslot));
    }
    return *scratch;
}

/// The trading value of a minute (its volume times its average price, as money) added to
/// the bar's; false, the sum untouched, when it lies outside the money range (a damaged file).
/// Inline: it runs for every minute a bar is formed from.
[[gnu::always_inline]] inline bool addtradevalue(Money& sum, float volume, float averageprice)
{
    const std::optional<Money> money = platform::moneyFromDouble(volume * averageprice);
    Money total = 0;
    if (!money || __builtin_add_overflow(sum, *money, &total)) {
        return false;
    }
    sum = total;
    return true;
}

// A bar takes a minute's cells one by one from the records: a slot copied out whole
// would be read back while its cells are still being stored.
void takequotes(minutebar& bar, const StockDay& day, std::size_t s)
{
    bar.askquantity = day.da1.cell(s, da1askquantity);
    bar.asktotalquantity = day.da1.cell(s, da1asktotal);
    bar.bidquantity = day.da1.cell(s, da1bidquantity);
    bar.bidtotalquantity = day.da1.cell(s, da1bidtotal);
    bar.askprice = day.da2.cell(s, da2askprice);
    bar.bidprice = day.da2.cell(s, da2bidprice);
}

minutebar oneminutebar(const StockDay& day, std::size_t s)
{
    minutebar bar;
    bar.datetime = day.times->empty() ? 0 : (*day.times)[s];
    bar.open = day.dat.cell(s, datopen);
    bar.high = day.dat.cell(s, dathigh);
    bar.low = day.dat.cell(s, datlow);
    bar.close = day.dat.cell(s, datclose);
    bar.volume = day.dat.cell(s, datvolume);
    bar.pricetickcount = day.da2.cell(s, da2pricetick);
    bar.volumetickcount = day.da2.cell(s, da2volumetick);
    bar.averageprice = day.da2.cell(s, da2averageprice);
    takequotes(bar, day, s);
    return bar;
}

/// A bar's book quantities and quote prices, which a bar whose minutes bring none takes
/// from the bar before it.
void copyquotes(minutebar& to, const minutebar& from)
{
    to.askquantity = from.askquantity;
    to.asktotalquantity = from.asktotalquantity;
    to.bidquantity = from.bidquantity;
    to.bidtotalquantity = from.bidtotalquantity;
    to.askprice = from.askprice;
    to.bidprice = from.bidprice;
}

/// The cells of a run of slots that a record holds, taken without checks.
struct HeldCells {
    const std::uint8_t* record;

    float cell(std::size_t s, std::size_t c) const { return minutecellat(record, s, c); }
};

/// Bar k of the day at w minutes from its .dat and .da2 cells (a RecordCells or, where the
/// records hold the bar's slots, HeldCells). `quotes` carries the quantities and quote
/// prices from the day's previous bar into a bar whose minutes bring none; else they are
/// the last traded minute's (or the session's opening quote's).
template <typename Cells>
minutebar formbarof(const StockDay& day, const Cells& dat, const Cells& da2, int k, int w, minutebar& quotes)
{
    minutebar bar;
    copyquotes(bar, quotes);
    const auto first = static_cast<std::size_t>((k - 1) * w);
    bar.datetime = day.times->empty() ? 0 : (*day.times)[first];
    Money money = 0;
    std::optional<std::size_t> quoteslot;  // the minute whose book and quotes the bar takes
    const auto takeslotprices = [&](std::size_t s) {
        bar.open = dat.cell(s, datopen);
        bar.high = dat.cell(s, dathigh);
        bar.low = dat.cell(s, datlow);
        bar.close = dat.cell(s, datclose);
    };
    // The bar's first minute: its prices when it traded, else the day session's and the
    // evening session's opening quote.
    const float firstvolume = dat.cell(first, datvolume);
    if (firstvolume != -1 && addtradevalue(money, firstvolume, da2.cell(first, da2averageprice))) {
        takeslotprices(first);
        bar.volume = firstvolume;
        bar.pricetickcount = da2.cell(first, da2pricetick);
        bar.volumetickcount = da2.cell(first, da2volumetick);
        quoteslot = first;
    } else {
        // A minute whose trading value is out of range reads as one without trades.
        bar.volume = -1;
        if (dat.cell(first, datclose) != 0) {
            const int start = minuteofday(bar.datetime);
            if (start == 9 * 60 || start == 16 * 60 + 30) {
                takeslotprices(first);
                quoteslot = first;
            }
        }
    }
    for (std::size_t s = first + 1; s < first + static_cast<std::size_t>(w); ++s) {
        const float volume = dat.cell(s, datvolume);
        if (volume == -1 || !addtradevalue(money, volume, da2.cell(s, da2averageprice))) {
            continue;  // no trade: nothing of the minute counts
        }
        if (bar.open == 0) {
            bar.open = dat.cell(s, datopen);
        }
        bar.high = std::max(bar.high, dat.cell(s, dathigh));
        const float low = dat.cell(s, datlow);
        if (bar.low == 0 || bar.low > low) {
            bar.low = low;
        }
        bar.close = dat.cell(s, datclose);
        quoteslot = s;
        bar.volume = bar.volume == -1 ? volume : bar.volume + volume;
        bar.pricetickcount += da2.cell(s, da2pricetick);
        bar.volumetickcount += da2.cell(s, da2volumetick);
    }
    if (quoteslot) {
        takequotes(bar, day, *quoteslot);
    }
    bar.averageprice = (bar.volume != -1 && bar.volume != 0)
                           ? static_cast<float>(platform::moneyToDouble(money) / bar.volume)
                           : 0.0f;
    copyquotes(quotes, bar);
    return bar;
}

/// Bar k of the day at w minutes, read straight from the records where they hold its
/// minutes.
minutebar formbar(const StockDay& day, int k, int w, minutebar& quotes)
{
    const auto from = static_cast<std::size_t>((k - 1) * w);
    const auto to = from + static_cast<std::size_t>(w);
    const std::uint8_t* dat = day.dat.heldrun(from, to);
    const std::uint8_t* da2 = day.da2.heldrun(from, to);
    if (dat != nullptr && da2 != nullptr) {
        return formbarof(day, HeldCells{dat}, HeldCells{da2}, k, w, quotes);
    }
    return formbarof(day, day.dat, day.da2, k, w, quotes);
}

/// The two settings that change a bar as it is stored: bodies only, day session only.
void storerules(minutebar& bar)
{
    if (settings::daily_hige_check != 1) {
        const float top = std::max(bar.open, bar.close);
        const float bottom = std::min(bar.open, bar.close);
        bar.high = top;
        bar.low = bottom;
    }
    if (eveningdataoff == -1) {
        const int hour = minuteofday(bar.datetime) / 60;
        if (hour >= 16 || hour <= 8) {
            bar.volume = -1;
        }
    }
}

void splitadjust(minutebar& bar, const splitlistrow* splits)
{
    if (splits == nullptr) {
        return;
    }
    const DateTime date = platform::dateOnly(bar.datetime);
    for (const splitentry& split : splits->splits) {
        if (split.rightsdate < date) {
            continue;
        }
        bar.open /= split.ratio;
        bar.high /= split.ratio;
        bar.low /= split.ratio;
        bar.close /= split.ratio;
        bar.askprice /= split.ratio;
        bar.bidprice /= split.ratio;
        bar.averageprice /= split.ratio;
        if (bar.volume != -1) {
            bar.volume *= split.ratio;
        }
    }
}

const splitlistrow* splitsofstock(int stockindex)
{
    if (settings::bunkatsu_auto_check != 1 || !stockmaster.contains(stockindex)) {
        return nullptr;
    }
    const int row = splitlistindex(stockmaster[stockindex].code);
    return row == -999 || !splitlist.contains(row) ? nullptr : &splitlist[row];
}

/// The same quotes to the bit: a quote of -0 stays as the files give it.
bool samequotes(const minutebar& a, const minutebar& b)
{
    const auto same = [](float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
    return same(a.askquantity, b.askquantity) && same(a.asktotalquantity, b.asktotalquantity) &&
           same(a.bidquantity, b.bidquantity) && same(a.bidtotalquantity, b.bidtotalquantity) &&
           same(a.askprice, b.askprice) && same(a.bidprice, b.bidprice);
}

/// The first of the slots 0 .. slots - 1 whose bytes differ between two records; `slots`
/// when none does.
int firstdifference(const std::uint8_t* a, const std::uint8_t* b, int slots)
{
    constexpr int block = 16;
    int s = 0;
    while (s + block <= slots &&
           std::memcmp(a + s * minuteslotlength, b + s * minuteslotlength, block * minuteslotlength) == 0) {
        s += block;
    }
    while (s < slots && std::memcmp(a + s * minuteslotlength, b + s * minuteslotlength, minuteslotlength) == 0) {
        ++s;
    }
    return s;
}

/// The cells a day's bars take: its three records' slots up to the last that traded or
/// holds a quote (a bar takes nothing of a later minute), where the records hold them.
struct QuotedCells {
    int quoted = 0;
    std::array<const std::uint8_t*, 3> records{};  // .dat, .da1, .da2
};

std::optional<QuotedCells> quotedcells(const StockDay& day)
{
    QuotedCells cells;
    cells.quoted = day.quoted ? *day.quoted : day.dat.quotedslots();
    const auto to = static_cast<std::size_t>(cells.quoted);
    cells.records = {day.dat.heldrun(0, to), day.da1.heldrun(0, to), day.da2.heldrun(0, to)};
    if (cells.quoted > 0 && std::find(cells.records.begin(), cells.records.end(), nullptr) != cells.records.end()) {
        return std::nullopt;
    }
    return cells;
}

/// What a pass's load formed of one day filled whole: the cells its bars took, the quotes
/// each bar handed on to the next, which bars traded.
struct FormedDay {
    std::shared_ptr<const std::vector<DateTime>> times;
    int quoted = 0;
    std::array<Bytes, 3> cells;          // QuotedCells' slots
    std::vector<minutebar> carried;      // the quotes bar k hands on, at k - 1
    std::vector<std::uint8_t> traded;    // bar k at k - 1

    static FormedDay fresh(std::shared_ptr<const std::vector<DateTime>> times, std::int32_t perday)
    {
        FormedDay day;
        day.times = std::move(times);
        day.carried.assign(static_cast<std::size_t>(perday), {});
        day.traded.assign(static_cast<std::size_t>(perday), 0);
        return day;
    }

    /// The first slot whose cells differ from those kept, as far as both reach.
    int firstchanged(const QuotedCells& now) const
    {
        int changed = std::min(quoted, now.quoted);
        for (std::size_t f = 0; f < cells.size() && changed > 0; ++f) {
            changed = firstdifference(now.records[f], cells[f].data(), changed);
        }
        return changed;
    }

    /// The cells as they are now, those below slot `from` being the same.
    void keep(const QuotedCells& now, int from)
    {
        const std::size_t begin = static_cast<std::size_t>(from) * minuteslotlength;
        const std::size_t end = static_cast<std::size_t>(now.quoted) * minuteslotlength;
        for (std::size_t f = 0; f < cells.size(); ++f) {
            cells[f].resize(end);
            if (begin < end) {
                std::copy(now.records[f] + begin, now.records[f] + end,
                          cells[f].begin() + static_cast<std::ptrdiff_t>(begin));
            }
        }
        quoted = now.quoted;
    }
};

/// What, besides the day files' cells, a series' bars are formed by.
struct FormingRules {
    int dataslot = 0;
    int stockindex = 0;
    std::int32_t perday = 0;
    bool limited = false;
    int days = 0;
    int firstshown = 0;
    int bodiesonly = 0;  // daily_hige_check
    int eveningoff = 0;  // eveningdataoff
    std::vector<splitentry> splits;

    /// The same rules, the splits to the bit.
    bool same(const FormingRules& other) const
    {
        const auto bits = [](const splitentry& split) {
            return std::pair(std::bit_cast<std::uint32_t>(split.ratio), std::bit_cast<std::uint64_t>(split.rightsdate));
        };
        return dataslot == other.dataslot && stockindex == other.stockindex && perday == other.perday &&
               limited == other.limited && days == other.days && firstshown == other.firstshown &&
               bodiesonly == other.bodiesonly && eveningoff == other.eveningoff &&
               std::equal(splits.begin(), splits.end(), other.splits.begin(), other.splits.end(),
                          [&](const splitentry& a, const splitentry& b) { return bits(a) == bits(b); });
    }
};

/// What a pass's last load of a series formed of its days filled whole (day n at n - 1),
/// taken up by a later pass's load while the series is as that load left it: its
/// generation then, 0 when nothing is kept.
struct FormedSeries {
    std::uint64_t generation = 0;
    FormingRules rules;
    std::vector<std::optional<FormedDay>> days;
    /// For a series whose bars were copied from the series a pass filled: that series'
    /// generation as the load they were copied from left it.
    std::uint64_t copied = 0;
};

std::array<FormedSeries, 4> formedseries;  // MinuteSeries order

/// What a fill left: the position of the newest traded bar (0 when none) and the first
/// position it filled, below which the series is left out. With what a pass kept of the
/// series' last load (`formedkept`), and where that load left the series as it is, that
/// load's generation (`tookup`) and the lowest position the fill wrote (`changedfrom`):
/// the bars below are as that load left them. Bars copied from a series the pass filled
/// name it (`copiedfrom`).
struct Filling {
    std::int32_t lasttraded = 0;
    std::int32_t first = 1;
    bool formedkept = false;
    std::uint64_t tookup = 0;
    std::optional<std::int32_t> changedfrom;
    std::optional<MinuteSeries> copiedfrom;
};

/// Fills the series from the day files: every shown day, or with a limit the newest bars
/// until that many of them are packed. With a limit the days down to the one the minute
/// charts show are filled whole (its first bar gives the previous day's values); an older
/// day is filled from its last bar back, and only as far as the limit needs: there only
/// traded bars are packed, and their quotes are their own minutes'. The rest stays empty;
/// the bars below `emptybelow` are known to be empty already while the table keeps its size.
///
/// Given `formedkept`, what a day filled whole was formed from is kept there, and while
/// the series is as the last such load left it (same stock, same rules), a day is formed
/// again only from the bar of the first slot whose cells changed; the bars after the slots
/// that traded or hold a quote take none of their cells, only the quotes handed on to
/// them, which are set again only as far as they changed.
Filling fillseries(MinuteSeries series, int dataslot, int stockindex, std::optional<std::int32_t> limit = {},
                   std::int32_t emptybelow = 1, FormedSeries* formedkept = nullptr)
{
    const splitlistrow* splits = splitsofstock(stockindex);
    if (keepviewdate != -1 || minutedisplayday < 1) {
        minutedisplayday = settings::minutefilecount;
    }
    const std::int32_t perday = minuteseriesbarsperday(series);
    const int w = minuteslotsperday / perday;
    const int days = settings::minutefilecount;
    const int shown = settings::DaytimeFileViewcount;
    const int firstshown = shown < days ? days - shown + 1 : 1;
    // Every bar from the fill's first position on is assigned below, the ones before it
    // emptied at the end: the table is not emptied whole first.
    std::vector<minutebar>& bars = minuteseriesrefs(series).bars.rows();
    const bool resized = bars.size() != static_cast<std::size_t>(days * perday);
    if (resized) {
        emptybelow = 1;
        bars.resize(static_cast<std::size_t>(days * perday));
    }
    const auto bar = [&](int n, int k) -> minutebar& { return bars[static_cast<std::size_t>((n - 1) * perday + k - 1)]; };

    Filling filling{0, (firstshown - 1) * perday + 1, formedkept != nullptr, 0, std::nullopt, std::nullopt};
    std::int32_t written = days * perday + 1;  // the lowest position written
    // Bar k of day n, to be written in place: a bar built aside and copied in would be
    // read back while its last fields are still being stored.
    const auto writing = [&](int n, int k) -> minutebar& {
        written = std::min(written, (n - 1) * perday + k);
        return bar(n, k);
    };
    // Bar k of day n into the series; true when it traded.
    const auto fillbar = [&](const StockDay& day, int n, int k, minutebar& quotes) {
        minutebar formed = w == 1 ? oneminutebar(day, static_cast<std::size_t>(k - 1)) : formbar(day, k, w, quotes);
        storerules(formed);
        const bool traded = formed.volume != -1;
        if (traded) {
            filling.lasttraded = std::max(filling.lasttraded, (n - 1) * perday + k);
        }
        splitadjust(formed, splits);
        writing(n, k) = formed;
        return traded;
    };
    const auto starttime = [&](const StockDay& day, int k) {
        return day.times->empty() ? 0 : (*day.times)[static_cast<std::size_t>((k - 1) * w)];
    };
    const auto dayof = [&](int n, int from, std::optional<StockDay>& scratch) -> const StockDay& {
        return stockday(n, dataslot, from, !limit, scratch);
    };
    // The bar after the day's last minute that traded or holds a quote: with a limit it is
    // never packed, only its start and its lack of trades are needed.
    const auto barebar = [&](const StockDay& day, int n, int k) {
        minutebar& bare = writing(n, k);
        bare = minutebar{};
        bare.datetime = starttime(day, k);
        bare.volume = -1;
    };
    // Bars from .. to of day n as bars of their day formed them where none of their
    // minutes traded or holds a quote, handed other quotes: only their quotes are set
    // again, the rest of such a bar being as the rules leave an empty bar. Without splits
    // every bar takes the quotes as they are, in one walk over the bars.
    const auto requote = [&](int n, int from, int to, const minutebar& quotes) {
        if (from > to) {
            return;
        }
        minutebar* held = &bar(n, from);
        minutebar* const end = held + (to - from + 1);
        for (; held != end; ++held) {
            if (splits == nullptr) {
                copyquotes(*held, quotes);
                continue;
            }
            minutebar carried;
            copyquotes(carried, quotes);
            carried.datetime = held->datetime;
            splitadjust(carried, splits);
            copyquotes(*held, carried);
        }
        written = std::min(written, (n - 1) * perday + from);
    };
    // What the last load formed of each day, while the series is as it left it.
    std::vector<std::optional<FormedDay>> before(static_cast<std::size_t>(days));
    bool reused = false;
    if (formedkept != nullptr) {
        FormingRules rules{dataslot, stockindex, perday, limit.has_value(), days, firstshown,
                           settings::daily_hige_check, eveningdataoff,
                           splits != nullptr ? splits->splits.rows() : std::vector<splitentry>{}};
        reused = !resized && formedkept->generation != 0 &&
                 formedkept->generation == minuteseriesgeneration(series) && formedkept->rules.same(rules);
        if (reused) {
            filling.tookup = formedkept->generation;
            before = std::move(formedkept->days);
            before.resize(static_cast<std::size_t>(days));
        }
        formedkept->generation = 0;  // set again once the load is done
        formedkept->copied = 0;
        formedkept->rules = std::move(rules);
        formedkept->days.assign(static_cast<std::size_t>(days), std::nullopt);
    }
    const auto leftout = [&] {
        const std::int32_t from = std::min(emptybelow, filling.first);
        if (from < filling.first) {
            written = std::min(written, from);
        }
        std::fill(bars.begin() + (from - 1), bars.begin() + (filling.first - 1), minutebar{});
        if (reused) {
            filling.changedfrom = written;
        }
        return filling;
    };
    const auto formedbars = [&](const StockDay& day) { return limit ? (*day.quoted + w - 1) / w : perday; };
    const auto barsof = [w](int slots) { return (slots + w - 1) / w; };
    const auto fillday = [&](int n) {
        std::optional<StockDay> scratch;
        const StockDay& day = dayof(n, 0, scratch);
        const int formedcount = formedbars(day);
        const auto d = static_cast<std::size_t>(n - 1);
        const std::optional<QuotedCells> cells =
            formedkept != nullptr && w > 1 ? quotedcells(day) : std::optional<QuotedCells>();
        FormedDay* kept = nullptr;
        int first = 1;  // the bars formed again
        int last = perday;
        minutebar handedbefore;  // the quotes the bars after them held
        if (cells) {
            if (before[d] && before[d]->times == day.times) {
                kept = &formedkept->days[d].emplace(std::move(*before[d]));
                last = std::min(perday, std::max(barsof(cells->quoted), barsof(kept->quoted)));
                const int changed = kept->firstchanged(*cells);
                first = changed == cells->quoted && changed == kept->quoted ? last + 1 : changed / w + 1;
                if (barsof(kept->quoted) >= 1) {
                    handedbefore = kept->carried[static_cast<std::size_t>(barsof(kept->quoted) - 1)];
                }
            } else {
                kept = &formedkept->days[d].emplace(FormedDay::fresh(day.times, perday));
            }
        }
        minutebar quotes = first > 1 ? kept->carried[static_cast<std::size_t>(first - 2)] : minutebar{};
        for (int k = first; k <= last; ++k) {
            bool traded = false;
            if (k <= formedcount) {
                traded = fillbar(day, n, k, quotes);
            } else {
                barebar(day, n, k);
            }
            if (kept != nullptr) {
                kept->carried[static_cast<std::size_t>(k - 1)] = quotes;
                kept->traded[static_cast<std::size_t>(k - 1)] = traded ? 1 : 0;
            }
        }
        if (kept == nullptr) {
            return;
        }
        // After the bars formed again none of the minutes traded or holds a quote, in this
        // forming as in the last: they hold what the last bar before them hands on.
        if (!samequotes(quotes, handedbefore)) {
            requote(n, last + 1, formedcount, quotes);
        }
        for (int k = first - 1; k >= 1; --k) {
            if (kept->traded[static_cast<std::size_t>(k - 1)] != 0) {
                filling.lasttraded = std::max(filling.lasttraded, (n - 1) * perday + k);
                break;
            }
        }
        kept->keep(*cells, (first - 1) * w);
    };
    if (!limit) {
        for (int n = firstshown; n <= days; ++n) {
            fillday(n);
        }
        return leftout();
    }
    std::int32_t kept = 0;
    for (int n = days; n >= firstshown && kept < *limit; --n) {
        const std::int32_t daystart = (n - 1) * perday + 1;
        if (n >= minutedisplayday) {
            fillday(n);
            kept = barindexkeptcount(series, daystart);
            filling.first = daystart;
            if (n > minutedisplayday) {
                kept = std::min(kept, *limit - 1);  // the charts' day is still to come
            }
            continue;
        }
        // An older day, from its last bar back: its slots are read from the end back in
        // runs of as many bars as are still needed, more when some of them did not trade.
        std::optional<StockDay> scratch;
        const StockDay& day = dayof(n, minuteslotsperday, scratch);
        const int formed = formedbars(day);
        for (int k = perday; k > formed; --k) {
            barebar(day, n, k);
            filling.first = daystart + k - 1;
        }
        int readfrom = minuteslotsperday;
        for (int k = formed; k >= 1 && kept < *limit; --k) {
            if ((k - 1) * w < readfrom) {
                readfrom = std::max(0, (k - (*limit - kept)) * w);
                dayof(n, readfrom, scratch);
            }
            minutebar nothing;  // no quotes carried: an untraded bar is not packed here
            kept += fillbar(day, n, k, nothing) ? 1 : 0;
            filling.first = daystart + k - 1;
        }
    }
    return leftout();
}

/// Refreshes the newest packed bar when the newest traded bar is still the one the last
/// build packed (same start, same open); otherwise repacks the series from the fill's
/// first position.
void refreshorbuild(MinuteSeries series, Filling filling)
{
    const std::int32_t lasttraded = filling.lasttraded;
    const MinuteSeriesRefs s = minuteseriesrefs(series);
    s.map.resize(static_cast<std::size_t>(settings::minutefilecount * minuteseriesbarsperday(series)));
    const std::int32_t newest = s.map.empty() ? 0 : barindexlookup(series, 0, {});
    if (activepass == nullptr && newest > 0 && lasttraded > 0 && s.packed.contains(newest)) {
        const minutebar& bar = s.bars[lasttraded];
        if (s.packed[newest].datetime == bar.datetime && s.packed[newest].open == bar.open) {
            if (minuteforcerebuild != -1) {
                s.packed[newest] = bar;
                return;
            }
            minuteforcerebuild = 0;
        }
    }
    if (filling.copiedfrom) {
        barindexcopy(series, *filling.copiedfrom, filling.first, filling.changedfrom);
        return;
    }
    if (filling.changedfrom) {
        barindexrebuild(series, filling.first, *filling.changedfrom);
        return;
    }
    const std::optional<MinutePass::Files::LeftEmpty> left =
        activepass != nullptr ? activepass->leftemptyof(series) : std::nullopt;
    barindexbuild(series, filling.first, left ? std::optional(left->count) : std::nullopt);
}

/// The daily bar of the trading day before the shown minute day: during a real-time
/// analysis the day before the newest daily bar, else the newest day dated before the
/// shown day. Without such a day the values read as a day without data.
void storepreviousday(MinuteSeries series)
{
    const bool second = series == MinuteSeries::second;
    const BarTable& daily = second ? secondbars : dailybars;
    int row = 0;
    if (realtimeanalysisactive == -1) {
        row = newestdayindex - 1;
    } else {
        const MinuteBarTable& bars = minuteseriesrefs(series).bars;
        const std::int32_t first = (minutedisplayday - 1) * minuteseriesbarsperday(series) + 1;
        const DateTime shownday = bars.contains(first) ? platform::dateOnly(bars[first].datetime) : 0;
        for (int i = std::min<int>(newestdayindex, static_cast<int>(dailybars.size())); i >= 1; --i) {
            if (dailybars[i].date < shownday) {
                row = i;
                break;
            }
        }
    }
    dailybar day;  // no data: prices 0, volume -1
    if (daily.contains(row)) {
        day = daily[row];
    }
    float* open = second ? &previousdayopensecond : &previousdayopen;
    float* high = second ? &previousdayhighsecond : &previousdayhigh;
    float* low = second ? &previousdaylowsecond : &previousdaylow;
    float* close = second ? &previousdayclosesecond : &previousdayclose;
    float* volume = second ? &previousdayvolumesecond : &previousdayvolume;
    *open = day.open;
    *high = day.high;
    *low = day.low;
    *close = day.close;
    *volume = day.volume;
}

/// The bars of series `from` into series `to`, those from position `changed` on where
/// the tables are as long.
void copybars(MinuteSeries to, MinuteSeries from, std::int32_t changed)
{
    std::vector<minutebar>& bars = minuteseriesrefs(to).bars.rows();
    const std::vector<minutebar>& copied = minuteseriesrefs(from).bars.rows();
    if (changed <= 1 || bars.size() != copied.size()) {
        bars = copied;
        return;
    }
    std::copy(copied.begin() + (changed - 1), copied.end(), bars.begin() + (changed - 1));
}

/// fillseries, or during a pass the bars it filled last for the same stock, bar length
/// and limit.
Filling passfillseries(MinuteSeries series, int dataslot, int stockindex)
{
    if (activepass == nullptr) {
        return fillseries(series, dataslot, stockindex);
    }
    MinutePass::Files::Filled& filled = activepass->filled;
    const std::int32_t perday = minuteseriesbarsperday(series);
    const std::optional<std::int32_t> limit = activepass->limits[static_cast<std::size_t>(series)];
    if (filled.dataslot == dataslot && filled.stockindex == stockindex && filled.perday == perday &&
        filled.limit == limit && filled.generation == minuteseriesgeneration(filled.series)) {
        if (series == filled.series) {
            return {filled.lasttraded, filled.first, false, 0, std::nullopt, std::nullopt};
        }
        // Where the series still holds the bars copied from the filled series' load that
        // its fill took up, only those the fill wrote are copied again.
        FormedSeries& copy = formedseries[static_cast<std::size_t>(series)];
        const bool follows = filled.changedfrom && copy.copied != 0 && copy.copied == filled.tookup &&
                             copy.generation != 0 && copy.generation == minuteseriesgeneration(series);
        copybars(series, filled.series, follows ? *filled.changedfrom : 1);
        copy = FormedSeries{};
        copy.copied = filled.generation;
        return {filled.lasttraded, filled.first, true, 0, follows ? filled.changedfrom : std::nullopt, filled.series};
    }
    // What a load formed is kept only for a stock loaded again: a pass over many stocks, each
    // loaded once, keeps nothing.
    FormedSeries& formed = formedseries[static_cast<std::size_t>(series)];
    const bool again = formed.rules.dataslot == dataslot && formed.rules.stockindex == stockindex;
    if (!again) {
        formed = FormedSeries{};
        formed.rules.dataslot = dataslot;
        formed.rules.stockindex = stockindex;
    }
    const std::optional<MinutePass::Files::LeftEmpty> left = activepass->leftemptyof(series);
    const Filling filling =
        fillseries(series, dataslot, stockindex, limit, left ? left->first : 1, again ? &formed : nullptr);
    filled = {dataslot,      stockindex,     perday, limit, series, 0, filling.lasttraded, filling.first,
              filling.tookup, filling.changedfrom};
    return filling;
}

void load(MinuteSeries series, int dataslot, int stockindex)
{
    const Filling filling = passfillseries(series, dataslot, stockindex);
    refreshorbuild(series, filling);
    raiseminuteseriesgeneration(series);
    if (filling.formedkept) {
        formedseries[static_cast<std::size_t>(series)].generation = minuteseriesgeneration(series);
    }
    if (activepass != nullptr) {
        const std::uint64_t generation = minuteseriesgeneration(series);
        if (activepass->filled.series == series) {
            activepass->filled.generation = generation;
        }
        activepass->leftempty[static_cast<std::size_t>(series)] =
            MinutePass::Files::LeftEmpty{generation, filling.first, minuteseriesrefs(series).count};
    }
}

}  // namespace

MinuteFilesKept::MinuteFilesKept() : files_(std::make_unique<Files>()) {}

MinuteFilesKept::~MinuteFilesKept() = default;

MinuteFilesKept::Files& MinuteFilesKept::files() { return *files_; }

const platform::MappedFile* MinuteFilesKept::mapping(const std::string& path,
                                                     const platform::RecordFile::Stamp& stamp) const
{
    const auto kept = files_->bypath.find(path);
    return kept != files_->bypath.end() && kept->second.kept.shows(stamp) ? kept->second.kept.map() : nullptr;
}

void MinuteFilesKept::extentfound(const std::string& path, const platform::RecordFile::Stamp& stamp, int dataslot,
                                  int quoted)
{
    if (!files_->handing) {
        return;
    }
    SlotExtents& handed = files_->bypath[path].handed;
    if (handed.stamp != stamp) {
        handed = SlotExtents{stamp, {}};
    }
    handed.put(dataslot, quoted);
}

DayFileLooksHeld::DayFileLooksHeld()
{
    ++looksheld;
    dayfilelooksrenew();  // looks made before are not taken
}

DayFileLooksHeld::~DayFileLooksHeld()
{
    --looksheld;
    dayfilelooksrenew();
}

void dayfilelooksrenew() { ++lookgeneration; }

bool HeldLook::current(const std::string& path) const
{
    return looksheld > 0 && generation_ == lookgeneration && path == path_;
}

void HeldLook::made(const std::string& path)
{
    path_ = path;
    generation_ = looksheld > 0 ? lookgeneration : 0;
}

HandedExtents::HandedExtents(std::shared_ptr<MinuteFilesKept> kept) : kept_(std::move(kept))
{
    kept_->files().handing = true;
}

HandedExtents::~HandedExtents()
{
    MinuteFilesKept::Files& files = kept_->files();
    files.handing = false;
    for (auto& entry : files.bypath) {
        entry.second.handed = {};
    }
}

MinutePass::MinutePass(std::shared_ptr<MinuteFilesKept> kept) : files_(std::make_unique<Files>(std::move(kept)))
{
    if (activepass == nullptr) {
        activepass = files_.get();
    }
}

void MinutePass::limit(MinuteSeries series, std::optional<std::int32_t> bars)
{
    files_->limits[static_cast<std::size_t>(series)] = bars;
}

void MinutePass::forget()
{
    files_->stockslot = 0;
    files_->filled.dataslot = 0;
}

MinutePass::~MinutePass()
{
    if (activepass == files_.get()) {
        activepass = nullptr;
    }
}

std::optional<platform::RecordFile::Stamp> passdayfilestamp(const std::string& path)
{
    if (activepass == nullptr) {
        return std::nullopt;
    }
    for (const std::optional<DayFiles>& files : activepass->days) {
        for (std::size_t f = 0; files && f < files->stamps.size(); ++f) {
            if (files->paths->texts[f] == path) {
                return files->stamps[f];
            }
        }
    }
    return std::nullopt;
}

void minutebarload(int dataslot)
{
    load(MinuteSeries::base, dataslot, currentstockindex);
    storepreviousday(MinuteSeries::base);
}

void minutebarloadx(int dataslot) { load(MinuteSeries::x, dataslot, currentstockindex); }

void minutebarloady(int dataslot) { load(MinuteSeries::y, dataslot, currentstockindex); }

void minutebarloadsecond(int dataslot)
{
    load(MinuteSeries::second, dataslot, secondstockindex);
    storepreviousday(MinuteSeries::second);
}

void minuteindexrebuild()
{
    barindexbuild(MinuteSeries::base);
    storepreviousday(MinuteSeries::base);
}

std::int32_t minuteindexrebuildx() { return barindexbuild(MinuteSeries::x); }

std::int32_t minuteindexrebuildy() { return barindexbuild(MinuteSeries::y); }

}  // namespace qarn::store
