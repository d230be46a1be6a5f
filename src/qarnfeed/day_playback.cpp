/*
 * Reads recorded CSV lines into events and replays them onto a quote state that is shown as item
 * texts. Both loaders run through eachline, which reads the files anew on each call:
 * newestrecordedday finds the day, and tickdayload keeps that day's events and sorts them by time.
 * The caller then passes them in that order to quotestateapply, one QuoteState for each
 * instrument, because open, last and volume depend on what came before. Changes are found by
 * comparing the texts of quoteitemtext before and after, so both functions must agree on the item
 * names.
 */
#include "qarnfeed/day_playback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace qarn::feed {

namespace {

constexpr double dayseconds = 86400;

enum class FileKind { day, quotes, evening };

struct RecordedFile {
    const char* stem;
    FileKind kind;
};

// The order counts: tickdayload sorts stably, so events of the same second stay in the order of
// these files.
constexpr std::array<RecordedFile, 3> recordedfiles{{
    {"tick", FileKind::day}, {"kehaitick", FileKind::quotes}, {"eveningtick", FileKind::evening}}};

// Empty cells between commas are kept, so column numbers hold, but nothing is added after a final
// comma: "a,,b," gives three fields.
std::vector<std::string> fieldsof(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    return fields;
}

// Text that is not a number counts as 0, which quotetext later shows as an empty cell.
double number(const std::string& text) { return platform::parseNumber(text).value_or(0); }

/// A dated line of a recorded file: the trading day it belongs to and its event.
struct DatedEvent {
    platform::DateTime day = 0;
    TickEvent event;
};

std::optional<DatedEvent> readline(const std::string& line, FileKind kind, std::int32_t code)
{
    const std::vector<std::string> f = fieldsof(line);
    // A quotes line needs date, time, ask, bid and their two quantities; the other kinds have
    // price and traded quantity after the time, and the two totals at the end.
    const std::size_t needed = kind == FileKind::quotes ? 6 : 10;
    if (f.size() < needed) {
        return std::nullopt;
    }
    const std::optional<platform::DateTime> date = platform::parseDate(f[0]);
    const std::optional<platform::DateTime> time = platform::parseTime(f[1]);
    if (!date || !time || !platform::isNumeric(f[2])) {
        return std::nullopt;  // the name and header lines
    }
    DatedEvent dated;
    dated.day = *date;
    TickEvent& e = dated.event;
    e.code = code;
    // The time is a fraction of a day: 0.375 becomes 32400, which is 09:00. Rounding removes the
    // floating-point remainder, so lines of the same second compare equal.
    e.at = std::round(*time * dayseconds);
    // A line at 00:30 has 1800 seconds; it becomes 88200 on the day before and so sorts after that
    // evening's 23:59.
    if (kind == FileKind::evening && e.at < 6 * 3600) {
        dated.day -= 1;  // after midnight: the evening of the day before
        e.at += dayseconds;
    }
    // Column of the ask, with the other quote columns counted from it: 2 when no trade comes
    // first, 4 after price and quantity.
    const std::size_t quotes = kind == FileKind::quotes ? 2 : 4;
    if (kind != FileKind::quotes) {
        e.trade = true;
        e.price = f[2];
        e.quantity = number(f[3]);
    }
    e.ask = f[quotes];
    e.bid = f[quotes + 1];
    e.askunits = number(f[quotes + 2]);
    e.bidunits = number(f[quotes + 3]);
    // a line without the totals has the best quotes alone
    e.asktotalunits = f.size() > quotes + 5 ? number(f[quotes + 4]) : e.askunits;
    // On a quotes line the totals are columns 6 and 7, so both are used from eight fields on; with
    // six or seven the best quantity stands in and the second level comes out as 0.
    e.bidtotalunits = f.size() > quotes + 5 ? number(f[quotes + 5]) : e.bidunits;
    return dated;
}

// Calls visit for each readable line, by file kind, then by code, then in line order. A code
// without a file of some kind is passed over, and so are lines that readline refuses.
template <typename Visit>
void eachline(const std::string& tickfolder, const std::vector<std::int32_t>& codes, Visit visit)
{
    for (const RecordedFile& file : recordedfiles) {
        for (std::int32_t code : codes) {
            const std::string path = tickfolder + file.stem + std::to_string(code) + ".csv";
            const std::optional<std::string> bytes = platform::readFileBytes(path);
            if (!bytes) {
                continue;
            }
            std::istringstream lines(platform::utf8FromCp932Lenient(*bytes));
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                if (std::optional<DatedEvent> dated = readline(line, file.kind, code)) {
                    visit(*dated);
                }
            }
        }
    }
}

/// "" for a quote the recording wrote as 0 (an empty cell).
std::string quotetext(const std::string& recorded) { return number(recorded) == 0 ? std::string() : recorded; }

// A quantity is shown only beside a price. 12 units with a trading unit of 100 give 1200 shares.
std::string shares(double units, int tradingunit, const std::string& price)
{
    return price.empty() ? std::string() : platform::formatNumber(std::round(units * tradingunit));
}

constexpr const char* askdeeperitem = "最良売気配数量２";
constexpr const char* biddeeperitem = "最良買気配数量２";

/// The items served with data, in the order their changes are pushed.
constexpr std::array<const char*, 12> serveditems{
    {"最良売気配値１", "最良買気配値１", askdeeperitem, biddeeperitem, "最良売気配数量１", "最良買気配数量１", "始値",
     "高値", "安値", "買気配値", "現在値", "出来高"}};

// Names a client may ask for without being refused, built on the first call. The second-level
// quantities are in here as well as in serveditems, which does no harm because the list is used
// just to test whether a name is known.
const std::vector<std::string>& emptyitems()
{
    static const std::vector<std::string> items = [] {
        std::vector<std::string> names{"前日比",   "逆日歩",   "信用売残", "信用買残",  "信用倍率", "残高貸株",
                                       "残高融資", "貸借倍率", "回転日数", "現在値ティック"};
        const char* digits[] = {"１", "２", "３", "４", "５", "６", "７", "８"};
        for (int level = 0; level < 8; ++level) {
            // The first level's quotes are in serveditems, so these start at the second.
            if (level > 0) {
                for (const char* stem : {"最良売気配値", "最良買気配値", "最良売気配数量", "最良買気配数量"}) {
                    names.push_back(std::string(stem) + digits[level]);
                }
            }
            if (level < 4) {
                names.push_back(std::string("歩み") + digits[level]);
                names.push_back(std::string("歩み") + digits[level] + "時刻");
            }
        }
        return names;
    }();
    return items;
}

}  // namespace

std::optional<platform::DateTime> newestrecordedday(const std::string& tickfolder,
                                                    const std::vector<std::int32_t>& codes)
{
    std::optional<platform::DateTime> newest;
    eachline(tickfolder, codes, [&](const DatedEvent& dated) {
        newest = std::max(newest.value_or(dated.day), dated.day);
    });
    return newest;
}

std::vector<TickEvent> tickdayload(const std::string& tickfolder, const std::vector<std::int32_t>& codes,
                                   platform::DateTime day)
{
    std::vector<TickEvent> events;
    eachline(tickfolder, codes, [&](const DatedEvent& dated) {
        if (dated.day == day) {
            events.push_back(dated.event);
        }
    });
    // Stability matters for trades within one second: the one recorded last must be applied last,
    // since it sets the last price.
    std::stable_sort(events.begin(), events.end(), [](const TickEvent& a, const TickEvent& b) { return a.at < b.at; });
    return events;
}

bool quoteitemknown(const std::string& item)
{
    const auto& empty = emptyitems();
    return item == "単位株数" || std::find(serveditems.begin(), serveditems.end(), item) != serveditems.end() ||
           std::find(empty.begin(), empty.end(), item) != empty.end();
}

std::string quoteitemtext(const QuoteState& state, const std::string& item)
{
    if (item == "始値") return state.open;
    if (item == "高値") return state.high;
    if (item == "安値") return state.low;
    if (item == "現在値") return state.last;
    // Before the first trade the volume is empty, not "0".
    if (item == "出来高") return state.traded ? std::to_string(state.volume) : std::string();
    if (item == "最良売気配値１") return state.ask;
    if (item == "最良買気配値１" || item == "買気配値") return state.bid;
    if (item == "最良売気配数量１") return state.askquantity;
    if (item == "最良買気配数量１") return state.bidquantity;
    if (item == askdeeperitem) return state.askdeeper;
    if (item == biddeeperitem) return state.biddeeper;
    return {};
}

std::vector<std::string> quotestateapply(QuoteState& state, const TickEvent& event, int tradingunit)
{
    // A full copy, because the texts are compared once all fields have been updated.
    const QuoteState before = state;
    if (event.trade) {
        const double price = number(event.price);
        if (!state.traded) {
            state.open = state.high = state.low = event.price;
        } else {
            // Compared as numbers, since as text "999" would rank above "1000"; the recorded text
            // is what gets stored.
            if (price > number(state.high)) {
                state.high = event.price;
            }
            if (price < number(state.low)) {
                state.low = event.price;
            }
        }
        state.traded = true;
        state.last = event.price;
        // The quantity is in thousands, so 1.5 adds 1500 shares. Rounding keeps a product just
        // below a whole number from losing a share.
        state.volume += std::llround(event.quantity * 1000);
    }
    // Quotes are replaced by every event, trade or not, and an empty one clears the old. They must
    // be set before the quantities, which are blank when their price is.
    state.ask = quotetext(event.ask);
    state.bid = quotetext(event.bid);
    state.askquantity = shares(event.askunits, tradingunit, state.ask);
    state.bidquantity = shares(event.bidunits, tradingunit, state.bid);
    // A total of 30 units with 12 at the best price leaves 18, or 1800 shares at a unit of 100. A
    // total below the best counts as 0.
    state.askdeeper = shares(std::max(0.0, event.asktotalunits - event.askunits), tradingunit, state.ask);
    state.biddeeper = shares(std::max(0.0, event.bidtotalunits - event.bidunits), tradingunit, state.bid);

    std::vector<std::string> changed;
    for (const char* item : serveditems) {
        // A trade that leaves prices and quotes as they were reports the volume alone, while a new
        // bid reports both items that show it.
        if (quoteitemtext(before, item) != quoteitemtext(state, item)) {
            changed.emplace_back(item);
        }
    }
    return changed;
}

}  // namespace qarn::feed
