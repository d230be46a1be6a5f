#include "realtime/screening/engine/minute_prices_walk.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/kept_file.h"
#include "platform/mapped_cuts.h"
#include "settings/settings.h"
#include "store/minute_files.h"

namespace qarn::realtime {
namespace {

/// One data file of the walk: open and mapped while its path names it (KeptFile).
class keptfile {
public:
    /// Looks at the path: false, the file let go, when no file is there.
    bool look(const std::string& path)
    {
        const std::optional<platform::FileIdentity> found = file_.look(path);
        if (!found) {
            file_.close();
            return false;
        }
        file_.take(path, found);
        return true;
    }

    const platform::MappedFile* map() { return file_.map(); }

    /// Record n's bytes as the file holds them now; null when it does not hold it.
    const std::uint8_t* record(int n) { return file_.record(n, buffer_); }

    /// Record 1's bytes, zeros where a short file does not hold it (zero date-times, as a
    /// reader of the whole file finds them).
    std::span<const std::uint8_t> first()
    {
        const std::uint8_t* bytes = record(1);
        if (bytes == nullptr) {
            (void)file_.file()->readWhole(1, buffer_);
            bytes = buffer_.data();
        }
        return {bytes, store::minuterecordlength};
    }

private:
    platform::KeptFile file_{store::minuterecordlength, platform::FileAccess::read};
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

/// A stock's prices of one day file as the walk keeps them: the .dat file's date-times and
/// the stock's record, each decoded again only when its bytes changed.
class keptday {
public:
    const minutestockday& read(const std::string& stem, int dataslot)
    {
        if (!file_.look(settings::minutefolder + stem + ".dat")) {
            times_.made = prices_.made = false;
            day_ = {store::emptyminutedayrecord(true), {}, {}, {}};
            return day_;
        }
        if (const std::span<const std::uint8_t> first = file_.first(); !times_.same(first)) {
            times_.take(first);
            day_.slottimes = store::minutedatetimes(first);
        }
        const std::uint8_t* bytes = file_.record(dataslot);
        if (bytes == nullptr) {
            prices_.made = false;
            day_.prices = store::emptyminutedayrecord(true);
            return day_;
        }
        const std::span<const std::uint8_t> record(bytes, store::minuterecordlength);
        if (dataslot != dataslot_ || !prices_.same(record)) {
            dataslot_ = dataslot;
            prices_.take(record);
            day_.prices = store::decodeminutedayrecord(record);
        }
        return day_;
    }

    const platform::MappedFile* map() { return file_.map(); }

private:
    keptfile file_;
    decodedfrom times_;
    decodedfrom prices_;
    int dataslot_ = 0;
    minutestockday day_;
};

}  // namespace

struct minutepriceswalk::keptdays {
    std::map<int, keptday> bynumber;
    platform::CutsSeen cuts;

    /// Throws FileError naming the first .dat file of the walk found cut under its mapping
    /// (MappedFile::cut): what a read took from it is not the file's.
    void uncut()
    {
        cuts.look([this](auto stop) {
            for (auto& [number, day] : bynumber) {
                stop(day.map(), settings::minutefolder + minutedaystem(number) + ".dat");
            }
        });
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
    const minutestockday& day = activewalk->bynumber[number].read(minutedaystem(number), dataslot);
    activewalk->uncut();
    return &day;
}

}  // namespace qarn::realtime
