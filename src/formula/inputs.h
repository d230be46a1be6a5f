#pragma once
// What the runs that evaluate formulas hand to the term lookup before an evaluation: the
// ranking mode, the trading simulator's marks and sweep value, the screening run's result
// dates, the minute charts' day shift and slot flag, and the real-time screening's stored
// moments (the open position, the economic calendar, the analysis results, the tracked
// acquisition, manual trading), the replay clock, the screening values and the screening
// window's state, the real-time item values and the simulator's trade. Each run fills its
// own part of the record in its context (tests fill it directly); the term lookup only
// reads it. The real-time and replay lookup flags travel with the bar shifts in the
// context's store::barindexmodes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/main_chart_minutes.h"

namespace qarn::formula {

/// Bar indices of the six simulated analyses, in the order buy 1, 2, 3, sell 1, 2, 3.
using SimulationMarks = std::array<std::int16_t, 6>;

/// Seven entries, one per condition file 1 to 7 of a screening run, at [N - 1].
using PerCondition = std::array<std::int16_t, 7>;

/// A listed date not filled: no date on the result line.
constexpr std::int16_t nolisteddate = -32767;

/// Ten daily bar indices per condition, the last listed date first, at [N - 1][k - 1].
using ListedDates = std::array<std::array<std::int16_t, 10>, 7>;

constexpr ListedDates emptylisteddates()
{
    ListedDates lists{};
    for (auto& list : lists) {
        list.fill(nolisteddate);
    }
    return lists;
}

/// The economic-indicator announcements of the screened session date, in calendar order:
/// up to nine clock times ("21:30") with their levels ("1" or "2"); entries not filled are
/// empty. The flags tell that the date has an announcement, and one of level 2.
struct EconomicCalendar {
    bool econdayflag = false;
    bool econdaylevel2flag = false;
    std::array<std::string, 9> econtimes;
    std::array<std::string, 9> econlevels;
};

/// The real-time analysis results of the screened stock for one analysis title.
struct AnalysisResultList {
    /// [0] the date-time of the latest result (0: none, or blanked), [1 .. 7] the values of
    /// analysis items 1 to 7 recorded with it.
    std::array<double, 8> latestresult{};
    /// The number of results (a whole number).
    float resultcount = 0;
    /// The date-times of the results, the latest first; one 0 when there is none, empty
    /// before the first build.
    std::vector<double> resulttimes;
    /// Per result, the invalidated results between it and the next older one (32-bit, so
    /// that a long day never wraps).
    std::vector<std::int32_t> resultinvalidated;
};

/// The lists of titles 1 to 10, at [n - 1].
using AnalysisResultLists = std::array<AnalysisResultList, 10>;

/// The position the real-time screening tracks for the screened stock; 0 where nothing is
/// recorded. The time is a day fraction, the date whole days, confirmed 1 or 0; the
/// extremes are those after and before the trade, with the opposite price of their bar.
struct AcquisitionTrack {
    float price = 0;
    float time = 0;
    float date = 0;
    float confirmed = 0;
    float highafter = 0;
    float lowafter = 0;
    float highbefore = 0;
    float lowbefore = 0;
    float lowathighafter = 0;
    float highatlowafter = 0;
    float lowathighbefore = 0;
    float highatlowbefore = 0;
};

/// What the user confirmed in manual trading: the date-time of the last entry and the two
/// target prices; 0 where nothing was set.
struct ManualTrade {
    double entrytime = 0;
    double targetprice = 0;
    double targetprice2 = 0;
};

struct FormulaInputs {
    /// Set by the ranking run for its duration: 0 none, 1 weekly, any other value monthly.
    /// Every non-numeric term is then rewritten into its 週間 or 月間 form.
    std::uint8_t rankingseriesmode = 0;

    /// The trading simulator: newestdayindex, the weekly and the monthly bar count on the
    /// simulated day on which each analysis last held (simulationbuy1 … msimulationsell3).
    SimulationMarks simulationmarkdaily{};
    SimulationMarks simulationmarkweekly{};
    SimulationMarks simulationmarkmonthly{};
    /// The current value of the simulator's variable parameter (simulationvariableparm1).
    std::int32_t simulationsweepvalue = 0;

    /// The screening run: the daily, weekly and monthly bar index of the date on which the
    /// stock stands in each condition's result file (analysisdate1 … manalysisdate7).
    PerCondition analysisdatedaily{};
    PerCondition analysisdateweekly{};
    PerCondition analysisdatemonthly{};
    /// The dates listed on the stock's line of each result file (analysisdate1+100 …).
    ListedDates analysisdatelists = emptylisteddates();
    /// newestdayindex, the weekly and the monthly bar count when the screening run started.
    std::int16_t analysisrunstartdaily = 0;
    std::int16_t analysisrunstartweekly = 0;
    std::int16_t analysisrunstartmonthly = 0;

    /// Day shift (0 or negative) that a multi-day minute view sets while it evaluates an
    /// earlier day; tcurrentday over the daily and second-stock series adds it.
    std::int16_t minutedayoffset = 0;
    /// -1 while a minute composite chart evaluates its lines at a traded slot, else 0.
    std::int16_t compositeslottraded = 0;

    /// The open position of the screened stock: its date (whole days) and time of day (a
    /// fraction of a day); 0 when there is none.
    float buyselldate = 0;
    float buyselltimeofday = 0;
    /// The economic-indicator calendar of the screened session date.
    EconomicCalendar economiccalendar;
    /// The quick analysis's prices of the analysed day so far (intradayopen … intradayclose);
    /// 0 where not set, and all 0 outside a quick-analysis run. The range ratio takes a set
    /// one in place of the newest bar's price at offset 0.
    float intradayopen = 0;
    float intradayhigh = 0;
    float intradaylow = 0;
    float intradayclose = 0;
    /// The acquisition the real-time screening tracks, and the manual-trading record.
    AcquisitionTrack acquisitiontrack;
    ManualTrade manualtrade;
    /// The replay clock of the tick-file and quick analyses: while replayclockon, the clock
    /// words read the replayed slot's date-time and its time of day (one day added for
    /// hours 0 to 5) in place of the system clock.
    bool replayclockon = false;
    double replayclock = 0;
    double replaytimeofday = 0;
    /// The screened stock's analysis results, as the base, Ｘ and Ｙ lists.
    AnalysisResultLists analysisresultlists;
    AnalysisResultLists analysisresultlistsx;
    AnalysisResultLists analysisresultlistsy;

    /// What each screening pass sets for the stock it is about to evaluate: its tick-run
    /// counter, its ranking position (-999 in the pass over all received stocks), 1 from
    /// 15:15 on the day before a quarterly special quotation, and 1 while the chosen
    /// broker has orders in progress.
    float screenedtickrun = 0;
    float screenedrank = 0;
    std::int16_t sqlastday = 0;
    std::int16_t orderinprogress = 0;
    /// The real-time screening window: the limit price typed in it, the confirmed manual
    /// requests that wait for their hand-off (1), and its evening-stop check box (-1 while
    /// checked).
    double screeninglimitprice = 0;
    std::int16_t manualentryrequest = 0;
    std::int16_t manualexitrequest = 0;
    std::int16_t manualcancelrequest = 0;
    std::int16_t eveningscreeningstop = 0;
    /// The real-time analysis item values 1 to 1000, at [n - 1].
    std::array<double, 1000> realtimeitemvalues{};
    /// The minute interval of the main chart to trade with, as the last survey chose it
    /// when the inputs were made.
    std::int16_t trademainchartminutes = trademainminutes;
    /// The trade the trading simulator follows: its last buy and sell fills (prices and day
    /// counts), 0 while none has been made.
    float lastbuyprice = 0;
    double lastbuydate = 0;
    float lastsellprice = 0;
    double lastselldate = 0;
};

}  // namespace qarn::formula

