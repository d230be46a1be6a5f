/*
 * Turns evening updates into tick lines and keeps each row's cumulative evening volume in a record
 * file, beside a companion text that names the trading day and the row codes. eveningtotalsload
 * fills the rows and tickstate at a start, eveningtick measures an update against the row's
 * eveningvolume, and eveningvolumesave stores the volume with the line. eveningtick does not
 * advance eveningvolume itself, and eveningvolumesave writes whatever the row holds when it is
 * called, so the new volume has to be set between the two.
 */
#include "realtime/recording/evening_ticks.h"

#include <optional>
#include <vector>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/update_intent.h"
#include "settings/settings.h"
#include "store/minute_files.h"

namespace qarn::realtime {

namespace {

constexpr std::size_t eveningrecordlength = 4;

platform::DateTime tradingday() { return common::sessiondatebefore0600(platform::now()); }

/// The companion's trading day and row codes; nothing when it is missing or unreadable.
bool eveningcodesread()
{
    const std::optional<std::string> bytes = platform::readFileBytes(eveningcodespath());
    if (!bytes) {
        return false;
    }
    std::vector<std::string> lines = common::textlines(platform::utf8FromCp932Replacing(*bytes));
    const std::optional<platform::DateTime> day = lines.empty() ? std::nullopt : platform::parseDate(lines.front());
    // An empty companion, or one whose first line is no date, counts as missing, and tickstate is
    // left untouched.
    if (!day) {
        return false;
    }
    tickstate.eveningday = *day;
    tickstate.eveningcodes.assign(lines.begin() + 1, lines.end());
    return true;
}

std::string eveningcodestext(platform::DateTime day, const std::vector<std::string>& codes)
{
    std::string text = platform::formatDate(day) + "\r\n";
    for (const std::string& code : codes) {
        text += code + "\r\n";
    }
    return text;
}

/// Writes the companion naming the day and the rows' codes, and tickstate takes them. When
/// the companion could not be put in place, the record write before it is put back and
/// tickstate keeps what the companion still says; a companion in place but not yet made
/// lasting stands.
void eveningcodeswrite(platform::RecordFile& file, const platform::RecordFile::Overwritten& recordwrite,
                       platform::DateTime day, const std::vector<std::string>& codes)
{
    const std::string text = eveningcodestext(day, codes);
    const platform::WriteResult result = platform::writeFileAtomically(eveningcodespath(), text);
    // A failed result can still leave the new text in place; reading the file back tells that case
    // from one where the old text remains.
    if (result || platform::readFileBytes(eveningcodespath()) == text) {
        tickstate.eveningday = day;
        tickstate.eveningcodes = codes;
    } else {
        file.putBack(recordwrite);
    }
    // Thrown even when the new companion stands, so a caller has to compare tickstate with its day
    // and codes to learn which case it has.
    if (!result) {
        throw platform::FileError(result.reason());
    }
}

std::string rowcodeof(int rownumber) { return quoterows[rownumber].rowcode; }

/// The rows' stocks the companion names for the day with the row's own stock in its place;
/// named: the companion names it so already.
std::vector<std::string> rowowners(int rownumber, platform::DateTime day, bool& named)
{
    std::vector<std::string> codes = tickstate.eveningcodes;
    const bool newday = tickstate.eveningday != day;
    // Another day's owners say nothing about today's records. The names are blanked but their
    // number is kept, so each row is named anew at its first save of the day.
    if (newday) {
        codes.assign(codes.size(), "");
    }
    // With 3 codes known and row 5 saved, the list grows to 5 and row 4 stays blank, which matches
    // no row that has a code.
    if (codes.size() < static_cast<std::size_t>(rownumber)) {
        codes.resize(static_cast<std::size_t>(rownumber));
    }
    std::string& owner = codes[static_cast<std::size_t>(rownumber - 1)];
    // Compared before the next line overwrites the owner; afterwards the two would be equal
    // whatever the companion says.
    named = !newday && owner == rowcodeof(rownumber);
    owner = rowcodeof(rownumber);
    return codes;
}

}  // namespace

std::string eveningvolumepath() { return settings::minutefolder + "qarntevening.dat"; }

std::string eveningcodespath() { return settings::minutefolder + "qarntevening.txt"; }

std::optional<tickfileline> eveningtick(int row, const std::string& last, const std::string& volume,
                                        const std::string& askquantity, const std::string& asktotal,
                                        const std::string& bidquantity, const std::string& bidtotal,
                                        const std::string& askprice, const std::string& bidprice)
{
    // The order here fixes the indices used below: 0 price, 1 volume, 2 and 3 ask quantity and
    // total, 4 and 5 bid quantity and total, 6 and 7 ask and bid price.
    const auto values =
        singles<8>({&last, &volume, &askquantity, &asktotal, &bidquantity, &bidtotal, &askprice, &bidprice});
    if (!values || (*values)[0] == 0) {
        return std::nullopt;
    }
    const quoterow& r = quoterows[row + 1];
    // Both volumes go from shares to thousands: 12000 now against an eveningvolume of 11500 gives
    // 12 - 11.5, a tick volume of 0.5.
    const float volk = (*values)[1] / 1000.0f;
    const platform::Money cumulative = platform::moneyFromDouble(volk).value_or(0);
    const platform::Money tickvolume = platform::moneyFromDouble(volk - r.eveningvolume / 1000.0f).value_or(0);
    const platform::DateTime t = platform::now();
    // Times are compared as text, so the hours after midnight are raised by 24 first: 02:10
    // becomes 26:10 and sorts after 16:30.
    if (common::hourplus24upto8(platform::formatTime(t).substr(0, 5)) < "16:30" || !tickoutput()) {
        return std::nullopt;
    }
    std::string line;
    // An unchanged volume means no trade and gives no line, except where the cumulative volume is
    // 0, as for the rates, whose updates would otherwise never be written. A volume below the
    // previous one gives no line either.
    if ((tickvolume != 0 || cumulative == 0) && tickvolume >= 0) {
        const auto& v = *values;
        line = platform::formatDate(t) + "," + platform::formatTime(t) + "," + ticknumber(v[0], 3) + "," +
               ticknumber(platform::moneyToDouble(tickvolume), 4) + "," + ticknumber(v[6], 3) + "," +
               ticknumber(v[7], 3) + "," + ticknumber(v[2], 3) + "," + ticknumber(v[4], 3) + "," +
               ticknumber(v[3], 3) + "," + ticknumber(v[5], 3);
    }
    // Rows with a terminal entry get no second line for the same clock time. The time is taken
    // over only when a line is kept, so an update without a line does not hold back the next one.
    if (const std::optional<terminalrow> terminal = terminalrowof(r.rowsymbol); terminal && !line.empty()) {
        platform::DateTime& lastline = tickstate.lasteveningtime[*terminal];
        if (platform::formatTime(t) == platform::formatTime(lastline)) {
            line.clear();
        } else {
            lastline = t;
        }
    }
    return tickfileline{tickfilepath("eveningtick", r.rowcode), r.rowcode, r.rowname, ticktitles(), line};
}

void daytotalsrebuild()
{
    const std::string dat = store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat");
    const std::string da2 = store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".da2");
    for (int n = 1; n <= quoterowcount; ++n) {
        quoterow& r = quoterows[n];
        r.tickcount = 0;
        r.pricecount = 0;
        try {
            const store::minutedayrecord prices = store::readminutestock(dat, r.rowslot, true).slots;
            const store::minutedayrecord extras = store::readminutestock(da2, r.rowslot, false).slots;
            for (std::size_t i = 0; i < prices.size(); ++i) {
                // A volume of -1 marks a minute without trades, whose counts are left out of the
                // day's totals.
                if (prices[i].cells[store::datvolume] != -1) {
                    r.tickcount += extras[i].cells[store::da2volumetick];
                    r.pricecount += extras[i].cells[store::da2pricetick];
                }
            }
        } catch (const platform::FileError& error) {
            notetickfailure(platform::usertext(error));
            r.tickcount = 0;
            r.pricecount = 0;
        }
    }
}

void eveningtotalsload()
{
    // Zeroed before anything is read, so that a missing file, a changed stock or an absent record
    // leaves the row at 0 without further handling.
    for (int n = 1; n <= quoterowcount; ++n) {
        quoterows[n].eveningvolume = 0;
    }
    tickstate.eveningday = 0;
    tickstate.eveningcodes.clear();
    if (!platform::fileExists(eveningvolumepath())) {
        return;
    }
    try {
        // eveningcodesread has to run first, since it fills the eveningday compared here. For
        // another day's companion tickstate holds the old day until eveningcodeswrite replaces it.
        if (eveningcodesread() && tickstate.eveningday == tradingday()) {
            platform::RecordFile file(eveningvolumepath(), eveningrecordlength, platform::FileAccess::read);
            const std::size_t known = tickstate.eveningcodes.size();
            for (int n = 1; n <= quoterowcount; ++n) {
                // The length is checked before indexing, as the companion may name fewer rows than
                // are now in use.
                const bool same = static_cast<std::size_t>(n) <= known && tickstate.eveningcodes[n - 1] == rowcodeof(n);
                if (same && file.holds(n)) {
                    quoterows[n].eveningvolume = platform::FieldReader(file.read(n)).single(0);
                }
            }
            return;
        }
        // Another day's file: the rows in use start from 0; records beyond them stay.
        platform::RecordFile file(eveningvolumepath(), eveningrecordlength, platform::FileAccess::write);
        const platform::Bytes zero(static_cast<std::size_t>(quoterowcount) * eveningrecordlength, 0);
        // The records are zeroed before the companion names today. The other way round, a stop
        // between the two writes would let the next start take the old volumes for today's.
        const platform::RecordFile::Overwritten zeroed = file.write(1, zero);
        std::vector<std::string> codes;
        for (int n = 1; n <= quoterowcount; ++n) {
            codes.push_back(rowcodeof(n));
        }
        eveningcodeswrite(file, zeroed, tradingday(), codes);
    } catch (const platform::FileError& error) {
        notetickfailure(platform::usertext(error));
    }
}

void eveningvolumesave(int rownumber, const std::optional<tickfileline>& line)
{
    try {
        platform::Bytes record(eveningrecordlength, 0);
        platform::FieldWriter(record).single(0, quoterows[rownumber].eveningvolume);
        const platform::DateTime day = tradingday();
        bool named = true;
        const std::vector<std::string> codes = rowowners(rownumber, day, named);
        // The intent lists the line, the record and, if needed, the companion, and begins before
        // the first of them is changed. The new owners are therefore worked out beforehand without
        // touching tickstate.
        updateintent update;
        const intendedline intended = line ? tickfileintend(update, *line) : intendedline{};
        update.recordwrite(eveningvolumepath(), eveningrecordlength, rownumber, 0, record);
        if (!named) {
            update.replace(eveningcodespath(), eveningcodestext(day, codes));
        }
        platform::RecordFile file(eveningvolumepath(), eveningrecordlength, platform::FileAccess::write);
        update.begin();
        // The line goes first: if it cannot be appended, neither the record nor the companion has
        // been changed yet.
        if (line && !tickfileappend(*line, intended)) {
            // a disk that filled up may have taken part of the line into the file open for it
            update.abandon(intended.file == nullptr || tickfileunappend(line->path, intended));
            return;  // noted; the record keeps the volume of the row's last line
        }
        std::optional<platform::RecordFile::Overwritten> written;
        try {
            written = file.write(rownumber, record);
            if (!named) {
                eveningcodeswrite(file, *written, day, codes);
            }
            update.end();
        } catch (const platform::FileError&) {
            // A companion in place stands with the record and the line before it.
            const bool stands = !named && tickstate.eveningday == day && tickstate.eveningcodes == codes;
            // An empty written means the record write itself threw and there are no earlier bytes
            // to put back.
            if (!stands && written) {
                file.putBack(*written);
            }
            update.abandon(stands || !line || tickfileunappend(line->path, intended));
            // Goes to the outer handler, which notes it, so the caller sees no FileError from a
            // failed save.
            throw;
        }
    } catch (const platform::FileError& error) {
        notetickfailure(platform::usertext(error));
    }
}

}  // namespace qarn::realtime
