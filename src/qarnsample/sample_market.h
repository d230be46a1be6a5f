#pragma once
// The made-up market of the sample installation: an index and 49 stocks whose names say
// they are samples, their trading days from 2023/01/04 to 2026/01/07 and their prices as a
// random walk from a fixed seed, so that every sample made holds the same prices. The texts
// a user would bring are written from it: the code list, the daily texts, the margin texts,
// the price files of the newest days and the ticks of the newest day.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dates.h"

namespace qarn::sample {

struct samplestock {
    std::int32_t code;
    std::string name;     // short name, at most eight full-width characters
    std::string reading;  // half-width katakana
    int listingcode;
    int sectorcode;
};

struct sampleday {
    platform::DateTime date;
    float open, high, low, close;
    float volume;  // in thousands of shares
};

/// One trade of the recorded day: its time and the best quotes beside it.
struct sampletick {
    platform::DateTime time;
    float price, quantity;  // quantity in thousands of shares
};

class samplemarket {
public:
    samplemarket();

    /// The index 1001 first, then the stocks in code order; 6501 among them (its daily
    /// text is the trading calendar).
    const std::vector<samplestock>& stocks() const { return stocks_; }
    /// A stock listed on the last day only, missing from the code list.
    const samplestock& newlisting() const { return newlisting_; }
    const std::vector<platform::DateTime>& days() const { return days_; }
    /// The days that come through the price update, the newest last; the others come
    /// through the builders.
    static constexpr int updatedays = 5;
    int builtdays() const { return static_cast<int>(days_.size()) - updatedays; }
    platform::DateTime recordedday() const { return days_.back(); }

    /// Stock s's day d (0-based), a random walk; on the recorded day the ticks' range.
    sampleday day(std::size_t s, std::size_t d) const { return prices_[s][d]; }
    /// The trades of the recorded day of stock s, every 30 seconds of both sessions.
    const std::vector<sampletick>& ticks(std::size_t s) const { return ticks_[s]; }
    /// The stocks of the quote board (and of 株価分析): their ticks are recorded.
    static std::vector<std::size_t> boardstocks() { return {1, 2, 3, 4, 5}; }

    /// The first trading day of each week of the built days.
    std::vector<platform::DateTime> weekstarts() const;
    /// Stock s's two margin balances in week w.
    std::pair<float, float> marginof(std::size_t s, std::size_t w) const;

    std::string codelisttext() const;
    /// "yyyy/mm/dd,open,high,low,close,volume" lines of the built days, under a heading.
    std::string dailytext(std::size_t s) const;
    /// The price file of day d in the program's own layout, every stock a line (and the new
    /// listing on the last day).
    std::string pricefiletext(std::size_t d) const;

private:
    std::vector<samplestock> stocks_;
    samplestock newlisting_;
    std::vector<platform::DateTime> days_;
    std::vector<std::vector<sampleday>> prices_;
    std::vector<std::vector<sampletick>> ticks_;
};

}  // namespace qarn::sample
