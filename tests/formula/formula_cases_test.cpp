// The formula cases: every file tests/formula/cases/*.case is a list of formulas, each with
// the price fixture and inputs it runs on, the bar offset and the expected value, read by
// this one runner. A word family adds its cases as a file; nothing here changes.
//
// A case file, line by line ("#" starts a comment line; blank lines are skipped):
//     fixture daily10          loads a named price fixture (daily10, minute3 …) and clears
//                              the inputs
//     set NAME NUMBERS…        sets an input of the context (see inputsetters) for the
//                              cases that follow, until the next fixture line
//     case NAME                starts a case; the lines below belong to it:
//     formula TEXT             the formula (the rest of the line, blanks kept)
//     offset N                 the bar offset it is evaluated at (0 when left out)
//     expect VALUE | fails     the value; "fails" is -999 with ok false
//     offsetafter N            the bar offset after the evaluation (tcurrentday resets it)
//     warning TEXT             what the evaluation's findings name (none when left out)
// A value matches to 13 significant digits, so "0.1" is not the 32-bit 0.10000000149011612.
// Each case runs twice: prepared (terms resolved once) and through the text lookup.

#include "formula/prepare.h"
#include "platform/notifier.h"
#include "store/system_tables.h"
#include "support/minute_series.h"

#include "term_test_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qarn::formula {
namespace {

namespace fs = std::filesystem;

using Numbers = std::vector<double>;
using InputSetter = std::function<void(FormulaInputs&, const Numbers&)>;

template <typename Array>
void fill(Array& target, const Numbers& values)
{
    for (std::size_t i = 0; i < values.size() && i < target.size(); ++i) {
        target[i] = static_cast<typename Array::value_type>(values[i]);
    }
}

// The inputs a case file may set, and store values (the shown minute day, the days the
// store holds, H, and the chart stock's financial record), which a fixture line clears.
const std::map<std::string, InputSetter>& inputsetters()
{
    static const std::map<std::string, InputSetter> setters = {
        {"rankingseriesmode", [](FormulaInputs& in, const Numbers& v) { in.rankingseriesmode = static_cast<std::uint8_t>(v.at(0)); }},
        {"simulationmarkdaily", [](FormulaInputs& in, const Numbers& v) { fill(in.simulationmarkdaily, v); }},
        {"simulationmarkweekly", [](FormulaInputs& in, const Numbers& v) { fill(in.simulationmarkweekly, v); }},
        {"simulationmarkmonthly", [](FormulaInputs& in, const Numbers& v) { fill(in.simulationmarkmonthly, v); }},
        {"simulationsweepvalue", [](FormulaInputs& in, const Numbers& v) { in.simulationsweepvalue = static_cast<std::int32_t>(v.at(0)); }},
        {"analysisdatedaily", [](FormulaInputs& in, const Numbers& v) { fill(in.analysisdatedaily, v); }},
        {"analysisdateweekly", [](FormulaInputs& in, const Numbers& v) { fill(in.analysisdateweekly, v); }},
        {"analysisdatemonthly", [](FormulaInputs& in, const Numbers& v) { fill(in.analysisdatemonthly, v); }},
        // analysisdatelist N date1 … date10
        {"analysisdatelist", [](FormulaInputs& in, const Numbers& v) {
             fill(in.analysisdatelists.at(static_cast<std::size_t>(v.at(0)) - 1), Numbers(v.begin() + 1, v.end()));
         }},
        // analysisrunstart daily weekly monthly
        {"analysisrunstart", [](FormulaInputs& in, const Numbers& v) {
             in.analysisrunstartdaily = static_cast<std::int16_t>(v.at(0));
             in.analysisrunstartweekly = static_cast<std::int16_t>(v.at(1));
             in.analysisrunstartmonthly = static_cast<std::int16_t>(v.at(2));
         }},
        {"minutedayoffset", [](FormulaInputs& in, const Numbers& v) { in.minutedayoffset = static_cast<std::int16_t>(v.at(0)); }},
        {"compositeslottraded", [](FormulaInputs& in, const Numbers& v) { in.compositeslottraded = static_cast<std::int16_t>(v.at(0)); }},
        {"minutedisplayday", [](FormulaInputs&, const Numbers& v) { store::minutedisplayday = static_cast<int>(v.at(0)); }},
        {"storeddays", [](FormulaInputs&, const Numbers& v) { store::masterheader.daysinlastblock = static_cast<std::int16_t>(v.at(0)); }},
        {"buyselldate", [](FormulaInputs& in, const Numbers& v) { in.buyselldate = static_cast<float>(v.at(0)); }},
        {"buyselltimeofday", [](FormulaInputs& in, const Numbers& v) { in.buyselltimeofday = static_cast<float>(v.at(0)); }},
        // previousday open high low close volume, as the minute loaders leave them
        {"previousday", [](FormulaInputs&, const Numbers& v) {
             store::previousdayopen = static_cast<float>(v.at(0));
             store::previousdayhigh = static_cast<float>(v.at(1));
             store::previousdaylow = static_cast<float>(v.at(2));
             store::previousdayclose = static_cast<float>(v.at(3));
             store::previousdayvolume = static_cast<float>(v.at(4));
         }},
        // acquisitiontrack price time date confirmed, then the eight extremes in record order
        {"acquisitiontrack", [](FormulaInputs& in, const Numbers& v) {
             AcquisitionTrack& t = in.acquisitiontrack;
             float* fields[] = {&t.price, &t.time, &t.date, &t.confirmed, &t.highafter, &t.lowafter,
                                &t.highbefore, &t.lowbefore, &t.lowathighafter, &t.highatlowafter,
                                &t.lowathighbefore, &t.highatlowbefore};
             for (std::size_t i = 0; i < v.size() && i < std::size(fields); ++i) {
                 *fields[i] = static_cast<float>(v[i]);
             }
         }},
        // manualtrade entrytime targetprice targetprice2
        {"manualtrade", [](FormulaInputs& in, const Numbers& v) { in.manualtrade = {v.at(0), v.at(1), v.at(2)}; }},
        // finance v1 … v9, the chart stock's financial record (issued shares, dividend,
        // earnings, equity per share, equity ratio, ROE, ROA, settlement month, trading unit)
        {"finance", [](FormulaInputs&, const Numbers& v) {
             fill(store::currentfinance, v);
             store::currentfinancefound = true;
         }},
        // lasttrade buyprice buydate sellprice selldate, the fills the simulator follows
        {"lasttrade", [](FormulaInputs& in, const Numbers& v) {
             in.lastbuyprice = static_cast<float>(v.at(0));
             in.lastbuydate = v.at(1);
             in.lastsellprice = static_cast<float>(v.at(2));
             in.lastselldate = v.at(3);
         }},
        // screened tickrun rank, what a screening pass sets for the stock it evaluates
        {"screened", [](FormulaInputs& in, const Numbers& v) {
             in.screenedtickrun = static_cast<float>(v.at(0));
             in.screenedrank = static_cast<float>(v.at(1));
         }},
        // analysisresult SERIES(0 base, 1 Ｘ, 2 Ｙ) TITLE time1 time2 …, the latest first
        {"analysisresult", [](FormulaInputs& in, const Numbers& v) {
             AnalysisResultLists& lists = v.at(0) == 1 ? in.analysisresultlistsx : v.at(0) == 2 ? in.analysisresultlistsy : in.analysisresultlists;
             AnalysisResultList& list = lists.at(static_cast<std::size_t>(v.at(1)) - 1);
             list.resulttimes.assign(v.begin() + 2, v.end());
             list.resultcount = static_cast<float>(list.resulttimes.size());
             list.latestresult[0] = list.resulttimes.empty() ? 0 : list.resulttimes[0];
         }},
    };
    return setters;
}

// The minute store of the fixture "minute3", held until the next fixture line.
std::optional<qarn::testing::MinuteSeriesFixture>& minutefixture()
{
    static std::optional<qarn::testing::MinuteSeriesFixture> fixture;
    return fixture;
}

// Three days of 5-minute bars (2026-12-14 … 16) traded 09:00 to 15:00 in the base and Ｘ
// series, Ｘ without 09:35 to 09:45 of the last day, and eight daily bars ending on it.
void loadminute3()
{
    qarn::testing::MinuteSeriesFixture& minutes = minutefixture().emplace();
    for (store::MinuteSeries series : {store::MinuteSeries::base, store::MinuteSeries::x}) {
        for (int day = 1; day <= 3; ++day) {
            minutes.session(series, day, 9, 0, 15, 0, [day](int k) { return 100 * day + k; });
        }
    }
    for (int minute : {35, 40, 45}) {
        minutes.bar(store::MinuteSeries::x, 3, 9, minute).volume = -1;
    }
    minutes.build();
    minutes.build(store::MinuteSeries::x);
    tests::loaddaily(tests::dated(tests::closebars(std::vector<float>(8, 500)), minutes.day(3) - 9));
    store::minutedisplayday = 3;
}

const std::map<std::string, std::function<void()>>& fixtures()
{
    static const std::map<std::string, std::function<void()>> named = {
        {"daily10", &testing::loaddaily10},
        // daily10 with the shown minute day ending before the first daily bar
        {"daily10minutebefore", [] {
             testing::loaddaily10();
             store::minutebars[12].datetime = platform::dateSerial(2024, 1, 1) + 0.125;
         }},
        {"empty", &testing::unloadprices},
        {"minute3", &loadminute3},
    };
    return named;
}

struct FormulaCase {
    std::string name;
    int line = 0;
    std::string formula;
    std::int32_t offset = 0;
    bool expectgiven = false;
    std::optional<double> expected;  // nothing: fails
    std::optional<std::int32_t> offsetafter;
    std::optional<std::string> warning;
};

bool matches(double value, double expected)
{
    return value == expected || std::fabs(value - expected) <= 1e-13 * std::max(1.0, std::fabs(expected));
}

// The formula with every operand left for the text lookup.
PreparedFormula unprepared(PreparedFormula prepared)
{
    for (FormulaOperand& operand : prepared.formula.operands) {
        operand.prepared = nullptr;
    }
    return prepared;
}

void runcase(const FormulaCase& c, const FormulaInputs& inputs, const std::string& file)
{
    SCOPED_TRACE(file + ":" + std::to_string(c.line) + " case " + c.name + ": " + c.formula);
    ASSERT_TRUE(c.expectgiven) << "no expect line";
    for (bool prepare : {true, false}) {
        SCOPED_TRACE(prepare ? "prepared" : "text lookup");
        platform::ScriptedNotifier shown;  // an evaluation never shows a box
        platform::NotifierScope scope(shown);
        EvaluationContext context(testing::testtermchain());
        context.inputs = inputs;
        PreparedFormula formula = prepareformula(c.formula, context);
        if (!prepare) {
            formula = unprepared(std::move(formula));
        }
        std::int32_t barOffset = c.offset;
        double value = evaluateprepared(formula, barOffset, context);
        if (c.expected) {
            EXPECT_TRUE(context.ok);
            EXPECT_PRED2(matches, value, *c.expected);
        } else {
            EXPECT_FALSE(context.ok);
            EXPECT_EQ(value, -999);
        }
        if (c.offsetafter) {
            EXPECT_EQ(barOffset, *c.offsetafter);
        }
        EXPECT_EQ(context.findings.text(), c.warning.value_or(""));
        EXPECT_TRUE(shown.shown().empty());
    }
}

std::vector<fs::path> casefiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(QARN_TEST_FOLDER) / "cases")) {
        if (entry.path().extension() == ".case") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

Numbers numbersof(std::istringstream& rest)
{
    Numbers values;
    for (double value = 0; rest >> value;) {
        values.push_back(value);
    }
    return values;
}

class FormulaCases : public ::testing::TestWithParam<fs::path> {
protected:
    void TearDown() override
    {
        minutefixture().reset();
        testing::unloadprices();
        store::resetsystemtables();
    }
};

TEST_P(FormulaCases, EachCaseGivesItsValue)
{
    const std::string file = GetParam().filename().string();
    std::ifstream in(GetParam());
    ASSERT_TRUE(in) << file;
    FormulaInputs inputs;
    std::optional<FormulaCase> pending;
    auto flush = [&] {
        if (pending) {
            runcase(*pending, inputs, file);
            pending.reset();
        }
    };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::size_t blank = line.find(' ');
        std::string key = line.substr(0, blank);
        std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        std::istringstream rest(value);
        if (key == "fixture" || key == "set" || key == "case") {
            flush();
        }
        if (key == "fixture") {
            ASSERT_TRUE(fixtures().contains(value)) << file << ":" << number << " no fixture " << value;
            minutefixture().reset();
            store::resetsystemtables();
            fixtures().at(value)();
            inputs = FormulaInputs{};
        } else if (key == "set") {
            std::string name;
            rest >> name;
            ASSERT_TRUE(inputsetters().contains(name)) << file << ":" << number << " no input " << name;
            inputsetters().at(name)(inputs, numbersof(rest));
        } else if (key == "case") {
            pending.emplace();
            pending->name = value;
            pending->line = number;
        } else {
            ASSERT_TRUE(pending) << file << ":" << number << " outside a case";
            if (key == "formula") {
                pending->formula = value;
            } else if (key == "offset") {
                pending->offset = std::stoi(value);
            } else if (key == "expect") {
                pending->expectgiven = true;
                pending->expected = value == "fails" ? std::nullopt : std::optional<double>(std::stod(value));
            } else if (key == "offsetafter") {
                pending->offsetafter = std::stoi(value);
            } else if (key == "warning") {
                pending->warning = value;
            } else {
                FAIL() << file << ":" << number << " unknown line " << key;
            }
        }
    }
    flush();
}

INSTANTIATE_TEST_SUITE_P(Files, FormulaCases, ::testing::ValuesIn(casefiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             return info.param.stem().string();
                         });

}  // namespace
}  // namespace qarn::formula
