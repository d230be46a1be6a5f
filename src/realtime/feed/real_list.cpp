/*
 * Turns the user's list file into the rows of the quote board. Each line passes through codefield,
 * lookedup and listedrow in turn, and the lookup leaves the company name and finance figures in
 * shared store variables that listedrow then reads. Codes that belong to computers earlier in the
 * LAN relay are checked and counted but not kept. The kept rows are then painted, with the board's
 * index one below the table's row number. A wait that keeps events running is also here.
 */
#include "realtime/feed/real_list.h"

#include <cmath>
#include <optional>
#include <set>
#include <system_error>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/feed/feed_symbols.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

std::string skippedline(const std::string& code) { return "銘柄コード（" + code + "）の銘柄を除いて株価取得します。"; }

/// The code of a code line: its first field of exactly four characters, when numeric.
std::optional<std::string> codefield(const std::string& line)
{
    // The parts count from 1, so fields[1] is the text before the first comma.
    const common::TextParts fields = common::textsplit(line, ",");
    const std::string& first = fields[1];
    // Such a line is passed over without a message, so blank lines and worded headings may stand
    // in the list.
    if (common::textlength(first) != 4 || !platform::isNumeric(first)) {
        return std::nullopt;
    }
    return first;
}

/// The master row of a code text, or -999: a text that is no whole code is not found.
int lookedup(const std::string& code)
{
    const std::optional<double> value = platform::parseNumber(code);
    // A text can be four characters long and numeric and still be no code: 12.5 passes codefield
    // but is turned away here, which leads to the bad-code message. The upper bound keeps the cast
    // below within 32 bits.
    if (!value || *value != platform::fix(*value) || *value < 2 || *value > 2147483647.0) {
        return -999;
    }
    return store::stocklookup(static_cast<std::int32_t>(*value)) == -999 ? -999 : store::lookupstockindex;
}

// Must run straight after lookedup has found the same code: the company name and the finance
// figures are what that lookup left behind, while the other market data comes from masterrow.
quoterow listedrow(const std::string& code, int masterrow)
{
    const store::stockmasterrecord& stock = store::stockmaster[masterrow];
    quoterow row;
    row.rowcode = code;
    row.rowlisting = std::to_string(stock.listingcode);
    row.rowname = "\"" + store::lookupcompanyname + "\"";
    row.rowsymbol = rsssymbolbuild(stock.code, settings::realtimesettings.MonthlyContractMonth);
    row.rowlistingtype = std::to_string(stock.listingtype);
    row.rowslot = stock.dataslot;
    // A figure that cannot be held in 16 bits gives a unit of 0.
    row.rowunit = platform::toInt16(store::lookupfinance[8]).value_or(0);
    return row;
}

std::vector<std::string> listlines(const std::string& path)
{
    // An unreadable file counts as an empty one, so the load goes on and ends in the message that
    // no code was found.
    try {
        return common::textfilelines(path);
    } catch (const std::system_error&) {
        return {};
    }
}

std::int32_t codecolour(const std::string& listing)
{
    if (listing == "1") {
        return settings::mnutousyou1_color;
    }
    return listing == "2" ? settings::mnutousyou2_color : settings::mnutentou_color;
}

std::int32_t namecolour(const std::string& listingtype)
{
    if (listingtype == "4") {
        return settings::mnutaisyaku_color;
    }
    return listingtype == "5" ? settings::mnunk225_color : settings::mnuchar_color;
}

}  // namespace

int listsharestart()
{
    const settings::realtimesettingsrecord& r = settings::realtimesettings;
    const int computer = r.RealComputerNumber;
    if (r.RealFileSelectMode != 0 || computer <= 1) {
        return 1;
    }
    const std::string path = store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".adm");
    const platform::RecordFile summary(path, store::minutesummaryrecordlength, platform::FileAccess::read);
    const store::minutesummaryheader counts = store::decodeminutesummaryheader(summary.read(1));
    int sum = 0;
    // Entry 0 is passed over. For computer 3, recorded counts of 300 and 250 add up to 550, so its
    // share starts at code 551; with nothing recorded it starts at 2 * 300 + 1 = 601.
    for (int i = 1; i < computer && i < static_cast<int>(counts.computerrows.size()); ++i) {
        sum += counts.computerrows[static_cast<std::size_t>(i)];
    }
    return sum != 0 ? sum + 1 : (computer - 1) * rowspercomputer + 1;
}

void reallistload(const std::string& path)
{
    const platform::Hourglass hourglass;
    // Has to come before the table is emptied, while quoterowcount still counts the rows of the
    // previous list.
    rsslinkdisconnect(static_cast<std::int16_t>(quoterowcount));
    quoterows.reset(quoterowlimit);
    quoterowcount = 0;
    const int start = listsharestart();
    const bool exists = !path.empty() && platform::fileExists(path);
    std::set<std::string> accepted;
    for (const std::string& bytes : exists ? listlines(path) : std::vector<std::string>{}) {
        const std::optional<std::string> code = codefield(platform::utf8FromCp932Lenient(bytes));
        if (!code) {
            continue;
        }
        const int masterrow = lookedup(*code);
        if (masterrow == -999) {
            warn("不当な銘柄コードがあります。\r\n" + skippedline(*code));
            continue;
        }
        if (store::stockmaster[masterrow].deletedflag == -1) {
            warn("削除銘柄コードがあります。\r\n" + skippedline(*code));
            continue;
        }
        // Repeats are looked for among all codes accepted so far, including those in another
        // computer's share.
        if (!accepted.insert(*code).second) {
            warn("同じ銘柄コード（" + *code + "）があります。");
            continue;
        }
        // Rejected lines never enter the set, so shares are measured in accepted codes: with a
        // start of 301 the first 300 good codes are skipped and the next one becomes row 1.
        if (static_cast<int>(accepted.size()) < start) {
            continue;  // another computer's share
        }
        quoterows[++quoterowcount] = listedrow(*code, masterrow);
        // The lines after the last row that fits are not examined, so bad codes among them go
        // unreported.
        if (quoterowcount == quoterowlimit) {
            break;
        }
    }
    if (quoterowcount == 0) {
        warn(exists ? "リアルタイム株価データ取得銘柄ファイルの中に銘柄コードが見つかりません。"
                    : "リアルタイム株価データ取得銘柄ファイルがありません。");
    }
    quoteboardfill();
    for (int k = 1; k <= quoterowcount; ++k) {
        quoterows[k].rowblink = {};
        quoterows[k].rowwork = {};
    }
}

void quoteboardfill()
{
    const std::int32_t base = settings::chartbase_color;
    for (int index = 0; index < quoterowlimit; ++index) {
        boardrow& cells = quoteboard.row(index);
        const bool used = index < quoterowcount;
        if (used) {
            const quoterow& row = quoterows[index + 1];
            cells[cellcode].setcolours(base, codecolour(row.rowlisting));
            cells[cellcode].settext(row.rowcode);
            cells[cellname].setcolours(base, namecolour(row.rowlistingtype));
            // The double quotes that listedrow put round the name are taken off before it is cut
            // to eight characters.
            cells[cellname].settext(common::textleft(common::charremove(row.rowname, "\""), 8));
        } else {
            cells[cellcode].setcolours(base, settings::chartchar_color);
            cells[cellcode].settext("コード");
            cells[cellname].setcolours(base, settings::chartchar_color);
            cells[cellname].settext("銘柄名");
        }
        cells[cellopen].setcolours(base, settings::chartchar_color);
        cells[cellhigh].setcolours(base, used ? settings::chartchar_color : settings::chartup_color);
        cells[celllow].setcolours(base, used ? settings::chartchar_color : settings::chartdown_color);
        cells[celllast].setcolours(base, used ? settings::mnunk225_color : settings::chartchar_color);
        cells[cellvolume].setcolours(base, settings::dekidakachart_color);
        cells[cellchange].setcolours(base, settings::chartchar_color);
        for (boardcell cell : {cellopen, cellhigh, celllow, celllast, cellvolume, cellchange}) {
            cells[cell].settext("");
        }
    }
}

void boardtitlecolors()
{
    for (int index = 0; index < quoteboardmodel::headerrowcount; ++index) {
        for (quotecell& cell : quoteboard.header(index)) {
            cell.setcolours(settings::chartbase_color, settings::chartchar_color);
        }
    }
}

void waitseconds(float seconds)
{
    // seconds since midnight with their fractions, so that half a second is waited as such
    const auto clockseconds = [] {
        const platform::DateTime now = platform::now();
        // A DateTime counts in days, so the time of day is multiplied by the 86400000 milliseconds
        // of a day and rounded before it becomes seconds.
        return std::round((now - platform::dateOnly(now)) * 86400000.0) / 1000.0;
    };
    const double start = clockseconds();
    for (;;) {
        platform::notifier().yieldToEvents();
        const double current = clockseconds();
        // After midnight the count restarts near 0. A half-second wait begun at 86399.8 would need
        // 86400.3, which the clock cannot show, so a reading below the start ends the wait.
        if (current - start >= seconds || current < start) {
            return;
        }
    }
}

}  // namespace qarn::realtime
