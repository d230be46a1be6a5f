#include "store/minute_loader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mapped_cuts.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/minute_bar_index.h"
#include "store/minute_day_files.h"
#include "store/minute_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::store {

namespace {

using DateTime = platform::DateTime;
using platform::Money;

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
    platform::CutsSeen cuts;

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

    /// Throws FileError naming the first day file of the pass found cut under its mapping
    /// (MappedFile::cut), at every load from then on: what a load read from it is not the
    /// file's.
    void uncut()
    {
        cuts.look([this](auto stop) {
            for (const std::optional<DayFiles>& files : days) {
                for (std::size_t f = 0; files && f < files->maps.size(); ++f) {
                    stop(files->maps[f], files->paths->texts[f]);
                }
            }
        });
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

/// One fill of a series from the day files (fillseries): what it is filled by, its table of
/// bars, and what the fill did so far.
class SeriesFill {
public:
    SeriesFill(MinuteSeries series, int dataslot, int stockindex, std::optional<std::int32_t> limit,
               std::int32_t emptybelow, FormedSeries* formedkept)
        : series_(series), dataslot_(dataslot), limit_(limit), emptybelow_(emptybelow), formedkept_(formedkept),
          splits_(splitsofstock(stockindex)), perday_(minuteseriesbarsperday(series)),
          w_(minuteslotsperday / perday_), days_(settings::minutefilecount), firstshown_(firstshownday(days_)),
          bars_(minuteseriesrefs(series).bars.rows()),
          filling_{0, (firstshown_ - 1) * perday_ + 1, formedkept != nullptr, 0, std::nullopt, std::nullopt},
          written_(days_ * perday_ + 1), before_(static_cast<std::size_t>(days_))
    {
        // Every bar from the fill's first position on is assigned below, the ones before it
        // emptied at the end: the table is not emptied whole first.
        const bool resized = bars_.size() != static_cast<std::size_t>(days_ * perday_);
        if (resized) {
            emptybelow_ = 1;
            bars_.resize(static_cast<std::size_t>(days_ * perday_));
        }
        if (formedkept_ != nullptr) {
            takeupformed(stockindex, resized);
        }
    }

    /// Every shown day filled whole.
    Filling everyday()
    {
        for (int n = firstshown_; n <= days_; ++n) {
            fillday(n);
        }
        return leftout();
    }

    /// The newest bars until `limit` of them are packed: the days down to the one the minute
    /// charts show filled whole, an older one from its last bar back.
    Filling newest(std::int32_t limit)
    {
        std::int32_t kept = 0;
        for (int n = days_; n >= firstshown_ && kept < limit; --n) {
            if (n < minutedisplayday) {
                kept = fillolderday(n, limit, kept);
                continue;
            }
            const std::int32_t daystart = (n - 1) * perday_ + 1;
            fillday(n);
            kept = barindexkeptcount(series_, daystart);
            filling_.first = daystart;
            if (n > minutedisplayday) {
                kept = std::min(kept, limit - 1);  // the charts' day is still to come
            }
        }
        return leftout();
    }

private:
    /// The first of the days shown.
    static int firstshownday(int days)
    {
        const int shown = settings::DaytimeFileViewcount;
        return shown < days ? days - shown + 1 : 1;
    }

    /// Where the series is as the last load that kept what it formed left it, under the same
    /// rules, what that load formed of each day is taken up; what this load forms is kept anew.
    void takeupformed(int stockindex, bool resized)
    {
        FormingRules rules{dataslot_, stockindex, perday_, limit_.has_value(), days_, firstshown_,
                           settings::daily_hige_check, eveningdataoff,
                           splits_ != nullptr ? splits_->splits.rows() : std::vector<splitentry>{}};
        reused_ = !resized && formedkept_->generation != 0 &&
                  formedkept_->generation == minuteseriesgeneration(series_) && formedkept_->rules.same(rules);
        if (reused_) {
            filling_.tookup = formedkept_->generation;
            before_ = std::move(formedkept_->days);
            before_.resize(static_cast<std::size_t>(days_));
        }
        formedkept_->generation = 0;  // set again once the load is done
        formedkept_->copied = 0;
        formedkept_->rules = std::move(rules);
        formedkept_->days.assign(static_cast<std::size_t>(days_), std::nullopt);
    }

    minutebar& bar(int n, int k) { return bars_[static_cast<std::size_t>((n - 1) * perday_ + k - 1)]; }

    /// Bar k of day n, to be written in place: a bar built aside and copied in would be
    /// read back while its last fields are still being stored.
    minutebar& writing(int n, int k)
    {
        written_ = std::min(written_, (n - 1) * perday_ + k);
        return bar(n, k);
    }

    const StockDay& dayof(int n, int from, std::optional<StockDay>& scratch) const
    {
        return stockday(n, dataslot_, from, !limit_, scratch);
    }

    /// The bars formed of the day: every bar, or with a limit those up to its last minute
    /// that traded or holds a quote.
    int formedbars(const StockDay& day) const { return limit_ ? barsof(*day.quoted) : perday_; }

    int barsof(int slots) const { return (slots + w_ - 1) / w_; }

    /// Bar k of day n into the series; true when it traded.
    bool fillbar(const StockDay& day, int n, int k, minutebar& quotes)
    {
        minutebar formed = w_ == 1 ? oneminutebar(day, static_cast<std::size_t>(k - 1)) : formbar(day, k, w_, quotes);
        storerules(formed);
        const bool traded = formed.volume != -1;
        if (traded) {
            filling_.lasttraded = std::max(filling_.lasttraded, (n - 1) * perday_ + k);
        }
        splitadjust(formed, splits_);
        writing(n, k) = formed;
        return traded;
    }

    /// The bar after the day's last minute that traded or holds a quote: with a limit it is
    /// never packed, only its start and its lack of trades are needed.
    void barebar(const StockDay& day, int n, int k)
    {
        minutebar& bare = writing(n, k);
        bare = minutebar{};
        bare.datetime = day.times->empty() ? 0 : (*day.times)[static_cast<std::size_t>((k - 1) * w_)];
        bare.volume = -1;
    }

    /// Bars first .. last of day n formed from its minutes, those after bar `formed` bare,
    /// each handing its quotes on to the next: the quotes the last hands on. With `kept`,
    /// what each bar hands on and whether it traded are kept there.
    minutebar formbars(const StockDay& day, int n, int first, int last, int formed, minutebar quotes, FormedDay* kept)
    {
        for (int k = first; k <= last; ++k) {
            bool traded = false;
            if (k <= formed) {
                traded = fillbar(day, n, k, quotes);
            } else {
                barebar(day, n, k);
            }
            if (kept != nullptr) {
                kept->carried[static_cast<std::size_t>(k - 1)] = quotes;
                kept->traded[static_cast<std::size_t>(k - 1)] = traded ? 1 : 0;
            }
        }
        return quotes;
    }

    /// Bars from .. to of day n as bars of their day formed them where none of their
    /// minutes traded or holds a quote, handed other quotes: only their quotes are set
    /// again, the rest of such a bar being as the rules leave an empty bar. Without splits
    /// every bar takes the quotes as they are, in one walk over the bars.
    void requote(int n, int from, int to, const minutebar& quotes)
    {
        if (from > to) {
            return;
        }
        minutebar* held = &bar(n, from);
        minutebar* const end = held + (to - from + 1);
        for (; held != end; ++held) {
            if (splits_ == nullptr) {
                copyquotes(*held, quotes);
                continue;
            }
            minutebar carried;
            copyquotes(carried, quotes);
            carried.datetime = held->datetime;
            splitadjust(carried, splits_);
            copyquotes(*held, carried);
        }
        written_ = std::min(written_, (n - 1) * perday_ + from);
    }

    /// Day n filled whole; what it is formed from kept where the fill keeps it.
    void fillday(int n)
    {
        std::optional<StockDay> scratch;
        const StockDay& day = dayof(n, 0, scratch);
        const int formed = formedbars(day);
        const std::optional<QuotedCells> cells =
            formedkept_ != nullptr && w_ > 1 ? quotedcells(day) : std::optional<QuotedCells>();
        if (cells) {
            refillday(day, n, formed, *cells);
        } else {
            formbars(day, n, 1, perday_, formed, minutebar{}, nullptr);
        }
    }

    /// Day n filled whole, what it is formed from kept: where the last load formed it from
    /// the same date-times, formed again only from the bar of the first slot whose cells
    /// changed, the bars after the slots that traded or hold a quote given only the quotes
    /// handed on to them, as far as these changed.
    void refillday(const StockDay& day, int n, int formed, const QuotedCells& cells)
    {
        const auto d = static_cast<std::size_t>(n - 1);
        FormedDay* kept = nullptr;
        int first = 1;  // the bars formed again
        int last = perday_;
        minutebar handedbefore;  // the quotes the bars after them held
        if (before_[d] && before_[d]->times == day.times) {
            kept = &formedkept_->days[d].emplace(std::move(*before_[d]));
            last = std::min(perday_, std::max(barsof(cells.quoted), barsof(kept->quoted)));
            const int changed = kept->firstchanged(cells);
            first = changed == cells.quoted && changed == kept->quoted ? last + 1 : changed / w_ + 1;
            if (barsof(kept->quoted) >= 1) {
                handedbefore = kept->carried[static_cast<std::size_t>(barsof(kept->quoted) - 1)];
            }
        } else {
            kept = &formedkept_->days[d].emplace(FormedDay::fresh(day.times, perday_));
        }
        const minutebar handed = first > 1 ? kept->carried[static_cast<std::size_t>(first - 2)] : minutebar{};
        const minutebar quotes = formbars(day, n, first, last, formed, handed, kept);
        // After the bars formed again none of the minutes traded or holds a quote, in this
        // forming as in the last: they hold what the last bar before them hands on.
        if (!samequotes(quotes, handedbefore)) {
            requote(n, last + 1, formed, quotes);
        }
        for (int k = first - 1; k >= 1; --k) {
            if (kept->traded[static_cast<std::size_t>(k - 1)] != 0) {
                filling_.lasttraded = std::max(filling_.lasttraded, (n - 1) * perday_ + k);
                break;
            }
        }
        kept->keep(cells, (first - 1) * w_);
    }

    /// Day n, older than the one the charts show, from its last bar back until `limit` bars
    /// are packed (`kept` so far): there only traded bars are packed, and their quotes are
    /// their own minutes'. Its slots are read from the end back in runs of as many bars as
    /// are still needed, more when some of them did not trade. The bars packed then.
    std::int32_t fillolderday(int n, std::int32_t limit, std::int32_t kept)
    {
        const std::int32_t daystart = (n - 1) * perday_ + 1;
        std::optional<StockDay> scratch;
        const StockDay& day = dayof(n, minuteslotsperday, scratch);
        const int formed = formedbars(day);
        for (int k = perday_; k > formed; --k) {
            barebar(day, n, k);
            filling_.first = daystart + k - 1;
        }
        int readfrom = minuteslotsperday;
        for (int k = formed; k >= 1 && kept < limit; --k) {
            if ((k - 1) * w_ < readfrom) {
                readfrom = std::max(0, (k - (limit - kept)) * w_);
                dayof(n, readfrom, scratch);
            }
            minutebar nothing;  // no quotes carried: an untraded bar is not packed here
            kept += fillbar(day, n, k, nothing) ? 1 : 0;
            filling_.first = daystart + k - 1;
        }
        return kept;
    }

    /// What the fill left, the bars below its first position emptied (those below
    /// emptybelow are so already).
    Filling leftout()
    {
        const std::int32_t from = std::min(emptybelow_, filling_.first);
        if (from < filling_.first) {
            written_ = std::min(written_, from);
        }
        std::fill(bars_.begin() + (from - 1), bars_.begin() + (filling_.first - 1), minutebar{});
        if (reused_) {
            filling_.changedfrom = written_;
        }
        return filling_;
    }

    MinuteSeries series_;
    int dataslot_;
    std::optional<std::int32_t> limit_;
    std::int32_t emptybelow_;
    FormedSeries* formedkept_;
    const splitlistrow* splits_;
    std::int32_t perday_;
    int w_;  // minutes a bar
    int days_;
    int firstshown_;
    std::vector<minutebar>& bars_;
    Filling filling_;
    std::int32_t written_;  // the lowest position written
    std::vector<std::optional<FormedDay>> before_;  // what the last load formed of each day, taken up
    bool reused_ = false;  // what the last load formed is taken up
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
    if (keepviewdate != -1 || minutedisplayday < 1) {
        minutedisplayday = settings::minutefilecount;
    }
    SeriesFill fill(series, dataslot, stockindex, limit, emptybelow, formedkept);
    return limit ? fill.newest(*limit) : fill.everyday();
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
        activepass->uncut();
    }
}

}  // namespace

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
