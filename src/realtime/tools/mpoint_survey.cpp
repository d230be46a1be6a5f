/*
 * Surveys four price series at six bar lengths and writes the findings to text files in the
 * application folder. For each series and length mpointsurvey sets the global bar settings, loads
 * the minute bars, searches them for M-points on both sides and hands the results to surveyreport,
 * which gathers two texts and picks the series' main chart length on the way. The picks go into
 * shared formula variables, which the main chart files then read, so files are written only after
 * the last series. A guard restores the bar settings on every way out.
 */
#include "realtime/tools/mpoint_survey.h"

#include <exception>
#include <vector>

#include "common/number_helpers.h"
#include "formula/context.h"
#include "formula/main_chart_minutes.h"
#include "formula/minute/minute_accessors.h"
#include "formula/minute/minute_averages.h"
#include "formula/minute/minute_bollinger.h"
#include "formula/mpoint_minute.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "realtime/tools/report_file.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

namespace {

struct surveyseries {
    std::int32_t code;
    const char* label;
    const char* closelabel;
    // The width, in the series' own price units, that the 100-bar band must stay under for a bar
    // length to become the main chart.
    float threshold;
    std::int16_t* kept;  // where the series' main chart is kept; none for 1006
};

const surveyseries seriestable[] = {
    {1061, "アメリカドル　", "ドルの分足終値情報,", 0.2F, &formula::trademainminutesusd},
    {1073, "ＣＭＥダウ先物　", "ＣＭＥダウ先物の分足終値情報,", 200, &formula::trademainminutesdow},
    {1006, "日経２２５先物　", "日経２２５先物の分足終値情報,", 200, nullptr},
    {1005, "日経２２５先物ミニ　", "日経２２５先物ミニの分足終値情報,", 200, &formula::trademainminutes},
};

/// The code that is the chart stock when the survey has ended.
constexpr std::int32_t chartcodeafter = 1005;

// One bar length of the survey, with the mode handed unchanged to the M-point search at that
// length.
struct surveypass {
    std::int16_t minutes;
    std::int16_t mpointmode;
};
// Order matters twice: the first narrow enough length wins, so longer bars go before shorter ones,
// and the 1-minute pass must come last because it closes the Bollinger section and leaves 1-minute
// bars loaded for the closing price. Each length divides 1440 evenly.
constexpr surveypass passes[] = {{60, 2}, {30, 0}, {10, 0}, {5, 0}, {3, 0}, {1, 0}};

// Marks a missing value in the reports and is also what the stock lookup returns for an unknown
// code. A float holds -999 exactly, so comparing with it is reliable.
constexpr std::int16_t novalue = -999;

/// A price rounded half away from zero to two decimals, as the reports take it.
double reportprice(double value)
{
    const std::optional<platform::Money> money = platform::moneyFromDouble(value);
    // A value that cannot be held as Money is passed on unrounded.
    return money ? platform::moneyToDouble(common::priceround(*money, 3)) : value;
}

/// A price as the reports write it: rounded, in its shortest form.
std::string pricetext(double value) { return platform::formatNumber(reportprice(value)); }

// An empty result becomes the same -999 that the formula calls are given as their default, so
// callers test for one marker only.
float valueor(const formula::MinuteValue& value) { return value.value_or(static_cast<float>(novalue)); }

/// The date-time of packed bar b of the base series of `last` bars, "なし" when there is
/// none.
std::string bartime(std::int32_t b, std::int32_t last)
{
    // Packed bars count from 1. A last of 0, used when the series is not loaded, therefore gives
    // "なし" for any b.
    if (b < 1 || b > last) {
        return "なし";
    }
    return platform::formatDateTime(store::packedminutebars[b].datetime);
}

std::string datetimetext(double time) { return time == 0 ? "なし" : platform::formatDateTime(time); }

// Collects the two report texts across all series and passes. Sections are appended in call order,
// so the caller's loops decide the layout of the files; range and offset stay fixed for the whole
// survey.
class surveyreport {
public:
    surveyreport(const surveylayout& layout, std::int32_t range, std::int32_t offset)
        : layout_(layout), range_(range), offset_(offset)
    {
    }

    /// One side's section from what the M-point search of the base series left.
    void mpointsection(const surveyseries& series, std::int16_t minutes, int side, std::int32_t last,
                       const formula::MpointRecords& found)
    {
        const std::string x = series.label + std::to_string(minutes) + "分" + (side == 0 ? "買い" : "売り");
        line(mpoint_, std::string(static_cast<std::size_t>(layout_.dashes), '-'));
        line(mpoint_, x + "Ｍポイント情報");
        // With 500 bars, an offset of -1 and a range of 300, the line shows bars 199 to 499. With
        // a range of 600 the start would fall before bar 1, so the whole series, 1 to 500, is
        // shown.
        const bool whole = last + offset_ - range_ < 1;
        line(mpoint_, x + "Ｍポイント情報調査範囲日時：" + bartime(whole ? 1 : last + offset_ - range_, last) + "　～　" +
                          bartime(whole ? last : last + offset_, last));
        const formula::mpointrecord& record = found.minute;
        if (record.breakcount < 1) {
            for (const char* label : {"Ｍポイントブレーク価格：", "Ｍポイントブレーク日時：", "Ｍポイントブレークロスカット価格：",
                                      "ＭポイントブレークＭ１日時：", "ＭポイントブレークＭ２日時：", "ＭポイントブレークＭ３日時："}) {
                line(mpoint_, x + label + "なし");
            }
            line(mpoint_, "調査範囲でブレークした回数：なし");
            line(mpoint_, "調査範囲で連続ブレークした回数：なし");
        } else {
            // The list has a fixed room while breakcount may run higher, so the smaller of the two
            // bounds the loop; the total written below is still the full count.
            const std::size_t listed = std::min<std::size_t>(found.mpointbreaklist.size(),
                                                             static_cast<std::size_t>(record.breakcount));
            for (std::size_t i = 0; i < listed; ++i) {
                const formula::mpointbreakentry& entry = found.mpointbreaklist[i];
                line(mpoint_, x + "++++++++++          " + std::to_string(i + 1) +
                                  "回目　Ｍポイントブレーク情報          ++++++++++");
                line(mpoint_, x + "Ｍポイントブレーク価格：" + pricetext(entry.breakprice));
                line(mpoint_, x + "Ｍポイントブレーク日時：" + datetimetext(entry.breaktime));
                line(mpoint_, x + "Ｍポイントブレークロスカット価格：" + pricetext(entry.losscutprice));
                line(mpoint_, x + "ＭポイントブレークＭ１日時：" + datetimetext(entry.m1time));
                line(mpoint_, x + "ＭポイントブレークＭ２日時：" + datetimetext(entry.m2time));
                line(mpoint_, x + "ＭポイントブレークＭ３日時：" + datetimetext(entry.m3time));
            }
            line(mpoint_, "調査範囲でブレークした回数：" + std::to_string(record.breakcount));
            line(mpoint_, "調査範囲で連続ブレークした回数：" + std::to_string(record.breakstreak));
        }
        const std::string y = "直近" + x;
        // The latest three points are written whether or not a break was found. A time of 0 marks
        // a point as unset, and its prices then read "なし" instead of a number.
        const formula::mpointpoint* points[] = {&record.m1, &record.m2, &record.m3};
        for (int m = 0; m < 3; ++m) {
            const std::string name = "Ｍ" + std::string(m == 0 ? "１" : m == 1 ? "２" : "３");
            const bool set = points[m]->time != 0;
            line(mpoint_, y + name + "高値価格：" + (set ? pricetext(points[m]->high) : "なし"));
            line(mpoint_, y + name + "安値価格：" + (set ? pricetext(points[m]->low) : "なし"));
            line(mpoint_, y + name + "日時：" + (set ? datetimetext(points[m]->time) : "なし"));
        }
    }

    /// The Bollinger section of the loaded base series at the pass's bar length; a narrow
    /// enough 100-bar band makes it the main chart. Without a series (loaded false) every
    /// value is -999 and the main chart stays 0.
    void bollingersection(const surveyseries& series, std::int16_t minutes, formula::EvaluationContext& context,
                          bool loaded, std::int16_t& mainchart)
    {
        // Without a series the count of an earlier load may still stand in minutebarcount, so 0 is
        // used to keep its bar times out of this section.
        const std::int32_t last = loaded ? store::minutebarcount : 0;
        const std::string m = std::to_string(minutes);
        line(bollinger_, std::string(static_cast<std::size_t>(layout_.dashes), '-'));
        line(bollinger_, series.label + m + "分　ボリンジャーバンド情報");
        line(bollinger_, "ボリンジャーバンド情報調査日時： " + bartime(last + offset_, last));
        // The band's offsets count back from the newest packed bar while it is computed.
        context.barindex.realtime = context.barindex.replay = true;
        for (const std::int16_t bars : {std::int16_t{100}, std::int16_t{20}}) {
            const std::string b = bars == 100 ? "１００本" : "２０本";
            // The formula is passed as a callable so that it runs only with a loaded series;
            // otherwise bars left from another series would be valued.
            auto compute = [&](auto value) { return loaded ? valueor(value()) : static_cast<float>(novalue); };
            const float upper = compute([&] { return formula::bollingerbandminute(context, store::MinuteSeries::base, bars, 2, offset_, novalue); });
            const float average = compute([&] { return formula::movingaverageminute(context, store::MinuteSeries::base, bars, offset_, -1, novalue); });
            const float lower = compute([&] { return formula::bollingerbandminute(context, store::MinuteSeries::base, bars, -2, offset_, novalue); });
            // The same average nine bars before the surveyed one, for the direction: offset 0
            // compares with -9, offset -1 with -10. Equal averages read as "上向き".
            const float earlier = compute([&] { return formula::movingaverageminute(context, store::MinuteSeries::base, bars, offset_ - 9, -1, novalue); });
            // Two missing bands of -999 would give a width of 0, below every threshold, which is
            // why the test for the main chart also checks both bands against novalue.
            const double width = static_cast<double>(upper) - lower;
            line(bollinger_, m + "分　" + b + "ボリンジャーバンド＋２ ：" + pricetext(upper));
            line(bollinger_, m + "分　" + b + "移動平均： " + pricetext(average));
            line(bollinger_, m + "分　" + b + "ボリンジャーバンド－２ ：" + pricetext(lower));
            line(bollinger_, m + "分　" + b + "ボリンジャーバンド；＋２～－２の差 ：" + pricetext(width));
            line(bollinger_, m + "分　" + b + "移動平均は" + (average < earlier ? "下向き" : "上向き") + "： " +
                                 pricetext(static_cast<double>(average) - earlier));
            // The rounded width against the threshold's single-precision value: a dollar
            // band of exactly 0.2 is narrow enough.
            if (bars == 100 && mainchart == 0 && upper != novalue && lower != novalue &&
                reportprice(width) < static_cast<double>(series.threshold)) {
                // Set once per series: if the dollar's width is 0.35 at 60 minutes, 0.18 at 30 and
                // 0.1 at 10, the main chart is 30, since later passes find it no longer 0.
                mainchart = minutes;
            }
        }
        context.barindex.realtime = context.barindex.replay = false;
        // The 1-minute pass is the last one, so only here is it known that no length qualified and
        // the layout's fallback is due.
        if (minutes == 1) {
            if (mainchart == 0 && loaded) {
                mainchart = layout_.fallbackminutes;
            }
            const std::string pluses(static_cast<std::size_t>(layout_.pluses), '+');
            line(bollinger_, pluses);
            line(bollinger_, "トレードのメインになるチャートは、中心線が１００本移動平均の" + std::to_string(mainchart) +
                                 "分足ボリンジャーバンドチャートです。");
            line(bollinger_, pluses);
        }
    }

    const std::string& mpointtext() const { return mpoint_; }
    const std::string& bollingertext() const { return bollinger_; }

private:
    // Callers pass UTF-8; the text is held in code page 932 from here on, so the finished reports
    // go to the file without another conversion.
    static void line(std::string& text, const std::string& utf8) { text += platform::cp932FromUtf8(utf8) + "\r\n"; }

    surveylayout layout_;
    std::int32_t range_;
    std::int32_t offset_;
    std::string mpoint_;
    std::string bollinger_;
};

/// Puts back the bar length settings and leaves code 1005 the chart stock with its minute
/// bars reloaded, however the survey ends.
class surveyend {
public:
    // Copies both settings as they stand, so the guard must be made before the first pass changes
    // them.
    surveyend() : minutes_(settings::minutesperbar), perday_(settings::barsperday) {}
    ~surveyend()
    {
        // The settings go back before the reload below, so that the bars are loaded under the
        // caller's bar length and not the survey's last one.
        settings::minutesperbar = minutes_;
        settings::barsperday = perday_;
        // An exception leaving a destructor would end the program, so a failed reload is swallowed
        // here.
        try {
            // A code the master lacks was reported when its series was surveyed.
            if (store::stockmasterrow(chartcodeafter) != -999) {
                store::minutebarload(store::currentstockselect(chartcodeafter));
            }
        } catch (const std::exception&) {
            // The chart loads the series again when it is next shown.
        }
    }
    surveyend(const surveyend&) = delete;
    surveyend& operator=(const surveyend&) = delete;

private:
    std::int16_t minutes_;
    std::int32_t perday_;
};

}  // namespace

std::optional<std::string> mpointsurvey(const surveylayout& layout, std::int32_t range)
{
    // Declared first so that it is destroyed last, also on the early returns after a failed write.
    const surveyend end;
    const platform::DateTime started = platform::now();
    // Taken once, so the file half and the offset agree even if the survey runs past the hour. A
    // start at 08:30 gives "１" and offset -1, the bar before the newest; a start at 15:00 gives
    // "２" and offset 0.
    const int hour = platform::timeOfDay(started).hour;
    const std::string half = hour >= 15 ? "２" : "１";
    const std::int32_t offset = hour == 8 ? -1 : 0;
    // The date is joined straight onto appfolder, which therefore has to end in its separator.
    const std::string dated = settings::appfolder + platform::formatDateCompact(platform::today());

    formula::EvaluationContext context;
    surveyreport report(layout, range, offset);
    std::string closes;
    for (const surveyseries& series : seriestable) {
        // Lives across the six passes of one series and starts at 0, the sign that no length has
        // been chosen yet.
        std::int16_t mainchart = 0;
        bool loaded = true;
        int slot = -999;
        for (const surveypass& pass : passes) {
            settings::minutesperbar = pass.minutes;
            settings::barsperday = 1440 / pass.minutes;
            // Once the lookup has failed, loaded stays false, so an unknown code is looked up once
            // and not six times. The passes still run and write their sections with empty values.
            if (loaded) {
                slot = store::currentstockselect(series.code);
                loaded = slot != -999;
            }
            // One record in the shared context serves all searches, so each side has to be
            // reported before the next search overwrites it.
            formula::MpointRecords& found = context.mpoint;
            if (loaded) {
                store::minutebarload(slot);
            }
            for (std::int16_t side : {std::int16_t{0}, std::int16_t{1}}) {
                if (loaded) {
                    formula::mpointvalueminute(store::MinuteSeries::base, range, side, pass.mpointmode, offset, novalue,
                                               context.barindex, found);
                } else {
                    // Clears what the previous series left, which would otherwise be reported
                    // under this one's name.
                    found = formula::MpointRecords{};
                }
                report.mpointsection(series, pass.minutes, side, loaded ? store::minutebarcount : 0, found);
            }
            report.bollingersection(series, pass.minutes, context, loaded, mainchart);
        }
        std::optional<formula::MinuteClose> close;
        if (loaded) {
            // Runs after the last pass, so the close is that of a 1-minute bar, at the same offset
            // as the reports.
            close = formula::closepriceminute(context, store::MinuteSeries::base, offset, novalue);
        }
        // Time and price are judged apart: a close without a bar time still writes its price,
        // beside "なし".
        const bool closed = close && close->closebartimeminute;
        closes += platform::cp932FromUtf8(std::string(series.closelabel) +
                                          (closed ? platform::formatDateTime(*close->closebartimeminute) : "なし") + "," +
                                          platform::formatSingle(close ? close->close : static_cast<float>(novalue))) +
                  "\r\n";
        // Stores 0 too when the series could not be loaded, replacing the choice of an earlier
        // run. The series 1006 has no variable, and its choice appears only in the report.
        if (series.kept != nullptr) {
            *series.kept = mainchart;
        }
    }
    // Runs before and after 15:00 write under different names, so the later one leaves the earlier
    // reports in place. A failure ends the survey here, with the files after it not written.
    for (const auto& [path, bytes] : {std::pair{dated + "_Ｍポイント情報" + half + ".txt", report.mpointtext()},
                                      std::pair{dated + "_ボリンジャーバンド情報" + half + ".txt", report.bollingertext()}}) {
        if (std::optional<std::string> failure = reportreplace(path, bytes)) {
            return failure;
        }
    }
    // Reads the shared variables, so it has to follow the loop that fills them. The order is 1005,
    // then 1073, then 1061, not that of the series table.
    const std::string mainline = "トレードするメインチャートの分足," + std::to_string(formula::trademainminutes) + "," +
                                 std::to_string(formula::trademainminutesdow) + "," +
                                 std::to_string(formula::trademainminutesusd);
    if (std::optional<std::string> failure =
            reportreplace(dated + "_トレードするメインチャートの分足.txt", platform::cp932FromUtf8(mainline) + "\r\n")) {
        return failure;
    }
    const std::string history = dated + "_トレードするメインチャートの分足（履歴）.txt";
    // Unlike the other files this one grows, by one timed line for each run that gets this far on
    // the day.
    const platform::WriteResult appended = platform::appendText(
        history, "", platform::cp932FromUtf8(platform::formatDateTime(platform::now()) + "," + mainline) + "\r\n");
    if (!appended) {
        return appended.reason();
    }
    return reportreplace(dated + "_分足終値情報.txt", closes);
}

}  // namespace qarn::realtime
