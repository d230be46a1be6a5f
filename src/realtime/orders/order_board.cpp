/*
 * Runs the data side of the order board for the stock in orderstockcode: it links quote cells to
 * the feed, reacts to each change of their text and steps their blink colours. The state sits in
 * the one global orderboard, which the handlers, the linking and the blinking share.
 * orderboardreset comes first, because it replaces the model and installs the handlers;
 * boardlinkconnect then sets and switches on the links. From there an arriving text runs its
 * cell's onchange, which tidies it, updates derived values such as the change, the totals and the
 * streak caption, and restarts the blink counter that boardblink works from. boardclear switches
 * the links off again.
 */
#include "realtime/orders/order_board.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/feed/feed_symbols.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "store/system_tables.h"

namespace qarn::realtime {

// linkboard builds the feed symbol from this value and the failure message quotes it, so it has to
// be set before boardlinkconnect runs.
std::int32_t orderstockcode = 0;
std::int16_t orderexitflag = 0;
std::int16_t ordercancelflag = 0;
// A reset assigns into this same object, so the addresses of its cells stay the same for the life
// of the program.
orderboardmodel orderboard;

namespace {

// Indexed from 0 both by level - 1 and by trade row, so neither the levels nor traderowcount may
// go beyond eight.
constexpr const char* fullwidthdigits[] = {"１", "２", "３", "４", "５", "６", "７", "８"};

/// The quote levels run from the eighth-best ask in row 0 to the best ask in row 7, and
/// from the best bid in row 8 to the eighth-best bid in row 15.
std::string levelitem(std::string_view side, int row)
{
    // Row 0 gives level 8 and row 7 level 1; row 8 gives level 1 again and row 15 level 8.
    const int level = row < 8 ? 8 - row : row - 7;
    return std::string(side) + fullwidthdigits[level - 1];
}

struct boarditem {
    quotecell* cell;
    std::string item;
};

/// Every linked cell with its item, in the order the links are set.
std::vector<boarditem> boarditems()
{
    orderboardmodel& b = orderboard;
    std::vector<boarditem> items = {{&b.tangen_Label, "単位株数"},
                                    {&b.kakaku_Text[priceopen], "始値"},
                                    {&b.kakaku_Text[pricehigh], "高値"},
                                    {&b.kakaku_Text[pricelow], "安値"},
                                    {&b.kakaku_Text[pricelast], "現在値"},
                                    {&b.kakaku_Text[pricechange], "前日比"},
                                    {&b.kakaku_Text[pricevolume], "出来高"},
                                    {&b.sinyou_Text[0], "逆日歩"},
                                    {&b.sinyou_Text[1], "信用売残"},
                                    {&b.sinyou_Text[2], "信用買残"},
                                    {&b.sinyou_Text[3], "信用倍率"},
                                    {&b.Tick_Label, "現在値ティック"}};
    for (int i = 0; i < traderowcount; ++i) {
        items.push_back({&b.ayumitime_Text[i], std::string("歩み") + fullwidthdigits[i] + "時刻"});
    }
    for (int i = 0; i < traderowcount; ++i) {
        items.push_back({&b.ayumi_Text[i], std::string("歩み") + fullwidthdigits[i]});
    }
    for (int row = 0; row < totalrow; ++row) {
        // One price column holds both sides, so the item name switches from ask to bid at row 8,
        // while the quantities sit in two columns that each use only their own half of the rows.
        items.push_back({&b.kehaine_Text[row], levelitem(row < 8 ? "最良売気配値" : "最良買気配値", row)});
    }
    for (int row = 0; row < 8; ++row) {
        items.push_back({&b.uri_Text[row], levelitem("最良売気配数量", row)});
    }
    for (int row = 8; row < totalrow; ++row) {
        items.push_back({&b.kai_Text[row], levelitem("最良買気配数量", row)});
    }
    return items;
}

/// The cells switched on one by one after the day prices, in order.
std::vector<quotecell*> livecells()
{
    // boardclear walks this list too, so a cell added here is both switched on and switched off.
    orderboardmodel& b = orderboard;
    std::vector<quotecell*> cells;
    for (quotecell& cell : b.sinyou_Text) {
        cells.push_back(&cell);
    }
    cells.push_back(&b.Tick_Label);
    for (auto* group : {&b.ayumitime_Text, &b.ayumi_Text}) {
        for (quotecell& cell : *group) {
            cells.push_back(&cell);
        }
    }
    for (int row = 0; row < totalrow; ++row) {
        cells.push_back(&b.kehaine_Text[row]);
    }
    for (int row = 0; row < 8; ++row) {
        cells.push_back(&b.uri_Text[row]);
    }
    for (int row = 8; row < totalrow; ++row) {
        cells.push_back(&b.kai_Text[row]);
    }
    return cells;
}

// Empty when the text is not a number, which callers treat differently from 0.
std::optional<double> numbervalue(const quotecell& cell) { return platform::parseNumber(cell.text()); }

// Zero and a missing number both give the plain window text colour.
std::int32_t signcolour(std::optional<double> value)
{
    if (value && *value > 0) {
        return redcolour;
    }
    if (value && *value < 0) {
        return bluecolour;
    }
    return windowtextcolour;
}

/// The change is rewritten to four decimals whenever it is a number, and coloured by sign.
void changedisplay()
{
    quotecell& change = orderboard.kakaku_Text[pricechange];
    const std::optional<double> value = numbervalue(change);
    if (!value) {
        return;
    }
    if (std::optional<std::string> text = fourdecimaltext(*value)) {
        // Writing the text fires this cell's own onchange, which would come straight back here;
        // the flag makes daypricechanged skip that second call.
        orderboard.changewriting = true;
        change.settext(std::move(*text));
        orderboard.changewriting = false;
    }
    blinkmark(change, {signcolour(value), lightyellow});
}

void setcaption(std::string caption)
{
    orderboard.ayumicaption = std::move(caption);
    if (orderboard.onayumicaption) {
        orderboard.onayumicaption(orderboard.ayumicaption);
    }
}

/// The run of rising or falling last prices: a turn of direction first resets it to 0.
void streakrule(float price)
{
    orderboardmodel& b = orderboard;
    // A stored price of 0 counts as no earlier price, so the first price only sets the base.
    // Prices 100, 101, 102, 101, 100 give streaks 0, 1, 2, 0, -1; an equal price leaves the streak
    // as it is.
    if (b.streakprice == 0) {
        b.tickstreak = 0;
    } else if (price > b.streakprice) {
        // The sum is made in int and capped before the cast, so a very long run stays at the int16
        // limit instead of wrapping to the other sign.
        b.tickstreak = b.tickstreak < 0 ? std::int16_t(0) : static_cast<std::int16_t>(std::min(b.tickstreak + 1, int{std::numeric_limits<std::int16_t>::max()}));
    } else if (price < b.streakprice) {
        b.tickstreak = b.tickstreak > 0 ? std::int16_t(0) : static_cast<std::int16_t>(std::max(b.tickstreak - 1, int{std::numeric_limits<std::int16_t>::min()}));
    }
    b.streakprice = price;
    setcaption(ayumicaptionfor(b.tickstreak));
}

// The change is derived here from the last price and previousclose. Setting its text fires the
// change cell's handler, which then formats and colours it through changedisplay.
void lastpricechanged()
{
    const std::optional<double> last = numbervalue(orderboard.kakaku_Text[pricelast]);
    if (!last) {
        return;
    }
    streakrule(static_cast<float>(*last));
    // as the quote board shows it, so that both windows agree
    orderboard.kakaku_Text[pricechange].settext(pricechangetext(*last, orderboard.previousclose));
}

void daypricechanged(int i)
{
    // Tidied first, because the steps below read the number back out of the cell's text.
    tidynumber(orderboard.kakaku_Text[i]);
    if (i == pricelast) {
        lastpricechanged();
    } else if (i == pricechange && !orderboard.changewriting) {
        changedisplay();
    }
    orderboard.kakakublink[i] = orderboard.blinkstart;
}

/// A quantity column: its total over the rows of its side goes into row 16.
void quantitychanged(std::array<quotecell, boardrowcount>& column, std::array<std::int16_t, boardrowcount - 1>& blink,
                     int first, int i)
{
    tidynumber(column[i]);
    // The total is summed afresh from all eight rows, with a row that holds no number counting as
    // 0: 100 and 200 with six blanks give 300. A changed cell that is itself not a number leaves
    // the total alone.
    if (numbervalue(column[i]) && !orderboard.totalswriting) {
        double total = 0;
        for (int row = first; row < first + 8; ++row) {
            total += numbervalue(column[row]).value_or(0);
        }
        if (std::optional<std::string> text = fourdecimaltext(total)) {
            // Row 16 has this same handler, so without the flag writing the total would start
            // another sum.
            orderboard.totalswriting = true;
            column[totalrow].settext(std::move(*text));
            orderboard.totalswriting = false;
        }
    }
    // The blink arrays are one shorter than the column, so the total row has no counter and must
    // not index them.
    if (i < totalrow) {
        blink[i] = orderboard.blinkstart;
    }
}

// The handlers capture only the row number and reach the cells through the global. They are lost
// when the model is replaced, so each reset has to install them again.
void installhandlers()
{
    orderboardmodel& b = orderboard;
    for (int i = 0; i < daypricecount; ++i) {
        b.kakaku_Text[i].onchange = [i] { daypricechanged(i); };
    }
    for (int i = 0; i < boardrowcount; ++i) {
        b.kehaine_Text[i].onchange = [i] {
            tidynumber(orderboard.kehaine_Text[i]);
            if (i < totalrow) {
                orderboard.kehaineblink[i] = orderboard.blinkstart;
            }
        };
        b.uri_Text[i].onchange = [i] { quantitychanged(orderboard.uri_Text, orderboard.uriblink, 0, i); };
        b.kai_Text[i].onchange = [i] { quantitychanged(orderboard.kai_Text, orderboard.kaiblink, 8, i); };
    }
    for (int i = 0; i < traderowcount; ++i) {
        b.ayumi_Text[i].onchange = [i] { tidynumber(orderboard.ayumi_Text[i]); };
        b.sinyou_Text[i].onchange = [i] { tidynumber(orderboard.sinyou_Text[i]); };
    }
}

void tidyall(std::initializer_list<std::pair<quotecell*, int>> groups)
{
    // The counts are not checked against the arrays; callers pass totalrow for the board columns,
    // which leaves the total row out.
    for (const auto& [cells, count] : groups) {
        for (int i = 0; i < count; ++i) {
            tidynumber(cells[i]);
        }
    }
}

/// The links of a spreadsheet symbol: every topic and item first, then switched on,
/// leaving out what the symbol's kind does not serve.
void linkspreadsheet(linkrun& run)
{
    orderboardmodel& b = orderboard;
    const rowkind kind = quoterowkind(b.boardsymbol);
    const bool futures = kind == rowkind::nikkeifutures || kind == rowkind::otherfutures;
    const bool currency = kind == rowkind::spreadsheetcurrency;
    for (const boarditem& item : boarditems()) {
        setlink(*item.cell, "RSS|" + b.boardsymbol, item.item);
    }
    if (futures || currency) {
        // Futures and currencies get a fixed unit of 1, and their unit link is never switched on.
        b.tangen_Label.settext("1");
    } else {
        run.mode(b.tangen_Label, 1);
    }
    if (!futures && !currency) {
        for (int i : {priceopen, pricehigh, pricelow}) {
            run.mode(b.kakaku_Text[i], 1);
        }
    }
    if (currency) {
        // For a currency the bid price stands in for the last price; the item has to be changed
        // before the link is switched on below.
        b.kakaku_Text[pricelast].link.item = "買気配値";
    }
    run.mode(b.kakaku_Text[pricelast], 1);
    // Left off because the change is calculated from the last price in lastpricechanged, and a
    // live link would compete with that text.
    run.mode(b.kakaku_Text[pricechange], 0);
    if (kind == rowkind::index || currency) {
        b.kakaku_Text[pricevolume].settext("0");
    } else {
        run.mode(b.kakaku_Text[pricevolume], 1);
    }
    for (quotecell* cell : livecells()) {
        run.mode(*cell, 1);
    }
}

/// The numbers that arrived while linking, tidied; the change coloured by its sign.
void tidyarrived()
{
    orderboardmodel& b = orderboard;
    tidyall({{b.kakaku_Text.data(), daypricecount}});
    changedisplay();
    tidyall({{b.sinyou_Text.data(), traderowcount}});
    // Brings the caption into its arrow form even if no last price has arrived; a streak of 0
    // shows as 歩み(－).
    setcaption(ayumicaptionfor(b.tickstreak));
    tidyall({{b.ayumi_Text.data(), traderowcount},
             {b.uri_Text.data(), totalrow},
             {b.kehaine_Text.data(), totalrow},
             {b.kai_Text.data(), totalrow}});
}

void linkboard()
{
    orderboardmodel& b = orderboard;
    const std::string code = std::to_string(orderstockcode);
    b.boardsymbol = rsssymbolbuild(orderstockcode, 0);
    const bool terminal = quoterowkind(b.boardsymbol) == rowkind::terminal;
    linkrun run;
    quotecell& last = b.kakaku_Text[pricelast];
    if (terminal) {
        b.kakaku_Text[pricevolume].settext("0");
    }
    symbolprobe(run, b.boardsymbol, code, last);
    // Drops whatever the probe left in this flag before the remaining links are switched on.
    run.refusedlink = false;
    if (terminal) {
        b.kakaku_Text[pricevolume].settext("0");
        b.tangen_Label.settext("1");
        run.mode(last, 1);
    } else {
        linkspreadsheet(run);
    }
    tidyarrived();
}

}  // namespace

std::string ayumicaptionfor(std::int16_t streak)
{
    // At most five arrows: 7 gives five up, -2 gives two down. The streak is widened to int first,
    // so even -32768 has a valid absolute value.
    const int arrows = std::min<int>(std::abs(int{streak}), 5);
    std::string marks;
    for (int i = 0; i < arrows; ++i) {
        marks += streak > 0 ? "↑" : "↓";
    }
    return "歩み(" + (arrows == 0 ? std::string("－") : marks) + ")";
}

std::string boardlinkfailuremessage(const std::string& name, std::int32_t code, int number,
                                    const std::string& description)
{
    return name + "（" + std::to_string(code) + "）の" + linkfailuremessage(number, description, false) +
           "\r\n注３）　１ＰＣ上で最大３００銘柄より多くの株価情報は取得できません。";
}

void orderboardreset()
{
    // Has to come before the model is replaced: the link modes in the old cells are the record of
    // what is switched on.
    boardclear();
    // Replaces everything in the model, including onayumicaption, so a listener has to be set
    // after the reset.
    orderboard = orderboardmodel{};
    orderboardmodel& b = orderboard;
    const auto plain = [](auto& cells) {
        for (quotecell& cell : cells) {
            cell.setcolours(windowcolour, windowtextcolour);
        }
    };
    plain(b.kakaku_Text);
    plain(b.kehaine_Text);
    plain(b.uri_Text);
    plain(b.kai_Text);
    plain(b.ayumi_Text);
    plain(b.ayumitime_Text);
    plain(b.sinyou_Text);
    // Written before the handlers go in, so this label does not pass through the number tidying.
    b.kehaine_Text[totalrow].settext("合計");
    orderboard.ayumicaption = "歩み";
    installhandlers();
    boardblink();
}

void boardlinkconnect()
{
    // Stays false until linkboard has returned, so a failure at any point leaves the board marked
    // as not linked.
    orderboard.boardlinked = false;
    try {
        linkboard();
    } catch (const linkfailure& failed) {
        platform::notifier().message(platform::programtitle,
                                     boardlinkfailuremessage(store::lookupcompanyname, orderstockcode,
                                                             failed.failure.number, failed.failure.description),
                                     platform::MessageIcon::Warning);
        return;
    }
    orderboard.boardlinked = true;
}

void boardclear()
{
    orderboardmodel& b = orderboard;
    std::vector<quotecell*> cells;
    for (quotecell& cell : b.kakaku_Text) {
        cells.push_back(&cell);
    }
    for (quotecell* cell : livecells()) {
        cells.push_back(cell);
    }
    cells.push_back(&b.tangen_Label);
    for (quotecell* cell : cells) {
        // Goes by each cell's own mode and not by boardlinked, so it also works after linking
        // stopped halfway, and a second call finds nothing left to switch off.
        if (cell->link.mode() == 1) {
            quoteboard.setmode(*cell, 0);
        }
    }
}

void boardblink()
{
    orderboardmodel& b = orderboard;
    const blinkcolours plain{windowtextcolour, lightyellow};
    // Looked up by position, so the order must follow the numbering of the price constants. The
    // colour of the change is worked out on every pass because its sign can turn.
    const blinkcolours daycolours[daypricecount] = {
        plain, plain, plain, {redcolour, lightyellow},
        {signcolour(numbervalue(b.kakaku_Text[pricechange])), lightyellow}, {bluecolour, lightyellow}};
    for (int i = 0; i < daypricecount; ++i) {
        blinkstep(b.kakaku_Text[i], b.kakakublink[i], daycolours[i]);
    }
    for (int row = 0; row < totalrow; ++row) {
        blinkstep(b.uri_Text[row], b.uriblink[row], {bluecolour, windowcolour});
    }
    for (int row = 0; row < totalrow; ++row) {
        // Only the best ask in row 7 and the best bid in row 8 are set off by colour; the other
        // levels keep the plain text colour.
        const std::int32_t mark = row == 7 ? bluecolour : row == 8 ? redcolour : windowtextcolour;
        blinkstep(b.kehaine_Text[row], b.kehaineblink[row], {mark, lightyellow});
    }
    for (int row = 0; row < totalrow; ++row) {
        blinkstep(b.kai_Text[row], b.kaiblink[row], {redcolour, windowcolour});
    }
}

}  // namespace qarn::realtime
