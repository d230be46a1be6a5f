#include "store/minute_day_files.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "platform/files.h"
#include "platform/kept_file.h"
#include "settings/settings.h"

namespace qarn::store {

namespace {

using DateTime = platform::DateTime;

/// Nanoseconds since the epoch on the system's own clock, the one file times are set from
/// (not the program's clock, which tests and replays move).
std::int64_t filesystemnow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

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

}  // namespace

DayFiles::DayFiles(int number, MinuteFilesKept::Files* kept, bool older)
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

void DayFiles::read(StockDay& day, int dataslot, int from, bool whole) const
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

void DayFiles::findquoted(StockDay& day, int dataslot) const
{
    if (!day.quoted) {
        day.dat.read(data[0].get(), maps[0], dataslot, 0, minuteslotsperday, holds(0, dataslot));
        day.quoted = day.dat.quotedslots();
        keepquoted(dataslot, *day.quoted);
    }
}

bool DayFiles::holds(std::size_t f, int dataslot) const
{
    const platform::RecordFile* file = data[f].get();
    return file != nullptr && dataslot >= 1 &&
           (lengths[f] >= static_cast<std::int64_t>(dataslot) * static_cast<std::int64_t>(minuterecordlength) ||
            file->holds(dataslot));
}

std::optional<int> DayFiles::keptquoted(int dataslot) const
{
    std::optional<int> quoted;
    if (settled && lastslots->stamp == stamp) {
        quoted = lastslots->at(dataslot);
    }
    return quoted || handed == nullptr ? quoted : handed->at(dataslot);
}

void DayFiles::keepquoted(int dataslot, int quoted) const
{
    if (lastslots != nullptr && lastslots->stamp == stamp) {
        lastslots->put(dataslot, quoted);
    }
}

StockDay readstockday(int number, int dataslot)
{
    StockDay day;
    const DayFiles files(number, nullptr, false);
    files.read(day, dataslot, 0, true);
    files.findquoted(day, dataslot);
    return day;
}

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

}  // namespace qarn::store
