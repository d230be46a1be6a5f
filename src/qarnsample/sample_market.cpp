/*
 * Makes a whole market out of one fixed seed in the constructor and then hands it out as texts,
 * week starts and margin balances that only read it. The stocks, their daily prices and their
 * ticks share one index, with 0 for the index stock and one slot past the last stock for the new
 * listing. Every random draw comes from the same generator in turn, so a draw added, dropped or
 * moved changes all the values after it.
 */
#include "qarnsample/sample_market.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/numbers.h"

namespace qarn::sample {

namespace {

/// A small generator of its own (splitmix64), so that the walk is the same on every machine
/// and with every standard library.
class walkrandom {
public:
    explicit walkrandom(std::uint64_t seed) : state_(seed) {}
    double uniform()
    {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // Dropping 11 bits leaves 53, as many as a double holds exactly, and the divisor is 2^53:
        // the result can be 0 but stays below 1.
        return static_cast<double>(z >> 11) / 9007199254740992.0;
    }
    /// About normal, mean 0 and deviation 1 (a sum of uniforms).
    double normal()
    {
        double sum = 0;
        for (int i = 0; i < 12; ++i) {
            sum += uniform();
        }
        // Twelve uniforms have mean 6 and variance 12 × 1/12 = 1. The result lies between -6 and
        // 6, which bounds each step of the price walks.
        return sum - 6;
    }

private:
    std::uint64_t state_;
};

struct sector {
    int code;
    const char* word;
    const char* reading;
};
const sector sectors[] = {
    {10, "水産", "ｽｲｻﾝ"},     {20, "鉱業", "ｺｳｷﾞｮｳ"},    {30, "建設", "ｹﾝｾﾂ"},     {40, "食品", "ｼｮｸﾋﾝ"},
    {50, "繊維", "ｾﾝｲ"},      {60, "製紙", "ｾｲｼ"},       {70, "化学", "ｶｶﾞｸ"},     {80, "製薬", "ｾｲﾔｸ"},
    {90, "石油", "ｾｷﾕ"},      {100, "ゴム", "ｺﾞﾑ"},      {110, "窯業", "ﾖｳｷﾞｮｳ"},  {120, "製鉄", "ｾｲﾃﾂ"},
    {130, "非鉄", "ﾋﾃﾂ"},     {140, "金属", "ｷﾝｿﾞｸ"},    {150, "機械", "ｷｶｲ"},     {160, "電機", "ﾃﾞﾝｷ"},
    {170, "自動車", "ｼﾞﾄﾞｳｼｬ"}, {180, "精機", "ｾｲｷ"},     {190, "工芸", "ｺｳｹﾞｲ"},   {200, "商事", "ｼｮｳｼﾞ"},
    {210, "百貨", "ﾋｬｯｶ"},    {220, "銀行", "ｷﾞﾝｺｳ"},    {230, "信販", "ｼﾝﾊﾟﾝ"},   {240, "証券", "ｼｮｳｹﾝ"},
    {250, "保険", "ﾎｹﾝ"},     {260, "不動産", "ﾌﾄﾞｳｻﾝ"},  {270, "鉄道", "ﾃﾂﾄﾞｳ"},   {280, "海運", "ｶｲｳﾝ"},
    {290, "航空", "ｺｳｸｳ"},    {300, "倉庫", "ｿｳｺ"},      {310, "通信", "ﾂｳｼﾝ"},    {320, "電力", "ﾃﾞﾝﾘｮｸ"},
    {330, "サービス", "ｻｰﾋﾞｽ"},
};
constexpr int sectorcount = static_cast<int>(std::size(sectors));
constexpr int stockcount = 49;

bool holiday(platform::DateTime day)
{
    const platform::CalendarDate date = platform::calendarDate(day);
    return (date.month == 1 && date.day <= 3) || (date.month == 12 && date.day == 31);
}

std::vector<platform::DateTime> tradingdays()
{
    std::vector<platform::DateTime> days;
    const platform::DateTime last = platform::dateSerial(2026, 1, 7);
    for (platform::DateTime day = platform::dateSerial(2023, 1, 4); day <= last; day += 1) {
        const int weekday = platform::weekday(day);
        // Weekday numbers 1 and 7 are left out, so the listed days run from 2 to 6; weekstarts
        // relies on these numbers rising within a week.
        if (weekday != 1 && weekday != 7 && !holiday(day)) {
            days.push_back(day);
        }
    }
    return days;
}

// Whole yen and at least 1, so that a walk that falls far still gives a price above zero.
float yen(double value) { return static_cast<float>(std::max(1.0, std::round(value))); }

std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

/// A volume in thousands of shares, as the store holds it, with its tenths (lots of 100).
std::string volumetext(float value) { return platform::formatSingle(value); }

std::string priceline(const samplestock& stock, const sampleday& day)
{
    return std::to_string(stock.code) + "," + std::to_string(stock.listingcode) + ",\"" + stock.name + "\"," +
           number(day.open) + "," + number(day.high) + "," + number(day.low) + "," + number(day.close) + "," +
           volumetext(day.volume) + "," + std::to_string(stock.sectorcode);
}

/// The trades of a session day every 30 seconds, 09:00 to 11:30 and 12:30 to 15:00, walking
/// from the day before's close.
std::vector<sampletick> sessionticks(walkrandom& random, platform::DateTime day, float from)
{
    std::vector<sampletick> ticks;
    double price = from;
    for (const auto& [start, end] : {std::pair{9 * 3600, 11 * 3600 + 1800}, std::pair{12 * 3600 + 1800, 15 * 3600}}) {
        // Both ends are included: each half is 9000 seconds, which gives 301 ticks, 602 for the
        // day.
        for (int second = start; second <= end; second += 30) {
            // The walk goes on from the unrounded price; only the stored tick is rounded, so
            // rounding errors don't build up.
            price *= std::exp(0.002 * random.normal());
            // From 0.1 to 5.0 thousand shares in steps of 0.1, which the constructor's sum in
            // tenths depends on.
            const float quantity = static_cast<float>(std::round(1 + random.uniform() * 49) / 10);
            ticks.push_back({day + platform::timeSerial(second / 3600, second / 60 % 60, second % 60), yen(price), quantity});
        }
    }
    return ticks;
}

}  // namespace

samplemarket::samplemarket() : days_(tradingdays())
{
    // Must come first: the constructor gives slot 0 the index's level and deviation.
    stocks_.push_back({1001, "見本平均", "ﾐﾎﾝﾍｲｷﾝ", 9, 500});
    for (int j = 0; j < stockcount; ++j) {
        const sector& s = sectors[j % sectorcount];
        const bool second = j >= sectorcount;
        // The first 33 stocks take each sector once and the other 16 start over with a "２" in the
        // name: j = 33 gives 5301, 見本水産２. The numbering also yields 6501 (j = 45), whose daily
        // text the store build uses as its calendar.
        stocks_.push_back({2001 + 100 * j, std::string("見本") + s.word + (second ? "２" : ""),
                           std::string("ﾐﾎﾝ") + s.reading + (second ? "ﾆ" : ""), j % 3 + 1, s.code});
    }
    newlisting_ = {9901, "見本新興", "ﾐﾎﾝｼﾝｺｳ", 3, 330};

    walkrandom random(20230104);
    // One slot more than there are stocks, for the new listing, which is never in stocks_; the
    // loop below therefore runs to s <= stocks_.size().
    prices_.resize(stocks_.size() + 1);
    ticks_.resize(stocks_.size() + 1);
    const std::vector<std::size_t> board = boardstocks();
    for (std::size_t s = 0; s <= stocks_.size(); ++s) {
        const bool index = s == 0;
        const double sigma = index ? 0.009 : 0.012 + 0.01 * random.uniform();
        double close = index ? 20000 : 300 + 4700 * random.uniform();
        for (std::size_t d = 0; d < days_.size(); ++d) {
            // The open starts from the close of the day before, with 0.3 of the day's deviation.
            // The close then moves from that same earlier close, not from the open.
            const double open = close * std::exp(0.3 * sigma * random.normal());
            close *= std::exp(0.0002 + sigma * random.normal());
            // High and low are stretched outwards from the open and close, so low <= open, close
            // <= high holds, and rounding each to yen keeps that order.
            const double high = std::max(open, close) * (1 + std::abs(random.normal()) * sigma * 0.4);
            const double low = std::min(open, close) * (1 - std::abs(random.normal()) * sigma * 0.4);
            // In thousands of shares, as the store, the tick files and today's bar hold it.
            const double volume = std::round((index ? 9000 : 10000) * (0.5 + random.uniform())) / 10;
            // Only the stored values are rounded; close carries its fractions into the next day.
            prices_[s].push_back({days_[d], yen(open), yen(high), yen(low), yen(close), static_cast<float>(volume)});
        }
    }
    // The board stocks' last day is written again from its ticks, so that the daily bar and the
    // recorded ticks agree. The walk starts at the close of the day before, which must already be
    // there. Other stocks keep empty ticks.
    for (const std::size_t s : board) {
        const std::size_t last = days_.size() - 1;
        ticks_[s] = sessionticks(random, days_[last], prices_[s][last - 1].close);
        sampleday& day = prices_[s][last];
        day.open = ticks_[s].front().price;
        day.close = ticks_[s].back().price;
        day.high = day.low = day.open;
        long tenths = 0;  // of a thousand shares, each tick's quantity a whole number of them
        for (const sampletick& tick : ticks_[s]) {
            day.high = std::max(day.high, tick.price);
            day.low = std::min(day.low, tick.price);
            // Summed as whole tenths because floats such as 0.1 are inexact and their errors would
            // add up: 1.2 and 0.3 count as 12 + 3 = 15 and are stored as 1.5.
            tenths += std::lround(tick.quantity * 10.0);
        }
        day.volume = static_cast<float>(static_cast<double>(tenths) / 10);
    }
}

std::vector<platform::DateTime> samplemarket::weekstarts() const
{
    std::vector<platform::DateTime> weeks;
    for (int d = 0; d < builtdays(); ++d) {
        const platform::DateTime day = days_[static_cast<std::size_t>(d)];
        // A week starts when the weekday number fails to rise, as from 6 to 2, or when 7 days have
        // passed since the last start, which catches a gap that ends on a higher weekday. The d ==
        // 0 test comes first because the others need an earlier day.
        if (d == 0 || day - weeks.back() >= 7 ||
            platform::weekday(day) <= platform::weekday(days_[static_cast<std::size_t>(d - 1)])) {
            weeks.push_back(day);
        }
    }
    return weeks;
}

std::pair<float, float> samplemarket::marginof(std::size_t s, std::size_t w) const
{
    // A slow wave of its own for each stock, in whole units of a thousand shares.
    const double phase = static_cast<double>(s) * 0.7 + static_cast<double>(w) * 0.15;
    // Sell balances run from 20000 to 80000 and buy balances from 90000 to 210000. Stock 1 in week
    // 0 has phase 0.7 and gets 69000 and 201000. No random draw is used, so calls in any order
    // give the same values.
    return {static_cast<float>(1000 * std::round(50 + 30 * std::sin(phase))),
            static_cast<float>(1000 * std::round(150 + 60 * std::cos(phase * 0.8)))};
}

std::string samplemarket::codelisttext() const
{
    std::string text = "20230104\r\n";
    // The new listing is left out here, so the stock master is built without it.
    for (const samplestock& stock : stocks_) {
        text += std::to_string(stock.code) + "," + std::to_string(stock.listingcode) + ",\"" + stock.name + "\",\"" +
                stock.name + "株式会社\",\"" + stock.reading + "\"," + std::to_string(stock.sectorcode) + ",0,0\r\n";
    }
    return text;
}

std::string samplemarket::dailytext(std::size_t s) const
{
    std::string text = "日付,始値,高値,安値,終値,出来高\r\n";
    for (int d = 0; d < builtdays(); ++d) {
        const sampleday& day = prices_[s][static_cast<std::size_t>(d)];
        text += platform::formatDate(day.date) + "," + number(day.open) + "," + number(day.high) + "," +
                number(day.low) + "," + number(day.close) + "," + volumetext(day.volume) + "\r\n";
    }
    return text;
}

std::string samplemarket::pricefiletext(std::size_t d) const
{
    std::string text = platform::formatDateCompact(days_[d]) + "\r\n";
    for (std::size_t s = 0; s < stocks_.size(); ++s) {
        text += priceline(stocks_[s], prices_[s][d]) + "\r\n";
    }
    // Only the last day's file carries the new listing, although its prices were walked for every
    // day; to the import it appears as a code the list did not have.
    if (d + 1 == days_.size()) {
        text += priceline(newlisting_, prices_[stocks_.size()][d]) + "\r\n";
    }
    return text;
}

}  // namespace qarn::sample
