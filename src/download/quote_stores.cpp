#include "download/quote_stores.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "platform/clock.h"
#include "download/polling_tables.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/minute_files.h"
#include "store/system_tables.h"

namespace qarn::download {

namespace {

/// A work file's quote: the number of its header line (the minute slot; the date for the
/// daily store) and the values of its quote line.
struct workquote {
    double header = 0;
    float open = 0;
    float high = 0;
    float low = 0;
    float last = 0;
    float volume = 0;
};

/// The fields of a quote line cut at the commas outside double quotes, so that a name
/// holding a comma stays one field.
std::vector<std::string> quotelinefields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        }
        if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::optional<float> singlefield(const std::vector<std::string>& fields, std::size_t n)
{
    std::optional<double> value = n <= fields.size() ? platform::parseNumber(fields[n - 1]) : std::nullopt;
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

/// The quote of the work file; nothing when it has no quote line (the parse found none)
/// or a value is no number.
std::optional<workquote> workquoteread(const char* name)
{
    std::vector<std::string> lines = common::textfilelines(pollingworkfile(name));
    if (lines.size() < 2) {
        return std::nullopt;
    }
    workquote quote;
    bool valuesread = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> fields = quotelinefields(lines[i]);
        if (i == 0 && fields.size() == 1) {
            std::optional<double> header = platform::parseNumber(fields[0]);
            quote.header = header ? platform::roundHalfEven(*header) : 0;
            continue;
        }
        std::optional<float> values[5];
        for (std::size_t f = 0; f < 5; ++f) {
            values[f] = singlefield(fields, f + 4);
            if (!values[f]) {
                return std::nullopt;
            }
        }
        quote.open = *values[0];
        quote.high = *values[1];
        quote.low = *values[2];
        quote.last = *values[3];
        quote.volume = *values[4];
        valuesread = true;
    }
    return valuesread ? std::optional<workquote>(quote) : std::nullopt;
}

using slotcells = std::array<float, 5>;

/// The minute's open, high and low: a new minute starts from the nearest earlier close,
/// or from the day's values when none is stored; a minute polled before widens its bar.
void minutebarset(const platform::Bytes& record, int slot, const workquote& quote, slotcells& cells)
{
    if (cells[store::datvolume] != -1) {
        cells[store::dathigh] = cells[store::dathigh] < quote.last ? quote.last : cells[store::dathigh];
        cells[store::datlow] = cells[store::datlow] > quote.last ? quote.last : cells[store::datlow];
        return;
    }
    cells[store::datopen] = quote.open;
    cells[store::dathigh] = quote.high;
    cells[store::datlow] = quote.low;
    for (int s = slot; s >= 1; --s) {
        float close = store::minuteslotcells(record, s)[store::datclose];
        if (close != 0) {
            cells[store::datopen] = close;
            cells[store::dathigh] = close >= quote.last ? close : quote.last;
            cells[store::datlow] = close >= quote.last ? quote.last : close;
            return;
        }
    }
}

}  // namespace

void minuteslotupdate(int dataslot)
{
    std::optional<workquote> quote = workquoteread(minutequotefile);
    if (!quote || dataslot < 1 || quote->header < 1 || quote->header > store::minuteslotsperday) {
        return;
    }
    const int slot = static_cast<int>(quote->header);
    platform::RecordFile file(store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"),
                              store::minuterecordlength, platform::FileAccess::write);
    file.lockExclusive();
    platform::Bytes record = file.read(dataslot);
    slotcells cells = store::minuteslotcells(record, slot);
    minutebarset(record, slot, *quote, cells);
    cells[store::datclose] = quote->last;
    float earlier = 0;
    for (int s = 1; s < slot; ++s) {
        float volume = store::minuteslotcells(record, s)[store::datvolume];
        earlier = volume != -1 ? earlier + volume : earlier;
    }
    cells[store::datvolume] = quote->volume - earlier;
    store::minuteslotcellsput(record, slot, cells);
    file.write(dataslot, record);
}

void todaybarupdate(int dataslot)
{
    if (std::optional<workquote> quote = workquoteread(dayquotefile)) {
        todayentrystore(dataslot, {quote->open, quote->high, quote->low, quote->last, quote->volume});
    }
}

bool lastdaycounted()
{
    const int days = store::masterheader.daysinlastblock;
    return days >= 1 && days <= store::daysperblock;
}

std::optional<std::size_t> lastdayentry(const platform::RecordFile& file, int dataslot, platform::DateTime date)
{
    if (dataslot < 1 || !lastdaycounted() || file.recordCount() < dataslot) {
        return std::nullopt;
    }
    const std::size_t at = static_cast<std::size_t>(store::masterheader.daysinlastblock - 1) * 20;
    if (date != 0) {
        platform::Bytes dateslot(20);
        file.readPart(1, at, dateslot);
        if (platform::dateOnly(store::decodeDailyDateSlot(platform::FieldReader(dateslot), 0).date) != date) {
            return std::nullopt;
        }
    }
    return at;
}

std::string lastblockpath() { return store::dailyblockpath(store::masterheader.lastblockfile); }

namespace {

/// The day into entry daysinlastblock of the stock's record, when the record is held and,
/// with a date given, that entry's date slot holds it.
void lastdaywrite(int dataslot, const store::dailyslot& day, platform::DateTime date)
{
    if (dataslot < 1 || !lastdaycounted()) {
        return;
    }
    platform::RecordFile file(lastblockpath(), store::dailyblockrecordlength, platform::FileAccess::write);
    file.lockExclusive();
    if (const std::optional<std::size_t> at = lastdayentry(file, dataslot, date)) {
        file.writePart(dataslot, *at, dailyslotbytes(day));
    }
}

}  // namespace

platform::Bytes dailyslotbytes(const store::dailyslot& day)
{
    platform::Bytes bytes(20);
    store::FieldWriter out(bytes);
    store::encodeDailySlot(out, 0, day);
    return bytes;
}

void newestdaystore(int dataslot, const store::dailyslot& day) { lastdaywrite(dataslot, day, 0); }

void todayentrystore(int dataslot, const store::dailyslot& day)
{
    lastdaywrite(dataslot, day, common::sessiondatebefore0600(platform::now()));
}

}  // namespace qarn::download
