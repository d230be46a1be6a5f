/*
 * Turns quote updates into LAN messages and received messages into stored data. On the sending
 * side the update's texts are parsed into the shared quotemessage, which is then encoded and
 * written to the mailslot. On the receiving side messages are sorted by kind, and a quote passes
 * through the same quotemessage on its way to the minute files, today's bar and the chart. Both
 * sides overwrite quotemessage, so its content lasts only until the next quote in either
 * direction.
 */
#include "realtime/recording/quote_relay.h"

#include <optional>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/today_bar.h"
#include "realtime/relay/lan_relay.h"
#include "realtime/relay/relay_summary.h"

namespace qarn::realtime {
namespace {

/// The update's fourteen texts in the order of the message's values, the slot among them.
using quotetexts = std::array<const std::string*, 14>;
// The values index quotetexts, so they must keep the order of textsof; the pre-opening quote also
// relies on the six from textaskquantity to textbidprice standing together at the end.
enum quotetext { textopen, texthigh, textlow, textlast, textvolume, textslot, textpricecount, texttickcount,
                 textaskquantity, textasktotal, textbidquantity, textbidtotal, textaskprice, textbidprice };

// The pointers refer to the update's own strings, so the array must not outlive the update.
quotetexts textsof(const tickupdate& u)
{
    return {&u.open,        &u.high,     &u.low,         &u.last,     &u.volume,   &u.slot,     &u.pricecount,
            &u.tickcount,   &u.askquantity, &u.asktotal, &u.bidquantity, &u.bidtotal, &u.askprice, &u.bidprice};
}

constexpr int relaywrites = 3;

std::optional<float> single(const std::string& text)
{
    const std::optional<double> value = platform::parseNumber(text);
    return value ? platform::toSingle(*value) : std::nullopt;
}

std::optional<std::int16_t> minuteslotof(const std::string& text)
{
    const std::optional<double> value = platform::parseNumber(text);
    return value ? platform::toInt16(*value) : std::nullopt;
}

/// The thirteen values of a traded update, in message order: every text but the slot.
bool fillquote(int dataslot, const quotetexts& texts)
{
    const std::optional<std::int16_t> minute = minuteslotof(*texts[textslot]);
    if (!minute) {
        return false;
    }
    lanquotemessage message;
    message.dataslot = static_cast<std::int16_t>(dataslot);
    message.minuteslot = *minute;
    std::size_t v = 0;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        // Past the slot, v lags t by one: the price count is text 6 but value 5.
        if (t == textslot) {
            continue;
        }
        const std::optional<float> value = single(*texts[t]);
        if (!value) {
            return false;
        }
        message.values[v++] = *value;
    }
    // The shared message is replaced only once every text has parsed, so a failed update leaves
    // the earlier one whole.
    quotemessage = message;
    return true;
}

/// Before the opening the quotes alone: the best bid as the prices, no trade yet.
bool fillpreopening(int dataslot, const quotetexts& texts)
{
    // The slot text must be a number here too, though its value gives way to the fixed slot 1.
    if (platform::timeOfDay(platform::now()).hour != 8 || !minuteslotof(*texts[textslot])) {
        return false;
    }
    std::array<float, 6> quotes{};
    for (std::size_t q = 0; q < quotes.size(); ++q) {
        const std::optional<float> value = single(*texts[textaskquantity + q]);
        if (!value) {
            return false;
        }
        quotes[q] = *value;
    }
    const float bid = quotes[5];
    lanquotemessage message;
    message.dataslot = static_cast<std::int16_t>(dataslot);
    message.minuteslot = 1;
    // The volume of -1 is what the minute files' sums pass over as a minute without trades; with a
    // best bid of 500 the open, high, low and last all read 500.
    message.values = {bid, bid, bid, bid, -1, 0, 0, quotes[0], quotes[1], quotes[2], quotes[3], quotes[4], bid};
    quotemessage = message;
    return true;
}

/// A quote of another computer goes into the minute files and today's bar, as one update,
/// and the chart follows when it shows the stock.
void relayedquotehandle(const lanquotemessage& quote)
{
    const std::array<float, 13>& v = quote.values;
    const std::optional<todaybarentry> todaybar = todaybarofrelay(quote.dataslot, v[0], v[1], v[2], v[3], v[4], v[12]);
    if (!relayquotestore(quote, todaybar) && todaybar) {
        todaybarwrite(*todaybar);  // no minute stored: the bar alone
    }
    if (quote.dataslot == chartstockslot()) {
        chartstockreshow(quote.dataslot, true);
    }
}

// A message of any other kind is dropped without an error.
void handlemessage(const std::string& bytes)
{
    const std::optional<std::int16_t> kind = lanmessagekind(bytes);
    if (kind == lanminutekind) {
        relaysummarystore(*decodelanminute(bytes));
    } else if (kind == lanquotekind) {
        quotemessage = *decodelanquote(bytes);
        relayedquotehandle(quotemessage);
    }
}

}  // namespace

void quoterelaysend(int dataslot, const tickupdate& update)
{
    const quotetexts texts = textsof(update);
    // The pre-opening form is tried only after the full one has failed.
    if (relayenabled != -1 || !(fillquote(dataslot, texts) || fillpreopening(dataslot, texts))) {
        return;
    }
    const std::string bytes = encodelanquote(quotemessage);
    // Only a result of 2 brings another write; any other result ends the sending at once.
    for (int write = 0; write < relaywrites; ++write) {
        if (writepricemailslotraw(relaycomputername, bytes) != 2) {
            return;
        }
    }
}

void quoterelayreceive(int most)
{
    if (!pricemailslotisopen()) {
        return;
    }
    std::string bytes;
    // A message counts towards `most` even when its handling fails, and a negative read result
    // ends the loop early.
    for (int read = 0; read < most && readpricemailslot(bytes) >= 0; ++read) {
        runtraced("中継された株価を書き込めません：", [&bytes] { handlemessage(bytes); });
    }
}

}  // namespace qarn::realtime
