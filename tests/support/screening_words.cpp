/*
 * Holds price words, each a small function that takes a TermCall, turns its arguments into a row
 * or a length, and reads the daily, weekly or monthly series or an average over it. screeningchain
 * registers them under their names, mostly with a statement of how far back they read.
 */
#include "support/screening_words.h"

#include "indicators/averages.h"
#include "indicators/series.h"
#include "store/price_tables.h"

namespace qarn::testing {

namespace {

using formula::OkRule;
using formula::TermCall;
using Series = formula::TermReach::Series;

double closeword(TermCall& call)
{
    return indicators::dailyseries().close(call.seriesrow(1, store::newestdayindex));
}
double volumeword(TermCall& call)
{
    return indicators::dailyseries()[call.seriesrow(1, store::newestdayindex)].volume;
}
double averageword(TermCall& call) { return indicators::movingaveragedaily(call.int16(1), call.offset(2), -999); }
double volumeaverageword(TermCall& call)
{
    return indicators::volumeaveragedaily(call.int16(1), call.offset(2), -999);
}
double weeklycloseword(TermCall& call)
{
    return indicators::weeklyseries().close(call.seriesrow(1, store::weeklycount));
}
double weeklyaverageword(TermCall& call)
{
    return indicators::movingaverageweekly(call.int16(1), call.offset(2), -999);
}
double monthlycloseword(TermCall& call)
{
    return indicators::monthlyseries().close(call.seriesrow(1, store::monthlycount));
}
double tradeddaysword(TermCall& call)
{
    const indicators::Series days = indicators::dailyseries();
    const long long end = call.seriesrow(1, store::newestdayindex);
    // Rows 1 to end less the empty ones: with end at 250 and 10 empty rows the word gives 240.
    return static_cast<double>(end - indicators::emptycount(days, 1, end));
}

}  // namespace

formula::TermChain& screeningchain()
{
    // Built on the first call and shared from then on, so a word added through the returned
    // reference stays for later callers.
    static formula::TermChain chain = [] {
        formula::TermChain words;
        // The two numbers of a reach match argument positions: 0, 1 where the offset is the single
        // argument, 1, 2 where a length comes before it. A word changed to read by other arguments
        // needs its reach changed too.
        words.addwords(formula::TermStage::formulatermvalue,
                       {
                           {"終値", {1}, &closeword, OkRule::standard, -1, {Series::daily, 0, 1}},
                           {"出来高", {1}, &volumeword, OkRule::volume, -1, {Series::daily, 0, 1}},
                           {"移動平均", {2}, &averageword, OkRule::standard, -1, {Series::daily, 1, 2}},
                           {"出来高平均", {2}, &volumeaverageword, OkRule::standard, -1, {Series::daily, 1, 2}},
                           {"週間終値", {1}, &weeklycloseword, OkRule::standard, -1, {Series::weekly, 0, 1}},
                           {"週間移動平均", {2}, &weeklyaverageword, OkRule::standard, -1, {Series::weekly, 1, 2}},
                           {"月間終値", {1}, &monthlycloseword, OkRule::standard, -1, {Series::monthly, 0, 1}},
                           {"有効日数", {1}, &tradeddaysword},
                       });
        return words;
    }();
    return chain;
}

}  // namespace qarn::testing
