/*
 * Holds the board's cells and carries the values of the quote link into them. A cell is linked
 * through setmode, which notes the link id in linked_; pollpushes then lets the client call the
 * handlers set in bindclient, which find the cell by that id and set its text, running the cell's
 * own handlers. Failures that break links gather in brokenby_ and are traced once the poll is
 * over. With price links the change column is not pushed but worked out here from the last price
 * and the previous close.
 */
#include "realtime/feed/quote_board.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "common/number_helpers.h"
#include "platform/numbers.h"
#include "realtime/feed/feed_program.h"
#include "realtime/feed/feed_traces.h"

namespace qarn::realtime {

namespace {

constexpr std::array<const char*, headercellcount> headertitles = {"コード", "銘柄名", "始値", "高値",
                                                                   "安値",   "現在値", "出来高", "前日比"};

}  // namespace

quoteboardmodel quoteboard;

quoteboardmodel::quoteboardmodel() { reset(); }

boardrow& quoteboardmodel::row(int index)
{
    if (index < 0 || index >= quoterowlimit) {
        throw std::out_of_range("board index " + std::to_string(index));
    }
    return rows_[static_cast<std::size_t>(index)];
}

std::array<quotecell, headercellcount>& quoteboardmodel::header(int index)
{
    if (index < 0 || index >= headerrowcount) {
        throw std::out_of_range("header row " + std::to_string(index));
    }
    return headers_[static_cast<std::size_t>(index)];
}

void quoteboardmodel::setcaption(std::string caption)
{
    caption_ = std::move(caption);
    if (oncaption) {
        oncaption(caption_);
    }
}

void quoteboardmodel::settimer(bool running)
{
    timerrunning_ = running;
    if (ontimer) {
        ontimer(running);
    }
}

void quoteboardmodel::uselink(const std::string& socketpath)
{
    linked_.clear();
    for (boardrow& r : rows_) {
        for (quotecell& cell : r.cells) {
            // A link still in mode 1 would make setmode take the cell for linked and never ask the
            // new client, so each cell starts with a fresh one.
            platform::QuoteCellLink unlinked;  // the settings stay, the link of the old client goes
            unlinked.topic = cell.link.topic;
            unlinked.item = cell.link.item;
            unlinked.timeouttenths = cell.link.timeouttenths;
            cell.link = unlinked;
        }
    }
    client_ = std::make_unique<platform::QuoteLinkClient>(socketpath);
    bindclient();
}

platform::QuoteLinkClient& quoteboardmodel::client()
{
    if (!client_) {
        uselink(quotelinksocketpath());
    }
    return *client_;
}

void quoteboardmodel::bindclient()
{
    client_->onpush([this](std::int32_t id, const std::string& text) {
        const auto found = linked_.find(id);
        if (found != linked_.end()) {
            found->second->settext(text);
        }
    });
    client_->onfailure([this](std::int32_t id, const platform::QuoteLinkFailure& failure) {
        const auto found = linked_.find(id);
        if (found == linked_.end()) {
            return;
        }
        quotecell& cell = *found->second;
        linked_.erase(found);
        cell.link.setmode(*client_, 0);
        // emplace keeps the first description for a number, so ten links broken by the same
        // failure leave one entry and one trace.
        brokenby_.emplace(failure.number, failure.description);
    });
}

platform::QuoteLinkAnswer quoteboardmodel::setmode(quotecell& cell, int mode)
{
    platform::QuoteLinkClient& link = client();
    if (mode == 0) {
        linked_.erase(cell.link.id());
        return cell.link.setmode(link, 0);
    }
    // A linked cell returns here even if its topic or item has changed since; to move it to
    // another symbol, set mode 0 first.
    if (cell.link.mode() == 1) {
        return {cell.link.id(), cell.text(), std::nullopt};
    }
    platform::QuoteLinkAnswer answer = cell.link.setmode(link, 1);
    if (answer.ok()) {
        // The id is noted before the text is set, because settext runs the change handler at once
        // and that handler should find the cell counted as linked.
        linked_[answer.id] = &cell;
        cell.settext(answer.value);
    }
    return answer;
}

void quoteboardmodel::pollpushes()
{
    if (!client_) {
        return;
    }
    client_->poll();
    std::map<int, std::string> broken;
    // The failures are moved out before tracing, so one noted during a trace waits for the next
    // poll and does not disturb this loop.
    broken.swap(brokenby_);
    for (const auto& [number, description] : broken) {
        ddeerrortrace(std::to_string(number), description);
    }
}

void quoteboardmodel::reset()
{
    linked_.clear();
    brokenby_.clear();
    client_.reset();
    for (boardrow& r : rows_) {
        for (quotecell& cell : r.cells) {
            // Assigning a new cell, unlike settext, calls no handler, and it drops onchange and
            // onshow as well: whoever bound them must bind again after a reset.
            cell = quotecell();
        }
    }
    for (auto& headerrow : headers_) {
        for (std::size_t c = 0; c < headerrow.size(); ++c) {
            headerrow[c] = quotecell();
            headerrow[c].settext(headertitles[c]);
        }
    }
    oncaption = nullptr;
    ontimer = nullptr;
    window = nullptr;
    caption_ = captionnotconnected;
    timerrunning_ = false;
}

// Halves go to the even number, so 0.5 counts as no price while 0.51 does count as one.
bool pricegiven(double price) { return platform::roundHalfEven(price) != 0; }

void changecellset(int index, double last)
{
    quotecell& change = quoteboard.row(index)[cellchange];
    if (!pricegiven(last)) {
        change.settext("");
        return;
    }
    // Board index 0 is row 1 of the summary rows. An empty result leaves the cell's old text in
    // place.
    if (std::string text = pricechangetext(last, previousclose(index + 1)); !text.empty()) {
        change.settext(std::move(text));
    }
}

std::string pricechangetext(double last, float previousclose)
{
    const std::optional<platform::Money> price = platform::moneyFromDouble(last);
    const std::optional<platform::Money> close = platform::moneyFromDouble(previousclose);
    if (!price || !close) {
        return {};
    }
    return platform::formatNumber(platform::moneyToDouble(common::priceround(*price - *close, 3)));
}

}  // namespace qarn::realtime
