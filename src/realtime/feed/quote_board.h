#pragma once
// The quote board as a model without widgets: 300 rows of cells (board index 0 to 299),
// the 43 header rows, the window caption and the switch of the window's one-second timer.
// The window binds its labels to the cells; the link routines link the cells through the
// board, which delivers every value the quote link pushes into its cell.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/quote_link.h"
#include "realtime/feed/quote_cell.h"
#include "realtime/feed/quote_rows.h"

class QWidget;  // the board's window, known here by its address alone

namespace qarn::realtime {

/// The cells of one board row.
enum boardcell {
    cellcode,
    cellname,
    cellopen,
    cellhigh,
    celllow,
    celllast,
    cellvolume,
    cellchange,
    cellbidquantity1,
    cellbidquantity2,
    cellbidquantity3,
    cellbidquantity4,
    cellbidquantity5,
    cellaskquantity1,
    cellaskquantity2,
    cellaskquantity3,
    cellaskquantity4,
    cellaskquantity5,
    cellbidprice,
    cellaskprice,
    boardcellcount
};

/// The eight label arrays of the header rows.
enum headercell { titlecode, titlename, titleopen, titlehigh, titlelow, titlelast, titlevolume, titlechange, headercellcount };

struct boardrow {
    std::array<quotecell, boardcellcount> cells;
    quotecell& operator[](boardcell cell) { return cells[cell]; }
    const quotecell& operator[](boardcell cell) const { return cells[cell]; }
};

class quoteboardmodel {
public:
    static constexpr int headerrowcount = 43;

    quoteboardmodel();
    quoteboardmodel(const quoteboardmodel&) = delete;
    quoteboardmodel& operator=(const quoteboardmodel&) = delete;

    /// Board index 0 .. 299; throws std::out_of_range for any other.
    boardrow& row(int index);
    std::array<quotecell, headercellcount>& header(int index);

    const std::string& caption() const { return caption_; }
    void setcaption(std::string caption);
    std::function<void(const std::string&)> oncaption;

    bool timerrunning() const { return timerrunning_; }
    void settimer(bool running);
    std::function<void(bool)> ontimer;

    /// The window that shows the board, nullptr while none does: the link routines hold it
    /// while they let events through, so that it stays open until its rows are linked.
    const QWidget* window = nullptr;

    /// The quote link used from now on: a client of the server on the socket, every link
    /// of the one before dropped.
    void uselink(const std::string& socketpath);
    /// The client in use; one on the configured socket when none was chosen.
    platform::QuoteLinkClient& client();
    /// Sets the cell's link mode: 1 links it (a cell already linked stays as it is) and
    /// puts the current value into the cell, 0 drops the link and keeps the text.
    platform::QuoteLinkAnswer setmode(quotecell& cell, int mode);
    /// Delivers the values that have arrived, in order. A link that broke is unlinked, and
    /// each kind of failure among those delivered goes once to the DDE error trace.
    void pollpushes();
    /// Cells linked now.
    std::size_t linkedcells() const { return linked_.size(); }

    /// Texts, colours, links and handlers as when the window loads; the caption not connected.
    void reset();

private:
    void bindclient();

    std::array<boardrow, quoterowlimit> rows_;
    std::array<std::array<quotecell, headercellcount>, headerrowcount> headers_;
    std::string caption_;
    bool timerrunning_ = false;
    std::unique_ptr<platform::QuoteLinkClient> client_;
    std::map<std::int32_t, quotecell*> linked_;  // link id -> its cell
    std::map<int, std::string> brokenby_;        // failures that broke links, by number
};

/// The quote window's board.
extern quoteboardmodel quoteboard;

/// A price that rounds to a whole 0 is no price.
bool pricegiven(double price);
/// The change cell of board row `index` from the last price: its difference from the
/// previous close to two decimals, empty for a last price that rounds to 0.
void changecellset(int index, double last);
/// The change against the previous close as the board shows it: to two decimals, halves
/// away from zero; empty when either value is beyond the money type.
std::string pricechangetext(double last, float previousclose);

/// The captions of the link state.
inline constexpr const char* captionnotconnected = "株ぽるてむ（リアルタイム株価取得：ＲＳＳ接続状態（未接続））";
inline constexpr const char* captionconnecting = "株ぽるてむ（リアルタイム株価取得：ＲＳＳ接続状態（接続処理中））";
inline constexpr const char* captionconnected = "株ぽるてむ（リアルタイム株価取得：ＲＳＳ接続状態（接続中））";

}  // namespace qarn::realtime
