// The minute argument resolver: each argument goes through the tests below in order, and the
// first that applies decides what it becomes. What the text alone decides (a number, the
// minutes of a clock time, a word's default) is worked out here once; a named moment
// becomes a word whose number is worked out from the context at every evaluation.
//
//  1. a number stays;
//  2. in a term named 分足時刻…, a clock time (hours up to 32) becomes minutes after 09:00;
//  3-6. the economic-indicator words: minutes after 09:00 in terms named 分足時刻… and
//     分足特殊文字値…, elsewhere a bar offset of the base series;
//  7-9. buyselltimex, buyselltimey, buyselltime (with a suffix);
//  10. the sixty analysis-time and analysis-interval words (with a suffix or its indexed form);
//  11. the twenty-four M-point time and value words (with a suffix);
//  12. tcurrentday (with a suffix), which resets the caller's bar offset;
//  13. a clock time h:m, h:m:s, h:m:s:a or h:m:s:a:b: a bar offset of the series the term's
//     name ends in;
//  14. anything else is 0.

#include "formula/terms/term_arguments.h"

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "formula/minute/minute_moments.h"
#include "formula/mpoint_records.h"
#include "platform/numbers.h"

#include <cmath>

namespace qarn::formula {

namespace {

using store::MinuteSeries;

constexpr std::int32_t minutesto9 = 540;
// The slot form's default (two hours before 09:00) and the offset form's.
constexpr double slotdefault = -120;
constexpr double offsetdefault = 0;
// A clock time of more parts than this fails the term.
constexpr int maxtimeparts = 10;

bool startswith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// What the term's name decides for all its arguments.
struct MinuteTerm {
    bool clockslots = false;     // 分足時刻…: clock times and indicator times in slot form
    bool economicslots = false;  // 分足時刻… and 分足特殊文字値…: indicator times in slot form
    MinuteSeries clockseries = MinuteSeries::base;  // the series of a plain clock time
};

MinuteTerm minuteterm(std::string_view word)
{
    MinuteTerm term;
    term.clockslots = startswith(word, "分足時刻");
    term.economicslots = term.clockslots || startswith(word, "分足特殊文字値");
    // The series is the one the name ends in; 分足ＡＤＸ is a base-series word.
    if (word.ends_with("Ｘ") && word != "分足ＡＤＸ") {
        term.clockseries = MinuteSeries::x;
    } else if (word.ends_with("Ｙ")) {
        term.clockseries = MinuteSeries::y;
    }
    return term;
}

MinuteSeries seriesof(const ArgumentWord& word) { return static_cast<MinuteSeries>(word.index); }

std::optional<double> offsetvalue(MomentOffset offset, double suffix)
{
    return offset ? std::optional<double>(*offset + suffix) : std::nullopt;
}

// --- the named moments, worked out per evaluation ------------------------------------

// index: the announcement (k), back: 1 for the level-2 list.
EconomicWord economicwordof(const ArgumentWord& word) { return {word.index, word.back != 0}; }

std::optional<double> economicslot(const ArgumentWord& word, ArgumentScope& scope)
{
    return economicindextimeslot(scope.context.inputs.economiccalendar, economicwordof(word),
                                 static_cast<std::int32_t>(slotdefault));
}

std::optional<double> economicoffset(const ArgumentWord& word, ArgumentScope& scope)
{
    const EvaluationContext& context = scope.context;
    return offsetvalue(economicindextimeoffset(context, context.inputs.economiccalendar, economicwordof(word),
                                               static_cast<std::int32_t>(offsetdefault)),
                       0);
}

// index: the series, number: the suffix.
std::optional<double> buyselltime(const ArgumentWord& word, ArgumentScope& scope)
{
    return offsetvalue(buyselltimeoffset(scope.context, seriesof(word), 0, 0), word.number);
}

// index: the series, back: the title, number: the suffix.
std::optional<double> analysistime(const ArgumentWord& word, ArgumentScope& scope)
{
    return offsetvalue(dailyanalysistimeoffset(scope.context, seriesof(word), 0, word.back, 0), word.number);
}

std::optional<double> analysisinterval(const ArgumentWord& word, ArgumentScope& scope)
{
    auto time = analysistime(word, scope);
    return time ? std::optional<double>(-*time) : std::nullopt;
}

// The indexed form: number holds r, key holds k.
std::optional<double> indexedanalysistime(const ArgumentWord& word, ArgumentScope& scope)
{
    return offsetvalue(dailyanalysistimeindexed(scope.context, seriesof(word), 0, word.back,
                                                static_cast<std::int16_t>(word.number),
                                                static_cast<std::int16_t>(word.key), 0),
                       0);
}

std::optional<double> indexedanalysisinterval(const ArgumentWord& word, ArgumentScope& scope)
{
    auto time = indexedanalysistime(word, scope);
    return time ? std::optional<double>(-*time) : std::nullopt;
}

// index: the series, back: the point, number: the suffix.
std::optional<double> mpointtimeword(const ArgumentWord& word, ArgumentScope& scope)
{
    const MinuteSeries series = seriesof(word);
    double time = mpointtime(scope.context.mpoint.of(series), static_cast<MpointPoint>(word.back));
    return offsetvalue(datetimeoffsetminute(scope.context, series, 0, time, 0), word.number);
}

std::optional<double> mpointvalueword(const ArgumentWord& word, ArgumentScope& scope)
{
    auto time = mpointtimeword(word, scope);
    return time ? std::optional<double>(-*time) : std::nullopt;
}

// number: the suffix. The word counts in the chart stock's daily bars whatever the term.
std::optional<double> minutecurrentday(const ArgumentWord& word, ArgumentScope& scope)
{
    scope.barOffset = 0;
    auto offset = tcurrentdayoffset(CurrentDaySeries::daily, scope.context);
    return offset ? std::optional<double>(*offset + word.number) : std::nullopt;
}

// The forms of a plain clock time, held in back.
enum class ClockForm : std::int16_t { plain, minus, from };

// index: the series, back: the form, key: the clock time, number: a or b.
std::optional<double> clocktimeword(const ArgumentWord& word, ArgumentScope& scope)
{
    auto found = timetextoffsetminute(scope.context, seriesof(word), scope.barOffset, word.key, 0);
    if (!found) {
        return std::nullopt;
    }
    double v = *found;
    switch (static_cast<ClockForm>(word.back)) {
    case ClockForm::minus: return v - word.number;
    case ClockForm::from: return word.number - v;
    case ClockForm::plain: break;
    }
    return v;
}

// --- recognising the words ------------------------------------------------------------

constexpr int seriesindex(MinuteSeries series) { return static_cast<int>(series); }

// Parts 1 to count as numbers, when every one is a number.
bool allnumbers(const common::TextParts& parts, int count, double* numbers)
{
    for (int i = 1; i <= count; ++i) {
        auto number = platform::parseNumber(parts[i]);
        if (!number) {
            return false;
        }
        numbers[i - 1] = *number;
    }
    return true;
}

// Step 2: minutes after 09:00 of a clock time, hours up to 6 counted as 24 to 30, seconds
// as a fraction of a minute to two decimals. A clock time less 24 hours qualifies, so that
// the hours of the night run on (25:30 is 990).
std::optional<ArgumentWord> clockslot(std::string_view text)
{
    if (!clocktime(common::hourminus24from24(text))) {
        return std::nullopt;
    }
    common::TextParts parts;
    const int count = common::textsplit(common::hourplus24upto6(text), ":", parts);
    if (count != 2 && count != 3) {
        return zeroword();
    }
    double numbers[3] = {};
    if (!allnumbers(parts, count, numbers)) {
        return zeroword();
    }
    double minutes = numbers[0] * 60 + numbers[1] - minutesto9;
    if (count == 3) {
        auto fraction = platform::moneyFromDouble(numbers[2] / 60);
        minutes += platform::moneyToDouble(common::priceround(*fraction, 3));
    }
    return constantword(minutes);
}

// Steps 3 to 6: only the exact words have a time; any other text takes the default.
std::optional<ArgumentWord> economicargument(std::string_view text, const MinuteTerm& term)
{
    if (!startswith(text, "economicindextime")) {
        return std::nullopt;
    }
    auto word = economicword(text);
    if (!word) {
        return constantword(term.economicslots ? slotdefault : offsetdefault);
    }
    return namedword(term.economicslots ? &economicslot : &economicoffset, 0, word->k, word->level2 ? 1 : 0);
}

// Steps 7 to 9.
std::optional<ArgumentWord> buysellargument(std::string_view text)
{
    static constexpr std::pair<std::string_view, MinuteSeries> words[] = {
        {"buyselltimex", MinuteSeries::x}, {"buyselltimey", MinuteSeries::y}, {"buyselltime", MinuteSeries::base}};
    for (const auto& [name, series] : words) {
        if (startswith(text, name)) {
            Suffix suffix = suffixof(text.substr(name.size()));
            return suffix.ok ? namedword(&buyselltime, suffix.value, seriesindex(series)) : failingword();
        }
    }
    return std::nullopt;
}

// An analysis word with its suffix: none or above -100 adds it; -100 to -999 takes result
// (r div 10) + 1 and k x (r mod 10) bars more, k and r the hundreds and the last two
// digits; below -999 the word is 0.
ArgumentWord analysisword(MinuteSeries series, int item, bool interval, std::string_view rest)
{
    Suffix suffix = suffixof(rest);
    if (!suffix.ok) {
        return failingword();
    }
    const double s = suffix.value;
    if (s > -100) {
        return namedword(interval ? &analysisinterval : &analysistime, s, seriesindex(series), item);
    }
    if (s < -999) {
        return constantword(0);
    }
    const auto k = static_cast<std::int32_t>(std::fabs(s) / 100);
    const double r = platform::roundHalfEven(-s - 100.0 * k);
    return namedword(interval ? &indexedanalysisinterval : &indexedanalysistime, r, seriesindex(series), item, k);
}

// Step 10: the groups in their order, within each the title 10 before titles 1 to 9.
std::optional<ArgumentWord> analysisargument(std::string_view text)
{
    struct Group {
        std::string_view prefix;
        MinuteSeries series;
        bool interval;
    };
    static constexpr Group groups[] = {
        {"dailyanalysistime", MinuteSeries::base, false}, {"dailyanalysisinterval", MinuteSeries::base, true},
        {"dailyanalysistimex", MinuteSeries::x, false},   {"dailyanalysisintervalx", MinuteSeries::x, true},
        {"dailyanalysistimey", MinuteSeries::y, false},   {"dailyanalysisintervaly", MinuteSeries::y, true},
    };
    for (const Group& group : groups) {
        if (!startswith(text, group.prefix) || text.size() == group.prefix.size()) {
            continue;
        }
        std::string_view rest = text.substr(group.prefix.size());
        if (startswith(rest, "10")) {
            return analysisword(group.series, 10, group.interval, rest.substr(2));
        }
        if (rest[0] >= '1' && rest[0] <= '9') {
            return analysisword(group.series, rest[0] - '0', group.interval, rest.substr(1));
        }
    }
    return std::nullopt;
}

// Step 11: base, Ｘ and Ｙ, each its time words before its value words.
std::optional<ArgumentWord> mpointargument(std::string_view text)
{
    static constexpr std::string_view pointletters = "b123";
    static constexpr std::pair<std::string_view, MinuteSeries> prefixes[] = {
        {"dailypmpoint", MinuteSeries::base}, {"dailypmpointx", MinuteSeries::x}, {"dailypmpointy", MinuteSeries::y}};
    for (const auto& [prefix, series] : prefixes) {
        if (!startswith(text, prefix) || text.size() == prefix.size()) {
            continue;
        }
        std::size_t point = pointletters.find(text[prefix.size()]);
        if (point == std::string_view::npos) {
            continue;
        }
        std::string_view rest = text.substr(prefix.size() + 1);
        for (bool value : {false, true}) {
            std::string_view kind = value ? "value" : "time";
            if (startswith(rest, kind)) {
                Suffix suffix = suffixof(rest.substr(kind.size()));
                if (!suffix.ok) {
                    return failingword();
                }
                return namedword(value ? &mpointvalueword : &mpointtimeword, suffix.value, seriesindex(series),
                                 static_cast<int>(point));
            }
        }
    }
    return std::nullopt;
}

// Step 12.
std::optional<ArgumentWord> currentdayargument(std::string_view text)
{
    constexpr std::string_view word = "tcurrentday";
    if (!startswith(text, word)) {
        return std::nullopt;
    }
    Suffix suffix = suffixof(text.substr(word.size()));
    return suffix.ok ? namedword(&minutecurrentday, suffix.value) : failingword();
}

// Step 13: the parts must all be numbers and the first three a clock time of the day; the
// fourth is subtracted, or with five parts the fifth is what the offset is taken from.
ArgumentWord clockargument(std::string_view text, MinuteSeries series)
{
    common::TextParts parts;
    const int count = common::textsplit(text, ":", parts);
    if (count > maxtimeparts) {
        return failingword();
    }
    if (count < 2 || count > 5) {
        return zeroword();
    }
    double numbers[5] = {};
    if (!allnumbers(parts, count, numbers)) {
        return zeroword();
    }
    auto time = clocktime(count <= 3 ? std::string(text) : parts[1] + ":" + parts[2] + ":" + parts[3]);
    if (!time) {
        return zeroword();
    }
    ClockForm form = count == 4 ? ClockForm::minus : count == 5 ? ClockForm::from : ClockForm::plain;
    double number = count == 4 ? numbers[3] : count == 5 ? numbers[4] : 0;
    return namedword(&clocktimeword, number, seriesindex(series), static_cast<int>(form), clocktimekey(*time));
}

ArgumentWord minuteargumentword(const ArgumentText& argument, const MinuteTerm& term)
{
    std::string_view text = argument.text;
    if (argument.number) {
        return numberword(argument);
    }
    if (term.clockslots) {
        if (auto slot = clockslot(text)) {
            return *slot;
        }
    }
    if (auto word = economicargument(text, term)) {
        return *word;
    }
    for (auto recognise : {&buysellargument, &analysisargument, &mpointargument, &currentdayargument}) {
        if (auto word = recognise(text)) {
            return *word;
        }
    }
    return clockargument(text, term.clockseries);
}

}  // namespace

ArgumentList formulaargsminute(std::string_view word, const ArgumentTexts& texts)
{
    ArgumentList list;
    if (texts.malformed || texts.count > maxtermarguments) {
        list.failed = true;
        return list;
    }
    const MinuteTerm term = minuteterm(word);
    for (int i = 0; i < texts.count; ++i) {
        list.add(minuteargumentword(texts.at(i), term));
    }
    return list;
}

}  // namespace qarn::formula
