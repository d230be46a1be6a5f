#include "realtime/screening/engine/minute_prices_walk.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "platform/mapped_file.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_files.h"

namespace qarn::realtime {
namespace {

/// Which file a path names and its length, from one look at the path.
struct fileidentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t length = 0;
    friend bool operator==(const fileidentity&, const fileidentity&) = default;
};

/// The identity of the regular file at the path; nothing when there is none.
std::optional<fileidentity> identityat(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return fileidentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size)};
}

/// One data file of the walk: open and mapped while its path names the same file at the
/// same length. The mapping shows writes made in place; a file replaced, grown or cut is
/// opened afresh.
class keptfile {
public:
    /// Looks at the path: false, the file let go, when no file is there.
    bool look(const std::string& path)
    {
        const std::optional<fileidentity> now = identityat(path);
        if (!now) {
            file_.reset();
            map_.reset();
            return false;
        }
        if (!file_ || path != path_ || *now != opened_) {
            map_.reset();
            file_.emplace(path, store::minuterecordlength, platform::FileAccess::read);
            path_ = path;
            const platform::RecordFile::Stamp stamp = file_->stamp();
            opened_ = {stamp.device, stamp.inode, stamp.length};
            map_ = file_->map(stamp);
        }
        return true;
    }

    /// Record n's bytes as the file holds them now; null when it does not hold it.
    const std::uint8_t* record(int n)
    {
        if (n < 1) {
            return nullptr;
        }
        if (map_) {
            return map_->record(n, store::minuterecordlength);
        }
        return file_->readWhole(n, buffer_) ? buffer_.data() : nullptr;
    }

    /// Record 1's bytes, zeros where a short file does not hold it (zero date-times, as a
    /// reader of the whole file finds them).
    std::span<const std::uint8_t> first()
    {
        const std::uint8_t* bytes = record(1);
        if (bytes == nullptr) {
            (void)file_->readWhole(1, buffer_);
            bytes = buffer_.data();
        }
        return {bytes, store::minuterecordlength};
    }

private:
    std::string path_;
    std::optional<platform::RecordFile> file_;
    std::unique_ptr<const platform::MappedFile> map_;
    fileidentity opened_;  // the file open, as it was when opened
    platform::Bytes buffer_ = platform::Bytes(store::minuterecordlength, 0);
};

/// The bytes a kept decoding was made from.
struct decodedfrom {
    platform::Bytes bytes;
    bool made = false;

    bool same(std::span<const std::uint8_t> now) const
    {
        return made && std::equal(now.begin(), now.end(), bytes.begin(), bytes.end());
    }
    void take(std::span<const std::uint8_t> now)
    {
        bytes.assign(now.begin(), now.end());
        made = true;
    }
};

/// A stock's record of one data file, decoded again only when its bytes changed.
class keptrecord {
public:
    explicit keptrecord(bool datfile) : datfile_(datfile) {}

    /// The data slot's record of the file as it is now into `slots`, which keep it
    /// between reads; a file missing (`held` false) or not holding it reads as empty.
    void read(keptfile& file, bool held, int dataslot, store::minutedayrecord& slots)
    {
        const std::uint8_t* bytes = held ? file.record(dataslot) : nullptr;
        if (bytes == nullptr) {
            from_.made = false;
            slots = store::emptyminutedayrecord(datfile_);
            return;
        }
        const std::span<const std::uint8_t> record(bytes, store::minuterecordlength);
        if (dataslot != dataslot_ || !from_.same(record)) {
            dataslot_ = dataslot;
            from_.take(record);
            slots = store::decodeminutedayrecord(record);
        }
    }

private:
    bool datfile_;
    int dataslot_ = 0;
    decodedfrom from_;
};

/// A stock's day of one day file as the walk keeps it: the .dat file's date-times and
/// prices and, when `whole`, the .da1 book and .da2 quotes.
class keptday {
public:
    explicit keptday(bool whole) : whole_(whole) {}

    const minutestockday& read(const std::string& stem, int dataslot)
    {
        const std::string path = settings::minutefolder + stem;
        const bool dat = files_[0].look(path + ".dat");
        if (!dat) {
            times_.made = false;
            day_.slottimes.clear();
        } else if (const std::span<const std::uint8_t> first = files_[0].first(); !times_.same(first)) {
            times_.take(first);
            day_.slottimes = store::minutedatetimes(first);
        }
        records_[0].read(files_[0], dat, dataslot, day_.prices);
        if (whole_) {
            records_[1].read(files_[1], files_[1].look(path + ".da1"), dataslot, day_.book);
            records_[2].read(files_[2], files_[2].look(path + ".da2"), dataslot, day_.quotes);
        }
        return day_;
    }

private:
    bool whole_;
    std::array<keptfile, 3> files_;  // .dat, .da1, .da2
    decodedfrom times_;
    std::array<keptrecord, 3> records_{keptrecord(true), keptrecord(false), keptrecord(false)};
    minutestockday day_;
};

}  // namespace

struct minutepriceswalk::keptdays {
    std::map<std::string, keptday> prices;  // by stem: the .dat file alone
    std::map<std::string, keptday> days;    // by stem: the three files

    static const minutestockday& read(std::map<std::string, keptday>& kept, const std::string& stem, bool whole,
                                      int dataslot)
    {
        return kept.try_emplace(stem, whole).first->second.read(stem, dataslot);
    }
};

namespace {

minutepriceswalk::keptdays* activewalk = nullptr;

}  // namespace

minutepriceswalk::minutepriceswalk() : days_(std::make_unique<keptdays>())
{
    if (activewalk == nullptr) {
        activewalk = days_.get();
    }
}

minutepriceswalk::~minutepriceswalk()
{
    if (activewalk == days_.get()) {
        activewalk = nullptr;
    }
}

const minutestockday* walkminuteprices(int number, int dataslot)
{
    if (activewalk == nullptr) {
        return nullptr;
    }
    if (number < 1) {
        static const minutestockday none{store::emptyminutedayrecord(true), {}, {}, {}};
        return &none;
    }
    return &minutepriceswalk::keptdays::read(activewalk->prices, minutedaystem(number), false, dataslot);
}

const minutestockday* walkminutestockday(const std::string& stem, int dataslot)
{
    return activewalk != nullptr ? &minutepriceswalk::keptdays::read(activewalk->days, stem, true, dataslot)
                                : nullptr;
}

}  // namespace qarn::realtime
