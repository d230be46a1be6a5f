/*
 * Checks and repairs daily price data, and lines up outside price texts with the trading days on
 * file. invaliddatacheck writes lines of code and date in the form invaliddatarepair reads, and
 * the repair empties a stock's days before that date. Only the repair alters price files, and it
 * does so through a journal; the other functions write texts. The two csv functions load the
 * market index and use the dates of its bars as their calendar. dailybars and newestdayindex are
 * shared and describe the stock loaded last, so each function loads what it needs before reading
 * them.
 */
#include "maintenance/price_checks.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "store/store_journal.h"
#include "maintenance/price_edits.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/kana_index.h"
#include "store/record_sorts.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

// Converts the text to code page 932 and shows the warning itself on failure, so callers just pass
// the result on.
bool writetext(const std::string& path, const std::string& utf8)
{
    if (!platform::writeFileAtomically(path, platform::cp932FromUtf8Replacing(utf8))) {
        warn("ファイルを書き込めませんでした。（" + path + "）");
        return false;
    }
    return true;
}

// One usable line of the repair list: slot is the stock's record number in the block files, and
// date is the first day to keep.
struct repairline {
    int slot;
    std::int32_t code;
    platform::DateTime date;
};

std::vector<repairline> repairlines(const std::string& listpath)
{
    std::vector<repairline> taken;
    for (const std::string& line : textfileutf8lines(listpath)) {
        const common::TextParts parts = common::textsplit(line, ",");
        const std::string& code = parts[1];
        // Checked before std::stoi below, which would throw on text without digits.
        const bool fourdigits = code.size() == 4 && std::all_of(code.begin(), code.end(), [](char c) {
                                    return c >= '0' && c <= '9';
                                });
        const std::optional<platform::DateTime> date =
            parts.size() >= 2 ? platform::parseDate(parts[2]) : std::nullopt;
        if (!fourdigits || !date) {
            continue;
        }
        const int slot = store::stocklookup(std::stoi(code));
        // A code without a slot is left out without a message.
        if (slot != -999) {
            taken.push_back({slot, std::stoi(code), *date});
        }
    }
    return taken;
}

/// The market index as the chart stock, its series loaded.
bool indexload()
{
    // Selecting the index changes the shared current stock, and the csv functions do not put the
    // earlier choice back.
    const int slot = store::currentstockselect(1001);
    if (slot == -999) {
        return false;
    }
    store::dailypriceload(slot, platform::today());
    return true;
}

}  // namespace

bool invaliddatacheck(const checkprogress& progress)
{
    std::string text;
    store::MarketPass pass(platform::today());
    for (int row = 2; row <= store::stockcount; ++row) {
        const std::int32_t code = store::stockmaster[row].code;
        if (progress) {
            progress(code, static_cast<float>(row) / static_cast<float>(store::stockcount) * 100.0F);
        }
        store::currentstockindex = row;
        pass.load(store::stockmaster[row].dataslot);
        // The newest day is the answer for a stock without a gap and also for one without any
        // data, so such stocks are listed too.
        int found = store::newestdayindex;
        bool begun = false;
        // Looks for the first empty day after data has begun. With days empty, data, data, empty,
        // data the result is day 4; empty days at the start do not count.
        for (int d = 1; d <= store::newestdayindex; ++d) {
            const bool data = !store::dailybars[d].empty();
            if (begun && !data) {
                found = d;
                break;
            }
            begun = begun || data;
        }
        // Without a loaded day there is no date to write, and the stock gets no line.
        if (found >= 1) {
            text += std::to_string(code) + "," + platform::formatDate(store::dailybars[found].date) + "\r\n";
        }
    }
    return writetext(settings::pricefolder + "不正データチェック.txt", text);
}

// Uses the same reading as the repair, so lines skipped there are not counted here and a code
// listed twice counts twice.
int repairlinecount(const std::string& listpath) { return static_cast<int>(repairlines(listpath).size()); }

std::string invaliddatarepair(const std::string& listpath, const checkprogress& progress)
{
    const std::vector<repairline> lines = repairlines(listpath);
    // All listed stocks share one journal, so the repair succeeds or fails for the list as a
    // whole.
    std::optional<std::string> failure = journaledit([&](store::storejournal& journal) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const repairline& line = lines[i];
            if (progress) {
                progress(line.code, static_cast<double>(i + 1) * 100.0 / static_cast<double>(lines.size()));
            }
            // Goes through the block files from the first and stops at one with no day before the
            // line's date. That stop relies on the blocks being in date order, so that no later
            // one can hold an earlier day.
            for (int n = 1; n <= store::masterheader.lastblockfile; ++n) {
                const std::string path = store::dailyblockpath(n);
                // Record 1 holds the dates for every stock in the file: the date of a slot is read
                // there, and its prices lie at the same offset in the stock's own record.
                const platform::Bytes dates = journal.read(path, store::dailyblockrecordlength, 1);
                platform::Bytes record = journal.read(path, store::dailyblockrecordlength, line.slot);
                platform::FieldReader in(dates);
                bool emptied = false;
                for (int e = 1; e <= store::daysperblock; ++e) {
                    // Each day takes 20 bytes, so the third starts at byte 40.
                    const std::size_t offset = static_cast<std::size_t>(e - 1) * 20;
                    // The comparison is strict, so the day named in the list is kept. Only the
                    // stock's record is emptied; the shared dates stay for the other stocks.
                    if (store::decodeDailyDateSlot(in, offset).date < line.date) {
                        platform::FieldWriter out(record);
                        store::encodeDailySlot(out, offset, store::dailyslot{});
                        emptied = true;
                    }
                }
                if (!emptied) {
                    break;
                }
                journal.write(path, line.slot, record);
            }
        }
    });
    return failure.value_or("");
}

bool todaydatawrite()
{
    const int last = store::masterheader.lastblockfile;
    const int day = store::masterheader.daysinlastblock;
    // Together the two numbers locate the newest day. Below 1 there is no such day, and day - 1
    // would point before the first slot.
    if (last < 1 || day < 1) {
        return false;
    }
    const store::dailyblock dates = store::readdailyblock(last, 0);
    // The day counts from 1 and the array from 0: day 5 is dates[4], and its slot in a stock's
    // record starts at byte 80.
    std::string text = platform::formatDateCompact(dates.dates[static_cast<std::size_t>(day - 1)].date) + "\r\n";
    platform::RecordFile file(store::dailyblockpath(last), store::dailyblockrecordlength, platform::FileAccess::read);
    platform::Bytes record(store::dailyblockrecordlength);
    // The index in code order for the look-ups, and back in reading order on every way out.
    store::kanaindexsortcode();
    struct readingorder {
        ~readingorder() { store::kanaindexsortreading(); }
    } after;
    for (int row = 2; row <= store::stockcount; ++row) {
        const store::stockmasterrecord& stock = store::stockmaster[row];
        // The index is asked first, so no record is read for a stock it lacks. A record that
        // cannot be read leaves the stock out instead of ending the run.
        if (store::kanaindexhascode(stock.code) == 0 || !file.readWhole(stock.dataslot, record)) {
            continue;
        }
        platform::FieldReader in(record);
        const store::dailyslot slot = store::decodeDailySlot(in, static_cast<std::size_t>(day - 1) * 20);
        // A volume of -1 leaves the stock out. A volume of 0 keeps its line, but the four prices
        // and the volume are all written as 0 whatever the slot holds.
        if (slot.volume == -1) {
            continue;
        }
        const bool zero = slot.volume == 0;
        auto value = [zero](float v) { return zero ? std::string("0") : platform::formatSingle(v); };
        std::string name = stock.companyname;
        // The cut to 8 characters comes first, so a blank further along in the name has no effect.
        name = common::textbeforeblank(common::textleft(name, 8));
        text += std::to_string(stock.code) + "," + std::to_string(stock.listingcode) + ",\"" + name + "\"," +
                value(slot.open) + "," + value(slot.high) + "," + value(slot.low) + "," + value(slot.close) + "," +
                value(slot.volume) + "," + std::to_string(stock.sectorcode) + "\r\n";
    }
    return writetext(settings::appfolder + "yahoo/CheckTodayData.txt", text);
}

bool csvdatefill(const std::string& path, const std::function<void(double)>& progress)
{
    if (!indexload()) {
        return false;
    }
    const std::vector<std::string> lines = textfileutf8lines(path);
    std::string out;
    // The first index bar not yet dealt with. It only moves forward, so the text must run from
    // older to newer dates.
    int b = 1;
    // What is written after the date for a day the text lacks. It is empty until a line has
    // matched, so days before the first match get a date and a comma only.
    std::string carried;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (progress) {
            progress(static_cast<double>(n + 1) * 100.0 / static_cast<double>(lines.size()));
        }
        const std::string& line = lines[n];
        const common::TextParts parts = common::textsplit(line, ",");
        const std::optional<platform::DateTime> date = platform::parseDate(parts[1]);
        if (!date) {
            out += line + "\r\n";
            continue;
        }
        // With index days 1 to 4 and a text holding days 1 and 4, the line of day 4 first writes
        // days 2 and 3 with the values of day 1, then itself.
        for (int i = b; i <= store::newestdayindex; ++i) {
            const platform::DateTime day = store::dailybars[i].date;
            if (day == *date) {
                out += line + "\r\n";
                // A field missing from the line is carried as empty.
                carried.clear();
                for (int f = 2; f <= 5; ++f) {
                    carried += (parts.contains(f) ? parts[f] : std::string()) + ",";
                }
                // A filled day gets 0 as its sixth field instead of the matched line's own value.
                carried += "0";
                b = i + 1;
                break;
            }
            // An earlier bar is a day the text skipped and is filled in. A later bar ends the
            // search, so a dated line that is no index day is not written. Index days after the
            // last dated line are not added.
            if (day < *date) {
                out += platform::formatDate(day) + "," + carried + "\r\n";
                b = i + 1;
            } else {
                break;
            }
        }
    }
    return writetext(path + ".csv", out);
}

bool csvdatecheck(const std::string& path, const std::function<void(double)>& progress)
{
    if (!indexload()) {
        return false;
    }
    const std::vector<std::string> lines = textfileutf8lines(path);
    std::string out;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (progress) {
            progress(static_cast<double>(n + 1) * 100.0 / static_cast<double>(lines.size()));
        }
        const std::string& line = lines[n];
        const std::optional<platform::DateTime> date = platform::parseDate(common::textsplitpart(line, ",", 1));
        if (!date) {
            out += line + "\r\n";
            continue;
        }
        // A date that is no index day, or lies beyond the newest bar, drops its line; lines
        // without a date are kept above.
        const int i = store::datesearchdailyexact(*date);
        if (i == -999 || i > store::newestdayindex) {
            continue;
        }
        // The newest day has no bar after it to measure, so its line goes out without the extra
        // first field.
        if (i == store::newestdayindex) {
            out += line + "\r\n";
            continue;
        }
        // The figure put in front is the index's move on the following trading day: an open of 100
        // and a close of 103 give 3.
        const store::dailybar& next = store::dailybars[i + 1];
        const float move = next.close - next.open;
        out += platform::formatSingle(move) + "," + line + "\r\n";
    }
    return writetext(path + ".csv", out);
}

}  // namespace qarn::maintenance
