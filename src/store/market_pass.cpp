#include "store/market_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/mapped_cuts.h"
#include "platform/mapped_file.h"
#include "platform/record_file.h"
#include "store/record_file_cache.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::store {

// The block files of the pass, read a run of records at a time, and the dates of every stored day.
class MarketPass::Files final : public blockparts {
public:
    Files()
    {
        const int count = std::max(masterheader.lastblockfile - masterheader.firstblockfile + 1, 0);
        batches_.resize(static_cast<std::size_t>(count));
        maps_.resize(static_cast<std::size_t>(count));
        dates_.resize(static_cast<std::size_t>(count));
        std::array<std::uint8_t, dailyblockrecordlength> record;
        for (int i = 0; i < count; ++i) {
            const std::string path = dailyblockpath(masterheader.firstblockfile + i);
            cachedrecordfile(path, dailyblockrecordlength).readWhole(1, record);  // a short or empty file reads as unstamped slots
            maps_[static_cast<std::size_t>(i)] = cachedrecordmap(path, dailyblockrecordlength);
            for (int t = 0; t < daysperblock; ++t) {
                dates_[i][t] = dailydateslotfrom(std::span(record).subspan(static_cast<std::size_t>(t) * 20).first<20>()).date;
            }
        }
        const int n = std::max(headerdaycount(masterheader), 0);
        std::vector<platform::DateTime> stored(static_cast<std::size_t>(n));
        for (int day = 1; day <= n; ++day) {
            stored[static_cast<std::size_t>(day - 1)] = date(day);
        }
        openings_ = periodopenings(stored);
    }

    /// The date of stored day index day (from 1).
    platform::DateTime date(int day) const
    {
        return dates_[static_cast<std::size_t>((day - 1) / daysperblock)][(day - 1) % daysperblock];
    }

    /// Whether stored day index day opens a period (periodopening flags).
    bool opens(int day, std::uint8_t opening) const
    {
        return (openings_[static_cast<std::size_t>(day - 1)] & opening) != 0;
    }

    const periodstarts* starts(int first, int count, platform::DateTime asof) override
    {
        while (count > 1 && date(first + count - 1) > asof) {
            --count;
        }
        if (first != startsfirst_ || count != startscount_) {
            const auto from = static_cast<std::size_t>(first - 1);
            starts_ = periodstartsof(std::span(openings_).subspan(from, static_cast<std::size_t>(count)));
            startsfirst_ = first;
            startscount_ = count;
        }
        return &starts_;
    }

    /// Throws FileError naming the first block file of the pass that a look found cut while
    /// the pass read it (MappedFile::cut), at every load from then on: what a load reads from
    /// it is not the file's.
    void uncut()
    {
        cuts_.look([this](auto stop) {
            for (std::size_t i = 0; i < maps_.size(); ++i) {
                stop(maps_[i].get(), dailyblockpath(masterheader.firstblockfile + static_cast<int>(i)));
            }
        });
    }

    blockpart part(int number, int dataslot) override
    {
        const auto i = static_cast<std::size_t>(number - masterheader.firstblockfile);
        if (i <= lastpart_) {
            firstpart_ = i;  // a load reads its files in order: this one begins the next load
        }
        lastpart_ = i;
        if (maps_[i]) {
            return {dates_[i], mappedrecord(i, dataslot), recordafter(i, dataslot)};
        }
        batch& read = batches_[i];
        if (dataslot < read.first || dataslot >= read.first + read.count) {
            refill(number, read, dataslot);
        }
        const bool held = dataslot >= 1 && dataslot < read.first + read.count;
        const auto at = static_cast<std::size_t>(dataslot - read.first) * dailyblockrecordlength;
        return {dates_[i], held ? read.bytes.data() + at : nullptr};
    }

private:
    // The record to fetch toward the cache while the stock's record of file i is read, where
    // it is mapped. A load of a few files comes back to file i with the next data slot a few
    // parts on, reading the same slots: that slot's record. A longer load reads its next
    // part long before the next stock comes back: the stock's own record in the next file,
    // or after the last the next data slot's in the file the load began at.
    const std::uint8_t* recordafter(std::size_t i, int dataslot) const
    {
        if (maps_.size() - firstpart_ <= fewfiles) {
            return mappedrecord(i, dataslot + 1);
        }
        if (i + 1 == maps_.size()) {
            return mappedrecord(firstpart_, dataslot + 1);
        }
        return mappedrecord(i + 1, dataslot);
    }
    static constexpr std::size_t fewfiles = 4;

    // The record of a data slot in file i, none where the file is not mapped or does not
    // hold it whole.
    const std::uint8_t* mappedrecord(std::size_t i, int dataslot) const
    {
        return maps_[i] ? maps_[i]->record(dataslot, dailyblockrecordlength) : nullptr;
    }

    // Where a file cannot be mapped, the records of a run of stocks read from it at once: a
    // run walks the stocks mostly in data slot order, so the next stocks' records are read
    // with this one's, in one call, and stay in the cache until their loads reach this file. 64 records a
    // read keep a whole history's batches (6.4 MB for 50 files) in the last-level cache
    // with half the calls of 32; 128 spill out of it.
    static constexpr int recordsperread = 64;
    struct batch {
        int first = 0;  // data slot of the first record held
        int count = 0;  // whole records held
        std::vector<std::uint8_t> bytes;
    };

    static void refill(int number, batch& read, int dataslot)
    {
        read.first = dataslot;
        read.count = 0;
        if (dataslot < 1) {
            return;
        }
        const RecordFile& file = cachedrecordfile(dailyblockpath(number), dailyblockrecordlength);
        read.bytes.resize(recordsperread * dailyblockrecordlength);
        read.count = static_cast<int>(file.readFrom(dataslot, read.bytes) / dailyblockrecordlength);
    }

    // Each file mapped as the pass found it: a stock's record is then copied straight from
    // the page cache, not read into a batch first and copied again.
    std::vector<std::shared_ptr<const platform::MappedFile>> maps_;
    std::vector<batch> batches_;
    std::vector<std::array<platform::DateTime, daysperblock>> dates_;
    std::vector<std::uint8_t> openings_;  // by stored day index - 1
    // The period starts of the days the loads last asked for: every stock's, nearly always.
    periodstarts starts_;
    int startsfirst_ = 0;
    int startscount_ = 0;
    // The files of the last part asked for and of the first part of its load, by index.
    std::size_t lastpart_ = SIZE_MAX;
    std::size_t firstpart_ = 0;
    platform::CutsSeen cuts_;
};

namespace {

constexpr LoadPlan passplan{.manualsplit = true, .weekly = true, .margin = true, .monthly = true,
                            .monthlymargin = true, .loadedcounts = true, .displayend = false};

}  // namespace

struct MarketPass::SecondSeries {
    BarTable daily = secondbars;
    BarTable weekly = secondweeklybars;
    BarTable monthly = secondmonthlybars;
    int splitrow = secondsplitindex;
    std::optional<secondstockends> ends = secondperiodends;
};

MarketPass::MarketPass(platform::DateTime asof, std::optional<Lookback> lookback, std::optional<int> seconddataslot)
    : asof_(asof), plan_(passplan), files_(std::make_unique<Files>())
{
    dailydatesload(0);
    if (lookback && lookback->second && !seconddataslot) {
        lookback.reset();
    }
    if (lookback) {
        plan_.margin = lookback->margin;
        plan_.weekly = lookback->weekly > 0 || plan_.margin;
        plan_.monthly = lookback->monthly > 0;
        plan_.monthlymargin = plan_.margin && plan_.monthly;
        first_ = plan_.margin ? 1 : firstfor(*lookback);
        if (lookback->second && first_ > 1) {
            secondslot_ = seconddataslot;
            secondsaved_ = std::make_unique<SecondSeries>();
        }
    }
}

MarketPass::~MarketPass()
{
    if (secondsaved_) {
        secondbars = std::move(secondsaved_->daily);
        secondweeklybars = std::move(secondsaved_->weekly);
        secondmonthlybars = std::move(secondsaved_->monthly);
        secondsplitindex = secondsaved_->splitrow;
        secondperiodends = std::move(secondsaved_->ends);
    }
}

// The first day to load: enough days for each series' look-back and margin before the
// newest day not after the as-of date, then back to a day that opens a week and a month
// where those are built, so that every loaded period is whole.
int MarketPass::firstfor(const Lookback& lookback) const
{
    const int n = headerdaycount(masterheader);
    int newest = n;
    while (newest > 1 && files_->date(newest) > asof_) {
        --newest;
    }
    // The day that opens the count-th period back from the newest, counting its own.
    const auto periodsback = [&](int count, std::uint8_t opening) {
        int day = newest;
        for (int periods = 0; day > 1; --day) {
            if (files_->opens(day, opening) && ++periods == count) {
                break;
            }
        }
        return day;
    };
    // At least the day before the newest: a blank newest day shows the day before.
    int first = std::min(newest - lookback.daily - lookbackmargin + 1, n - 1);
    if (plan_.weekly) {
        first = std::min(first, periodsback(lookback.weekly + lookbackmargin, opensweek));
    }
    if (plan_.monthly) {
        first = std::min(first, periodsback(lookback.monthly + lookbackmargin, opensmonth));
    }
    if (manualsplitactive(plan_)) {
        first = std::min(first, manualwindowstart(n) - 1);  // the window's first day compares with the day before
    }
    first = std::max(first, 1);
    while (first > 1 && ((plan_.weekly && !files_->opens(first, opensweek)) ||
                         (plan_.monthly && !files_->opens(first, opensmonth)))) {
        --first;
    }
    return first;
}

void MarketPass::load(int dataslot)
{
    // The second stock first: the stock's load then sets the counters both share.
    loadedfirst_ = secondslot_ ? secondload(first_) : first_;
    if (!loadseries(plan_, *files_, dataslot, asof_, loadedfirst_)) {
        loadedfirst_ = secondslot_ ? secondload(1) : 1;
        loadseries(plan_, *files_, dataslot, asof_, 1);
    }
    files_->uncut();
}

int MarketPass::secondload(int first)
{
    if (secondfirst_ == first) {
        return first;
    }
    const LoadPlan plan{.second = true, .weekly = plan_.weekly, .monthly = plan_.monthly, .displayend = false};
    secondfirst_ = loadseries(plan, *files_, *secondslot_, asof_, first) ? first : 1;
    if (secondfirst_ != first) {
        loadseries(plan, *files_, *secondslot_, asof_, 1);
    }
    return secondfirst_;
}

}  // namespace qarn::store
