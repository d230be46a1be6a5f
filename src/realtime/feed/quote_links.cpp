/*
 * Links board rows to the feed and turns their first values into board texts. Both connect
 * routines hand two functions to linkselected, which probes each row's symbol, links its cells,
 * and finishes the rows only when all of them are linked. Every mode change in that run goes
 * through linkrun, where a refusal sets a flag and any other failure is thrown, ending the run.
 * The routines share linkinprogress, autotimerswitch and watchdogrelink, which decide what happens
 * to the caption, timer and message. Cells that are still linked keep their old topic, so rows
 * should be disconnected before they are linked to something else.
 */
#include "realtime/feed/quote_links.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/run_hold.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

/// The board indexes the selector chooses.
std::vector<int> selectedindexes(std::int16_t selector)
{
    std::vector<int> indexes;
    // With three rows, selector 3 gives 0, 1 and 2, selector 1 gives 1 alone, and 4 or -1 gives
    // nothing. An empty board gives nothing for 0 too.
    if (selector == quoterowcount) {
        for (int i = 0; i < quoterowcount; ++i) {
            indexes.push_back(i);
        }
    } else if (selector >= 0 && selector < quoterowcount) {
        indexes.push_back(selector);
    }
    return indexes;
}

struct celllink {
    boardcell cell;
    const char* item;
};

constexpr std::array<celllink, 5> pricecells = {{{cellopen, "始値"},
                                                 {cellhigh, "高値"},
                                                 {celllow, "安値"},
                                                 {celllast, "現在値"},
                                                 {cellvolume, "出来高"}}};
constexpr std::array<celllink, 6> quotecells = {{{cellbidquantity1, "最良買気配数量１"},
                                                 {cellbidquantity2, "最良買気配数量２"},
                                                 {cellbidquantity3, "最良買気配数量３"},
                                                 {cellaskquantity1, "最良売気配数量１"},
                                                 {cellaskquantity2, "最良売気配数量２"},
                                                 {cellaskquantity3, "最良売気配数量３"}}};
constexpr std::array<celllink, 4> deepquotecells = {{{cellbidquantity4, "最良買気配数量４"},
                                                     {cellbidquantity5, "最良買気配数量５"},
                                                     {cellaskquantity4, "最良売気配数量４"},
                                                     {cellaskquantity5, "最良売気配数量５"}}};
constexpr std::array<celllink, 2> bestpricecells = {{{cellbidprice, "最良買気配値１"}, {cellaskprice, "最良売気配値１"}}};
// Margin figures borrow the price columns, so the current price itself moves to the first bid
// quantity cell while celllast shows 残高貸株.
constexpr std::array<celllink, 7> margincells = {{{cellopen, "逆日歩"},
                                                  {cellhigh, "信用売残"},
                                                  {celllow, "信用買残"},
                                                  {celllast, "残高貸株"},
                                                  {cellvolume, "残高融資"},
                                                  {cellchange, "回転日数"},
                                                  {cellbidquantity1, "現在値"}}};

// Terminal links are built the other way round from spreadsheet ones: the topic names the kind of
// price and the item is the symbol. The last price and the bid price both follow BID, and the
// volume is a fixed "0" because no link supplies it.
void linkterminal(linkrun& run, boardrow& cells, const std::string& symbol)
{
    cells[cellvolume].settext("0");
    setlink(cells[celllast], "MT4|BID", symbol);
    setlink(cells[cellbidprice], "MT4|BID", symbol);
    setlink(cells[cellaskprice], "MT4|ASK", symbol);
    for (boardcell cell : {celllast, cellbidprice, cellaskprice}) {
        run.mode(cells[cell], 1);
    }
}

/// The price and quote cells of a spreadsheet row: all given their items first, then
/// linked in order, leaving out what the row's kind takes from elsewhere.
void linkspreadsheet(linkrun& run, boardrow& cells, const std::string& symbol)
{
    const rowkind kind = quoterowkind(symbol);
    const bool deepquotes = kind == rowkind::nikkeifutures;
    const std::string topic = "RSS|" + symbol;
    std::vector<celllink> links(pricecells.begin(), pricecells.end());
    links.insert(links.end(), quotecells.begin(), quotecells.end());
    if (deepquotes) {
        links.insert(links.end(), deepquotecells.begin(), deepquotecells.end());
    }
    links.insert(links.end(), bestpricecells.begin(), bestpricecells.end());
    // This also covers cells that are not linked below; setlink only stores settings, and nothing
    // is requested before mode 1.
    for (const celllink& link : links) {
        setlink(cells[link.cell], topic, link.item);
    }
    const bool trackedrange =
        kind == rowkind::nikkeifutures || kind == rowkind::otherfutures || kind == rowkind::spreadsheetcurrency;
    // For these kinds dayrangetext writes open, high and low from the tracked day range; linked
    // cells would have the feed's values written over it.
    if (!trackedrange) {
        for (boardcell cell : {cellopen, cellhigh, celllow}) {
            run.mode(cells[cell], 1);
        }
    }
    // The item has to change before mode 1 below, since the link is made with the item the cell
    // holds then. symbolprobe asks for the same item for these symbols.
    if (kind == rowkind::spreadsheetcurrency) {
        cells[celllast].link.item = "買気配値";
    }
    run.mode(cells[celllast], 1);
    if (kind == rowkind::index || kind == rowkind::spreadsheetcurrency) {
        cells[cellvolume].settext("0");
    } else {
        run.mode(cells[cellvolume], 1);
    }
    for (const celllink& link : quotecells) {
        run.mode(cells[link.cell], 1);
    }
    if (deepquotes) {
        for (const celllink& link : deepquotecells) {
            run.mode(cells[link.cell], 1);
        }
    }
    for (const celllink& link : bestpricecells) {
        run.mode(cells[link.cell], 1);
    }
}

// Empty or worded texts give no value, which lets the finishing step leave such a row's change and
// day range alone.
std::optional<double> numbervalue(const std::string& text)
{
    return platform::isNumeric(text) ? platform::parseNumber(text) : std::nullopt;
}

/// The tracked code of a row symbol, when the row keeps a day range at this time: the
/// futures only once their day session has opened.
std::optional<std::int32_t> trackedcode(const std::string& symbol)
{
    const std::optional<std::int32_t> code = trackedsymbolcode(symbol);
    const bool futures = code && isfuturescode(*code);
    // The times are compared as text, so the clock text needs the same two-digit form: at
    // "08:45:04" a future is still left out, at "08:45:05" it is tracked. A code that
    // isfuturescode does not accept passes at any hour.
    const bool futuresopen = common::hourplus24upto6(platform::formatTime(platform::now())) >= "08:45:05";
    return futures && !futuresopen ? std::nullopt : code;
}

void dayrangetext(boardrow& cells, double last, const std::string& symbol)
{
    const std::optional<std::int32_t> code = trackedcode(symbol);
    if (!code || platform::roundHalfEven(last) == 0) {
        return;
    }
    // The register outlives the links, so a relink continues the day: with open 150, high 151 and
    // low 149, a first price of 152 shows 150, 152 and 149. A last price that rounds to 0 was
    // turned away above, because 0 marks an unset value in the register.
    dayregister& range = trackedrange(*code);
    dayrangewiden(range, static_cast<float>(last));
    cells[cellopen].settext(platform::formatSingle(range.open));
    cells[cellhigh].settext(platform::formatSingle(range.high));
    cells[celllow].settext(platform::formatSingle(range.low));
}

void watchstatereset(quoterow& row)
{
    // One reading of the clock serves all three times, so they start exactly equal and count from
    // the end of linking.
    const platform::DateTime now = platform::now();
    row.rowblink = {};
    row.lastupdatetime = row.volumechangetime = row.lastpricetime = now;
    row.closeonlycount = 0;
}

void linkstart()
{
    quoteboard.settimer(false);
    linkinprogress = true;
    if (!watchdogrelink) {
        quoteboard.setcaption(captionconnecting);
    }
}

void linkend()
{
    // The flag falls before the timer starts, because settimer calls the timer handler at once and
    // it should see the linking as over. autotimerswitch holds for one successful run and is
    // cleared here.
    linkinprogress = false;
    autotimerswitch = false;
    quoteboard.settimer(true);
    if (!watchdogrelink) {
        quoteboard.setcaption(captionconnected);
    }
}

/// The end of a failed link routine: told to the user only when neither an automatic
/// restart nor the watchdog runs; the watchdog switches the timer on itself.
void linkfailed(const platform::QuoteLinkFailure& failure, bool prices)
{
    if (watchdogrelink) {
        return;
    }
    // An automatic restart gets the caption alone: no message box holds it up, the timer stays off
    // and autotimerswitch stays set.
    if (autotimerswitch) {
        quoteboard.setcaption(captionnotconnected);
        return;
    }
    quoteboard.settimer(true);
    quoteboard.setcaption(captionnotconnected);
    platform::notifier().message(prices ? "株ぽるてむ（ＤＤＥタイムアウト）" : platform::programtitle,
                                 linkfailuremessage(failure.number, failure.description, prices),
                                 platform::MessageIcon::Warning);
}

using rowlinker = std::function<void(linkrun&, const quoterow&, boardrow&)>;
using rowfinisher = std::function<void(int index, const quoterow&, boardrow&)>;

/// The pass of events after each row's link, which a timer's relink may make as well as the
/// user's: held for its own length as a run of the board's window, so that no close cuts
/// the links between two rows and the window, whose closing drops every link, waits.
void linkpass() { platform::heldpass(quoteboard.window, "リンク"); }

/// The frame of both link routines: the timer off and the cells' handlers quiet while each
/// selected row is probed and linked; a failure other than a refusal ends it there (the
/// price links trace it); then each row's first values are finished and its watch state
/// reset.
void linkselected(std::int16_t selector, bool prices, const rowlinker& linkrow, const rowfinisher& finishrow)
{
    const std::vector<int> indexes = selectedindexes(selector);
    linkstart();
    try {
        linkrun run;
        for (int index : indexes) {
            quoterow& row = quoterows[index + 1];
            if (prices) {
                // Copied before the probe, which may rewrite rowsymbol, so after a failure it
                // still holds the symbol the row came with.
                linkingsymbol = row.rowsymbol;
            }
            // The probe changes row.rowsymbol in place when another suffix is accepted, and
            // linkrow reads the same row, so the cells are linked to the accepted symbol. The
            // order of the two calls matters.
            symbolprobe(run, row.rowsymbol, row.rowcode, quoteboard.row(index)[celllast]);
            linkrow(run, row, quoteboard.row(index));
            linkpass();
        }
    } catch (const linkfailure& failed) {
        // Rows linked before the failure keep their links, but no row reaches the finishing loop:
        // their texts stay as the feed gave them and their watch state is not reset.
        linkinprogress = false;
        if (prices) {
            ddeerrortrace(std::to_string(failed.failure.number), failed.failure.description);
            if (feedclosing) {
                return;  // the user chose to end the program
            }
        }
        linkfailed(failed.failure, prices);
        return;
    }
    // linkinprogress stays true through this loop and falls only in linkend, so the texts set
    // while finishing count as part of linking, not as new ticks.
    for (int index : indexes) {
        finishrow(index, quoterows[index + 1], quoteboard.row(index));
        watchstatereset(quoterows[index + 1]);
        linkpass();
    }
    linkend();
}

}  // namespace

// A refused cell is left unlinked and the run goes on to the next one. The flag is never cleared
// here, so a caller that wants the outcome of a single request must clear it first, as symbolprobe
// does.
void linkrun::mode(quotecell& cell, int mode)
{
    const platform::QuoteLinkAnswer answer = quoteboard.setmode(cell, mode);
    if (answer.ok()) {
        return;
    }
    if (answer.failure->number != platform::quotelinkrefused) {
        throw linkfailure{*answer.failure};
    }
    refusedlink = true;
}

void symbolprobe(linkrun& run, std::string& symbol, const std::string& code, quotecell& probe)
{
    // symbol is a reference to the row's own text and is overwritten by each retry, so the copy is
    // what brings it back when every suffix is refused.
    const std::string built = symbol;
    const bool terminal = quoterowkind(built) == rowkind::terminal;
    probe.link.timeouttenths = linktimeouttenths;
    run.refusedlink = false;
    probe.link.topic = "RSS|" + built;
    probe.link.item = quoterowkind(built) == rowkind::spreadsheetcurrency ? "買気配値" : "現在値";
    if (terminal) {
        probe.link.item = built;
        probe.link.topic = "MT4|BID";
    }
    run.mode(probe, 1);
    if (!terminal && run.refusedlink) {
        // For code "1234" this tries "1234.T", then "1234.OS", "1234.Q" and "1234.OJ", stopping at
        // the first that is not refused. A failure of another kind leaves through the exception
        // with symbol at the suffix being tried.
        for (const char* suffix : {".T", ".OS", ".Q", ".OJ"}) {
            run.refusedlink = false;
            run.mode(probe, 0);
            symbol = code + suffix;
            probe.link.topic = "RSS|" + symbol;
            run.mode(probe, 1);
            if (!run.refusedlink) {
                break;
            }
        }
        if (run.refusedlink) {
            run.refusedlink = false;
            symbol = built;
        }
    }
    // The probe cell is the row's celllast, which is linked again right after. Left linked, it
    // would be taken as done and keep the probe's link. The text an accepted probe brought in
    // stays.
    run.mode(probe, 0);
}

void setlink(quotecell& cell, std::string topic, std::string item)
{
    cell.link.timeouttenths = linktimeouttenths;
    cell.link.topic = std::move(topic);
    cell.link.item = std::move(item);
}

std::string linkfailuremessage(int number, const std::string& description, bool prices)
{
    std::string text = "リアルタイム株価を取得できる環境にありません。\r\n"
                       "エラー番号:" + std::to_string(number) + "\r\n"
                       "エラー内容:" + description + "\r\n"
                       "\r\n"
                       "以下の準備はできていますか？\r\n"
                       "\r\n"
                       "１．マーケットスピードを起動する。\r\n"
                       "２．マーケットスピードにログインする。\r\n"
                       "３．リアルタイムスプレッドシート（ＲＳＳ）を起動する。\r\n";
    // Only the price links add the fourth step, which concerns the terminal.
    if (prices) {
        text += "４．為替をＭＴ４から取得する場合、ＭＴ４を起動する。\r\n";
    }
    return text + "\r\n"
                  "注１）　リアルタイム株価提供元に問題がある場合、株価取得はできません。\r\n"
                  "注２）　DDE通信関連のエラーの場合、ＲＳＳを一度停止後、再起動すると正しく動作する場合があります。";
}

void rsslinkconnect(std::int16_t selector)
{
    linkselected(
        selector, true,
        [](linkrun& run, const quoterow& row, boardrow& cells) {
            if (quoterowkind(row.rowsymbol) == rowkind::terminal) {
                linkterminal(run, cells, row.rowsymbol);
            } else {
                linkspreadsheet(run, cells, row.rowsymbol);
            }
        },
        [](int index, const quoterow& row, boardrow& cells) {
            // Tidying comes first, so the change and the day range are worked out from the text
            // the board shows.
            for (const celllink& link : pricecells) {
                tidynumber(cells[link.cell]);
            }
            if (const std::optional<double> last = numbervalue(cells[celllast].text())) {
                changecellset(index, *last);
                dayrangetext(cells, *last, row.rowsymbol);
            }
        });
}

void rsslinkdisconnect(std::int16_t selector)
{
    const std::vector<int> indexes = selectedindexes(selector);
    if (!watchdogrelink) {
        quoteboard.setcaption(captionnotconnected);
    }
    // The change cell is linked only by the margin links; dropping it too keeps a margin
    // figure from arriving in it once the board shows prices again.
    static constexpr std::array<boardcell, 18> linked = {
        cellopen,         cellhigh,         celllow,          celllast,         cellvolume,       cellbidquantity1,
        cellbidquantity2, cellbidquantity3, cellbidquantity4, cellbidquantity5, cellaskquantity1, cellaskquantity2,
        cellaskquantity3, cellaskquantity4, cellaskquantity5, cellbidprice,     cellaskprice,     cellchange};
    for (int index : indexes) {
        boardrow& cells = quoteboard.row(index);
        for (boardcell cell : linked) {
            // This goes to the board directly and not through linkrun, so a failure on one cell
            // cannot throw and leave the later ones linked. Cells that were never linked may be
            // passed as well.
            quoteboard.setmode(cells[cell], 0);
        }
    }
}

// Drop the price links of the rows first: the margin cells are largely the same cells, and one
// that is still linked would keep delivering its price.
void marginlinkconnect(std::int16_t selector)
{
    linkselected(
        selector, false,
        [](linkrun& run, const quoterow& row, boardrow& cells) {
            if (quoterowkind(row.rowsymbol) == rowkind::terminal) {
                // No setlink is needed: symbolprobe used this same cell and left it with topic
                // "MT4|BID" and the symbol as its item.
                run.mode(cells[celllast], 1);
                return;
            }
            for (const celllink& link : margincells) {
                setlink(cells[link.cell], "RSS|" + row.rowsymbol, link.item);
                run.mode(cells[link.cell], 1);
            }
        },
        [](int, const quoterow&, boardrow& cells) {
            for (const celllink& link : margincells) {
                tidynumber(cells[link.cell]);
            }
        });
}

}  // namespace qarn::realtime
