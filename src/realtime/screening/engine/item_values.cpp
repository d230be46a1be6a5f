#include "realtime/screening/engine/item_values.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "common/heapsort.h"
#include "common/session_time.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "realtime/screening/engine/item_table.h"
#include "realtime/screening/engine/minute_stock_day.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

namespace {

/// The window's display items as their names find them: the accessors and the records
/// they read beside the prices.
struct shownlookup {
    std::array<std::string, displayitemcount> texts;
    std::array<realitemaccessor, displayitemcount> accessors{};
    itemrecords reads;
};

/// The display items looked up by name again only once their texts changed: a run over
/// recorded data asks at every pass and at every hit.
const shownlookup& shownitemslookup()
{
    static std::optional<shownlookup> kept;
    const auto& texts = screeningwindow.displayitemtexts;
    if (!kept || kept->texts != texts) {
        shownlookup lookup{texts, {}, realitemrecords(texts)};
        for (std::size_t k = 0; k < lookup.accessors.size(); ++k) {
            const auto number = realitemnumber(texts[k]);
            lookup.accessors[k] = number ? realitems[static_cast<std::size_t>(*number - 1)].accessor : nullptr;
        }
        kept = std::move(lookup);
    }
    return *kept;
}

/// The accessors of the window's display items, looked up by name once for many rows.
class shownitems {
public:
    shownitems() : accessors_(shownitemslookup().accessors) {}

    /// Display item k (1 .. 7) of a row with that code over the window: 0 for a withdrawn
    /// or empty row (code below 1) and for a choice that names no item.
    float value(int k, std::int32_t code, const itemscan& scan, const previousdayvalues& previous) const
    {
        const realitemaccessor accessor = accessors_[static_cast<std::size_t>(k - 1)];
        return code < 1 || accessor == nullptr ? 0 : accessor(scan, previous);
    }

private:
    std::array<realitemaccessor, displayitemcount> accessors_{};
};

/// The minute slot of a moment's time of day as the window's last slot, its hours up to 06
/// counted from 24 on (as timetominuteslot reads the time so written): any minute of the 8
/// o'clock hour is slot 1; `previous` in the 7 o'clock hour, which has no slot.
int windowend(platform::DateTime moment, int previous)
{
    const platform::TimeOfDay time = platform::timeOfDay(moment);
    const int hour = time.hour <= 6 ? time.hour + 24 : time.hour;
    if (hour == 8) {
        return 1;
    }
    return hour < 9 ? previous : (hour - 9) * 60 + time.minute + 1;
}

bool withoutvalues(const screeningresultrow& row)
{
    return std::all_of(row.itemvalues.begin() + 1, row.itemvalues.end(), [](float v) { return v == 0; });
}

void storedisplayitems(screeningresultrow& row, const minutestockday& day, int end, std::int16_t buysellindex)
{
    const itemscan scan = screeningscan(day, 1, end, buysellindex);
    const shownitems items;
    for (int k = 1; k <= displayitemcount; ++k) {
        row.itemvalues[static_cast<std::size_t>(k)] = items.value(k, row.code, scan, row.previousday);
    }
    row.itemvaluesread = true;
}

/// Fills the rows without values; readday(row, last) reads the row's stock's day at least
/// to its last slot, end(row, previous) gives that slot from the previous row's.
template <typename ReadDay, typename End>
void resultrowvalues(std::int16_t buysellindex, ReadDay readday, End end)
{
    int last = store::minuteslotsperday;
    for (screeningresultrow& row : screeningwindow.screeningresulttable) {
        if (row.itemvaluesread || !withoutvalues(row)) {
            continue;
        }
        last = end(row, last);
        storedisplayitems(row, readday(row, last), last, buysellindex);
    }
}

int rowslot(const screeningresultrow& row) { return store::masterrowslot(row.stockindex); }

/// The date of the day's result file of day file n (header 1); 0 when it is not there.
platform::DateTime resultfiledate(int number)
{
    const std::string path = store::screeningfilepath(number);
    if (number < 1 || !platform::fileExists(path)) {
        return 0;
    }
    platform::RecordFile file(path, store::screeningresultrecordlength, platform::FileAccess::read);
    return store::decodescreeningresultheader(file.read(1)).date;
}

}  // namespace

void realitemvalues(std::int16_t buysellindex)
{
    const int number = dayfilechoicenumber().value_or(0);
    const std::string filedate = platform::formatDate(resultfiledate(number));
    const auto readday = [&](const screeningresultrow& row, int) {
        const bool sameday = platform::formatDate(common::sessiondatebefore9(row.hittime)) == filedate;
        return readminutestockday(sameday ? number : number - 1, rowslot(row));
    };
    resultrowvalues(buysellindex, readday,
                    [](const screeningresultrow& row, int previous) { return windowend(row.hittime, previous); });
}

namespace {

/// The stem's three day files: as the running pass found them where it looked at them (a
/// hit's items are read from the files the pass read), else as the paths name them now.
std::array<std::optional<platform::FileIdentity>, 3> dayfileidentities(const std::string& stem)
{
    std::array<std::optional<platform::FileIdentity>, 3> identities;
    for (std::size_t f = 0; f < identities.size(); ++f) {
        const std::string path = settings::minutefolder + stem + std::string(store::minutedataextensions[f]);
        const std::optional<platform::RecordFile::Stamp> found = store::passdayfilestamp(path);
        identities[f] = found ? std::optional<platform::FileIdentity>(*found) : platform::lookAtPath(path);
    }
    return identities;
}

/// The stem's reader kept in `kept` (made again for another stem or other kept files),
/// reading on from the stem's files.
minutedayreader& keptreaderof(std::unique_ptr<keptdayreader>& kept, const std::string& stem,
                              std::shared_ptr<store::MinuteFilesKept> files = nullptr)
{
    if (!kept || kept->stem != stem || kept->files != files.get()) {
        kept.reset();  // its files closed before they are opened again
        kept = std::make_unique<keptdayreader>(stem, std::move(files));
    }
    kept->reader.take(dayfileidentities(stem));
    return kept->reader;
}

bool keeping = false;
std::unique_ptr<keptdayreader> kept;  // a run's, while keeping
// The registered rows' reader of the chosen day file, kept from tick to tick through the
// window's kept day files.
std::unique_ptr<keptdayreader> registeredreader;
// The records a kept reader reads into, their storage used again from hit to hit: every
// slot read is decoded again, so what an earlier hit left is never read.
minutestockday keptday;

/// The chosen day file's reader for the rows of one call, opened at the first row that
/// needs it, or the one kept through a run. A row's records are read only up to its last
/// slot, the book and the quotes only when a shown item reads them.
class chosendayreader {
public:
    const minutestockday& operator()(const screeningresultrow& row, int last)
    {
        minutedayreader& reader = keeping ? keptreaderof(kept, dayfilechoicestem()) : ownreader();
        minutestockday& day = keeping ? keptday : day_;
        reader.readrecords(rowslot(row), day, last, reads_.book, reads_.quotes);
        return day;
    }

private:
    minutedayreader& ownreader()
    {
        if (!reader_) {
            reader_.emplace(dayfilechoicestem());
        }
        return *reader_;
    }

    std::optional<minutedayreader> reader_;
    itemrecords reads_ = shownitemslookup().reads;
    minutestockday day_;
};

}  // namespace

simdayreaderkept::simdayreaderkept() { keeping = true; }

simdayreaderkept::~simdayreaderkept()
{
    keeping = false;
    kept.reset();
    keptday = {};
}

void registeredreaderletgo() { registeredreader.reset(); }

void realitemvaluessim(std::int16_t buysellindex)
{
    resultrowvalues(buysellindex, chosendayreader(),
                    [](const screeningresultrow& row, int previous) { return windowend(row.hittime, previous); });
}

void realitemvaluesquick(std::int16_t buysellindex)
{
    const long long bar = static_cast<long long>(settings::minutefilecount) * settings::barsperday +
                          screeningwindow.currentbar;
    const int end = store::minutebars.contains(bar) ? windowend(store::minutebars[bar].datetime, store::minuteslotsperday)
                                                    : store::minuteslotsperday;
    resultrowvalues(buysellindex, chosendayreader(), [end](const screeningresultrow&, int) { return end; });
}

void screeningrowvalues(std::int16_t buysellindex)
{
    auto& window = screeningwindow;
    const int count = window.registeredcount();
    if (count < 1) {
        return;
    }
    window.lasttradetimes.reset(static_cast<std::size_t>(count));
    common::ensuresparerow(window.registeredcopy, count);
    // Each stock's records are looked at only as far as the values look, where the
    // mappings the passes keep hold them: up to the later of the last trade and the clock's
    // reach, the book and the quotes only when a shown item reads them.
    minutedayreader& reader = keptreaderof(registeredreader, dayfilechoicestem(), window.minutefiles);
    const int leastreach = itemleastreach();
    const itemrecords reads = shownitemslookup().reads;
    const shownitems items;
    minutestockday unmapped;  // the records read where the reader cannot look at them in place
    for (int r = 1; r <= count; ++r) {
        screenstockrecord& row = window.registeredstocks[r];
        const int slot = store::masterrowslot(row.stockindex);
        const minutedayview day = reader.recordsview(slot, unmapped, std::max(reader.extent(slot).traded, leastreach),
                                                     reads.book, reads.quotes);
        const itemscan scan = screeningscan(day, 1, store::minuteslotsperday, buysellindex);
        screenstockrecord& copy = window.registeredcopy[r];
        copy = row;
        for (int k = 1; k <= displayitemcount; ++k) {
            const float value = items.value(k, row.code, scan, row.previousday);
            row.itemvalues[static_cast<std::size_t>(k)] = value;
            copy.itemvalues[static_cast<std::size_t>(k)] = value;
        }
        window.lasttradetimes[r] = lasttradetime(scan);
    }
}

}  // namespace qarn::realtime
