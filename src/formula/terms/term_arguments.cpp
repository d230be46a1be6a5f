#include "formula/terms/term_arguments.h"

#include "indicators/date_mapping.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace qarn::formula {

namespace {

constexpr std::string_view zerotext = "0";

std::optional<std::int16_t> fits16(long long value)
{
    if (value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

// A plain whole number, the common argument, read without the general number reader;
// anything else goes through it.
std::optional<double> argumentnumber(std::string_view text)
{
    std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t digits = text.size() - first;
    if (digits >= 1 && digits <= 9) {
        long value = 0;
        std::size_t i = first;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + (text[i++] - '0');
        }
        if (i == text.size()) {
            return first == 1 ? -static_cast<double>(value) : static_cast<double>(value);
        }
    }
    return platform::parseNumber(text);
}

// A value that is already a 16-bit whole number needs no rounding.
bool isint16(double value)
{
    return value >= -32768 && value <= 32767 && value == static_cast<double>(static_cast<int>(value));
}

std::optional<double> cannotresolve(const ArgumentWord&, ArgumentScope&) { return std::nullopt; }

// The number that a named word's value becomes after it was written as text and read
// back: weekly and monthly analysis dates are 32-bit floats written with seven digits.
double singletext(float value) { return platform::parseNumber(platform::formatSingle(value)).value_or(0); }

// --- the daily argument words -------------------------------------------------------

int seriescount(int series)
{
    switch (series) {
    case 1: return store::weeklycount;
    case 2: return store::monthlycount;
    default: return store::newestdayindex;
    }
}

const SimulationMarks& simulationmarks(const FormulaInputs& inputs, int series)
{
    switch (series) {
    case 1: return inputs.simulationmarkweekly;
    case 2: return inputs.simulationmarkmonthly;
    default: return inputs.simulationmarkdaily;
    }
}

// simulationbuy1 …: the mark's offset from the series' newest bar. back holds the series
// (0 daily, 1 weekly, 2 monthly).
std::optional<double> simulationmark(const ArgumentWord& word, ArgumentScope& scope)
{
    const SimulationMarks& marks = simulationmarks(scope.context.inputs, word.back);
    auto offset = fits16(static_cast<long long>(marks[word.index]) - seriescount(word.back));
    return offset ? std::optional<double>(*offset) : std::nullopt;
}

// Trading days stored after the loaded end of the chart stock (H - newestdayindex).
std::optional<std::int16_t> daysafterloadedend()
{
    auto stored = fits16(store::headerdaycount(store::masterheader));
    return stored ? fits16(static_cast<long long>(*stored) - store::newestdayindex) : std::nullopt;
}

// analysisdateN with a suffix below 100: the result date's offset plus the suffix.
std::optional<double> analysisdate(const ArgumentWord& word, ArgumentScope& scope)
{
    const FormulaInputs& inputs = scope.context.inputs;
    auto after = daysafterloadedend();
    auto moved = fits16(static_cast<long long>(inputs.analysisdatedaily[word.index]) -
                        inputs.analysisrunstartdaily);
    if (!after || !moved) {
        return std::nullopt;
    }
    auto offset = fits16(static_cast<long long>(*after) + *moved);
    return offset ? std::optional<double>(*offset + word.number) : std::nullopt;
}

// analysisdateN±1kb: listed date k, b bars back from it.
std::optional<double> listeddate(const ArgumentWord& word, ArgumentScope& scope)
{
    std::int16_t listed = scope.context.inputs.analysisdatelists[word.index / 10][word.index % 10];
    if (listed == nolisteddate) {
        return std::nullopt;
    }
    auto fromnewest = fits16(static_cast<long long>(listed) - store::newestdayindex);
    auto offset = fromnewest ? fits16(static_cast<long long>(*fromnewest) - word.back) : std::nullopt;
    return offset ? std::optional<double>(*offset) : std::nullopt;
}

// wanalysisdateN, manalysisdateN: the days after the loaded end at 5 a week (22 a month)
// plus the bars the result date lies before the run's start. back holds the series.
std::optional<double> periodanalysisdate(const ArgumentWord& word, ArgumentScope& scope)
{
    const FormulaInputs& inputs = scope.context.inputs;
    bool weekly = word.back == 1;
    auto after = daysafterloadedend();
    std::int16_t date = weekly ? inputs.analysisdateweekly[word.index] : inputs.analysisdatemonthly[word.index];
    std::int16_t start = weekly ? inputs.analysisrunstartweekly : inputs.analysisrunstartmonthly;
    auto moved = fits16(static_cast<long long>(date) - start);
    if (!after || !moved) {
        return std::nullopt;
    }
    double days = static_cast<double>(*after) / (weekly ? 5 : 22);
    return singletext(static_cast<float>(days + *moved));
}

std::optional<double> sweepvalue(const ArgumentWord&, ArgumentScope& scope)
{
    return scope.context.inputs.simulationsweepvalue;
}

std::optional<double> currentday(const ArgumentWord& word, ArgumentScope& scope)
{
    scope.barOffset = 0;
    auto offset = tcurrentdayoffset(scope.series, scope.context);
    return offset ? std::optional<double>(*offset + word.number) : std::nullopt;
}

// --- preparing the daily words ------------------------------------------------------

struct SimulationName {
    std::string_view name;
    std::int16_t series;  // 0 daily, 1 weekly, 2 monthly
    std::int16_t mark;    // buy 1-3 = 0-2, sell 1-3 = 3-5
};

constexpr SimulationName simulationnames[] = {
    {"simulationbuy1", 0, 0},   {"simulationbuy2", 0, 1},   {"simulationbuy3", 0, 2},
    {"simulationsell1", 0, 3},  {"simulationsell2", 0, 4},  {"simulationsell3", 0, 5},
    {"wsimulationbuy1", 1, 0},  {"wsimulationbuy2", 1, 1},  {"wsimulationbuy3", 1, 2},
    {"wsimulationsell1", 1, 3}, {"wsimulationsell2", 1, 4}, {"wsimulationsell3", 1, 5},
    {"msimulationbuy1", 2, 0},  {"msimulationbuy2", 2, 1},  {"msimulationbuy3", 2, 2},
    {"msimulationsell1", 2, 3}, {"msimulationsell2", 2, 4}, {"msimulationsell3", 2, 5},
};

constexpr std::string_view analysisdateword = "analysisdate";
constexpr std::string_view currentdayword = "tcurrentday";
constexpr std::string_view sweepword = "simulationvariableparm1";

// The condition number 1 to 7 of a text that is the word followed by that digit (and
// whatever follows when the rest may carry a suffix).
std::optional<std::int16_t> conditionof(std::string_view text, std::string_view word, bool exact)
{
    if (text.size() < word.size() + 1 || text.substr(0, word.size()) != word ||
        (exact && text.size() != word.size() + 1)) {
        return std::nullopt;
    }
    char digit = text[word.size()];
    if (digit < '1' || digit > '7') {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(digit - '1');
}

// analysisdateN followed by its suffix: none or |x| < 100 adds x to the result date;
// |x| >= 100 takes listed date k = (|x| - 100) \ 10 + 1 (1 to 10) and goes back
// (|x| - 100) mod 10 bars from it.
ArgumentWord dailyanalysisdate(std::int16_t condition, std::string_view suffix)
{
    if (suffix.empty()) {
        return namedword(&analysisdate, 0, condition);
    }
    auto x = platform::parseNumber(suffix);
    if (!x) {
        return failingword();
    }
    if (std::fabs(*x) < 100) {
        return namedword(&analysisdate, *x, condition);
    }
    double y = platform::roundHalfEven(std::fabs(*x) - 100);
    if (y >= 100) {
        return failingword();  // beyond the ten listed dates
    }
    auto whole = static_cast<std::int16_t>(y);
    return namedword(&listeddate, 0, condition * 10 + whole / 10, whole % 10);
}

ArgumentWord currentdayargument(std::string_view rest)
{
    Suffix suffix = suffixof(rest);
    return suffix.ok ? namedword(&currentday, suffix.value) : failingword();
}

// The rules of the daily resolver, first that applies.
ArgumentWord dailyargumentword(const ArgumentText& argument, bool last)
{
    std::string_view text = argument.text;
    if (argument.number || text.empty()) {
        return numberword(argument);
    }
    if (last) {
        for (const SimulationName& name : simulationnames) {
            if (text == name.name) {
                return namedword(&simulationmark, 0, name.mark, name.series);
            }
        }
        if (auto condition = conditionof(text, analysisdateword, false)) {
            return dailyanalysisdate(*condition, text.substr(analysisdateword.size() + 1));
        }
        if (text.size() > 1 && (text[0] == 'w' || text[0] == 'm')) {
            if (auto condition = conditionof(text.substr(1), analysisdateword, true)) {
                return namedword(&periodanalysisdate, 0, *condition, text[0] == 'w' ? 1 : 2);
            }
        }
    }
    if (text == sweepword) {
        return namedword(&sweepvalue);
    }
    if (text.substr(0, currentdayword.size()) == currentdayword) {
        return currentdayargument(text.substr(currentdayword.size()));
    }
    return zeroword();
}

// The plain split: numbers stay, other texts read as "0"; beyond ten the list fails.
ArgumentList splitplain(const ArgumentTexts& texts)
{
    ArgumentList list;
    if (texts.malformed || texts.count > maxtermarguments) {
        list.failed = true;
        return list;
    }
    for (int i = 0; i < texts.count; ++i) {
        list.add(numberword(texts.at(i)));
    }
    return list;
}

}  // namespace

ArgumentWord zeroword() { return {nullptr, 0, 0, 0, zerotext, 0, true}; }

ArgumentWord numberword(const ArgumentText& argument)
{
    if (!argument.number) {
        return zeroword();
    }
    ArgumentWord word = constantword(*argument.number);
    word.text = argument.text;
    return word;
}

ArgumentWord constantword(double value)
{
    auto whole = isint16(value) ? std::optional<std::int16_t>(static_cast<std::int16_t>(value))
                                : platform::toInt16(value);
    return {nullptr, value, 0, 0, {}, whole.value_or(0), whole.has_value()};
}

ArgumentWord failingword() { return namedword(&cannotresolve); }

Suffix suffixof(std::string_view rest)
{
    if (rest.empty()) {
        return {};
    }
    auto number = platform::parseNumber(rest);
    return number ? Suffix{true, *number} : Suffix{false, 0};
}

void ArgumentTexts::add(const ArgumentText& argument)
{
    if (count < maxtermarguments) {
        first[static_cast<std::size_t>(count)] = argument;
    } else {
        more.push_back(argument);
    }
    ++count;
}

const ArgumentText& ArgumentTexts::at(int i) const
{
    return i < maxtermarguments ? first[static_cast<std::size_t>(i)] : more[static_cast<std::size_t>(i - maxtermarguments)];
}

void ArgumentList::add(const ArgumentWord& word)
{
    if (count < maxtermarguments) {
        first[static_cast<std::size_t>(count)] = word;
    } else {
        more.push_back(word);
    }
    ++count;
}

namespace {

// A word's number; nothing also when working it out met a run-time error (a bar outside a
// series), which fails the term like any other.
std::optional<double> evaluated(const ArgumentWord& word, ArgumentScope& scope)
{
    if (!word.value) {
        return word.number;
    }
    try {
        return word.value(word, scope);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Argument i's number as the stage reads it: the value, the text as written and the
// value rounded to 16 bits once, when it is whole.
void keepargument(TermArguments& out, int i, const ArgumentWord& word, double value)
{
    auto at = static_cast<std::size_t>(i);
    out.values[at] = value;
    out.texts[at] = word.text;
    bool whole = word.wholeknown || (word.value && isint16(value));
    out.wholes[at] = word.value ? static_cast<std::int16_t>(whole ? value : 0) : word.whole;
    out.wholeknown = static_cast<std::uint16_t>(out.wholeknown | (whole ? 1u << at : 0u));
}

}  // namespace

bool ArgumentList::resolve(ArgumentScope& scope, TermArguments& out) const
{
    if (failed) {
        return false;
    }
    out.count = count;
    out.wholeknown = 0;
    for (int i = 0; i < count && i < maxtermarguments; ++i) {
        const ArgumentWord& word = first[static_cast<std::size_t>(i)];
        auto value = evaluated(word, scope);
        if (!value) {
            return false;
        }
        keepargument(out, i, word, *value);
    }
    for (const ArgumentWord& word : more) {
        if (!evaluated(word, scope)) {
            return false;
        }
    }
    return true;
}

bool ArgumentList::namesword() const
{
    const auto named = [](const ArgumentWord& word) { return word.value != nullptr; };
    return std::any_of(first.begin(), first.begin() + std::min(count, maxtermarguments), named) ||
           std::any_of(more.begin(), more.end(), named);
}

std::optional<TermArguments> ArgumentList::numbers() const
{
    if (failed || namesword()) {
        return std::nullopt;
    }
    TermArguments out;
    out.count = count;
    for (int i = 0; i < count && i < maxtermarguments; ++i) {
        const ArgumentWord& word = first[static_cast<std::size_t>(i)];
        keepargument(out, i, word, word.number);
    }
    return out;
}

std::optional<std::string_view> argumenttext(std::string_view term, std::size_t paren)
{
    if (paren + 1 >= term.size()) {
        return std::nullopt;
    }
    // The last character, whole: a multi-byte one goes with all its bytes.
    std::size_t end = term.size() - 1;
    while (end > paren + 1 && (static_cast<unsigned char>(term[end]) & 0xC0) == 0x80) {
        --end;
    }
    return term.substr(paren + 1, end - paren - 1);
}

ArgumentTexts argumenttexts(std::string_view term, std::size_t paren)
{
    ArgumentTexts texts;
    auto list = argumenttext(term, paren);
    if (!list) {
        texts.malformed = true;
        return texts;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t comma = list->find(',', start);
        std::string_view text = list->substr(start, comma == std::string_view::npos ? comma : comma - start);
        texts.add({text, argumentnumber(text)});
        if (comma == std::string_view::npos) {
            return texts;
        }
        start = comma + 1;
    }
}

ArgumentList formulaargsdaily(const ArgumentTexts& texts)
{
    ArgumentList list;
    list.failed = texts.malformed;
    for (int i = 0; i < texts.count; ++i) {
        list.add(dailyargumentword(texts.at(i), i + 1 == texts.count));
    }
    return list;
}

ArgumentList plainarguments(const ArgumentTexts& texts) { return splitplain(texts); }

CurrentDaySeries currentdayseries(std::string_view term)
{
    auto startswith = [&](std::string_view prefix) { return term.substr(0, prefix.size()) == prefix; };
    if (startswith("週間")) {
        return CurrentDaySeries::weekly;
    }
    if (startswith("月間")) {
        return CurrentDaySeries::monthly;
    }
    if (startswith("第二")) {
        return CurrentDaySeries::second;
    }
    return CurrentDaySeries::daily;
}

namespace {

// A daily or second-stock bar at or before the date, or the warning: recorded in the
// context, since a message box inside an evaluation would stop a whole-market run at
// every stock.
int daybarnear(CurrentDaySeries series, platform::DateTime date, EvaluationContext& context)
{
    long long row = series == CurrentDaySeries::second
                        ? indicators::datebisection(indicators::secondseries(), date)
                        : store::datesearchdaily(date);
    const store::BarTable& bars = series == CurrentDaySeries::second ? store::secondbars : store::dailybars;
    if (row >= 1 && bars.contains(row) && bars[row].date <= date) {
        return static_cast<int>(row);
    }
    context.warning = store::datenotfoundmessage(date);
    return -999;
}

}  // namespace

std::optional<std::int16_t> tcurrentdayoffset(CurrentDaySeries series, EvaluationContext& context)
{
    long long slot = static_cast<long long>(store::minutedisplayday) * settings::barsperday;
    if (!store::minutebars.contains(slot)) {
        return std::nullopt;
    }
    platform::DateTime date = std::floor(store::minutebars[slot].datetime);
    switch (series) {
    case CurrentDaySeries::weekly:
        return fits16(static_cast<long long>(indicators::weekbarofdate(date)) - store::weeklycount);
    case CurrentDaySeries::monthly:
        return fits16(static_cast<long long>(indicators::monthbarofdate(date)) - store::monthlycount);
    case CurrentDaySeries::daily:
    case CurrentDaySeries::second: break;
    }
    long long day = daybarnear(series, date, context);
    return fits16(day - store::newestdayindex + context.inputs.minutedayoffset);
}

}  // namespace qarn::formula
