#pragma once
// The minute composite charts' test bench: the minute chart's bench with a term resolver of
// countable terms in place of the program's, every line of the chosen chart off, and helpers
// to set a line and draw a view.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/kinds/composite_chart.h"
#include "chart/kinds/formula_chart.h"
#include "minute_chart_fixture.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_line_cache.h"

namespace qarn::minutechart::testing {

using chart::compositeline;
using chart::compositeprofile;
using platform::Money;
using platform::timeSerial;

constexpr Money M = platform::moneyScale;
// Line colours no candle, average or grid setting uses.
constexpr std::int32_t linecolour[] = {0x102030, 0x203010, 0x301020, 0x405060, 0x506040, 0x604050,
                                       0x112233, 0x223311, 0x331122, 0x445566, 0x556644, 0x664455};

/// 値(0) is worth value at every slot; 位(0) is the slot's offset from the newest slot; 欠(0)
/// fails at the offsets listed; 日(0) is the day shift of the context evaluating it. Every
/// lookup is counted, and the traded-slot flags it was made under are kept.
class minuteterms : public formula::TermResolver {
public:
    double value = 50;
    std::set<std::int32_t> failing;
    int lookups = 0;
    std::set<int> tradedflags;

    formula::TermOutcome lookup(std::string_view term, std::int32_t& offset,
                                formula::EvaluationContext& context) override
    {
        ++lookups;
        tradedflags.insert(context.inputs.compositeslottraded);
        if (term == "日(0)") {
            return formula::TermOutcome::of(context.inputs.minutedayoffset);
        }
        if (term == "位(0)") {
            return formula::TermOutcome::of(offset);
        }
        if (term == "欠(0)" && failing.contains(offset)) {
            return formula::TermOutcome::failed();
        }
        return formula::TermOutcome::of(value);
    }
};

template <typename T>
T& setting(const T* key)
{
    return *const_cast<T*>(key);
}

class MinuteCompositeTest : public MinuteChartTest {
protected:
    explicit MinuteCompositeTest(compositeprofile chosen = chart::minutecomposite1profile())
    {
        chart::formulachartterms() = &terms;
        linecacheclear();
        settings::current_check = 1;
        choose(std::move(chosen));
        dailyupto(3);  // previous close 998
    }
    ~MinuteCompositeTest() override
    {
        chart::formulachartterms() = nullptr;
        linecacheclear();
    }

    /// Draws this chart from now on, every line off and without a formula.
    void choose(compositeprofile chosen)
    {
        profile = std::move(chosen);
        for (std::size_t n = 0; n < profile.lines().size(); ++n) {
            setline(n, 0, 0, "");
        }
    }

    void setline(std::size_t n, int check, int mode, const std::string& formula = "値(0)")
    {
        const compositeline& line = profile.lines()[n];
        *line.check = static_cast<std::uint8_t>(check);
        setting(line.scalemode) = static_cast<std::uint8_t>(mode);
        setting(line.formula) = formula;
        setting(line.colour) = linecolour[n];
    }

    /// Lines 2 and 5 of mode 10 over 10 to 20 and 15 to 40, lines 3 and 6 of mode 20 over 0 to
    /// 5 and -3 to 1: each spans its range once over day 3 from 09:00 to 16:25, where the
    /// offset runs from -287 to -198.
    void twosharedgroups()
    {
        const auto spanning = [](int from, int width) {
            return std::to_string(from) + " + { 位(0) + 287 } * " + std::to_string(width) + " / 89";
        };
        setline(1, 1, 10, spanning(10, 10));
        setline(4, 1, 10, spanning(15, 25));
        setline(2, 1, 20, spanning(0, 5));
        setline(5, 1, 20, spanning(-3, 4));
    }

    void drawview(const compositeview& view, barnow now = {}, int day = 3)
    {
        series.build();
        pane.forget();
        minutecompositedraw(minutepane(pane, m), profile, day, view, now);
    }
    void drawstandard(int day = 3) { drawview(standardcompositeview(), {}, day); }

    /// The real-time view asked for at h:mm of day 3, as the readout and the replay ask it.
    void replayat(int hour, int minute)
    {
        chart::chartstate.replayview = true;
        chart::chartstate.replaytime = series.day(3) + timeSerial(hour, minute, 0);
        chart::chartstate.replayslot = position(hour, minute);
    }

    /// Segments of line n, in the order drawn.
    std::vector<DrawCall> segments(std::size_t n) const { return shown(DrawKind::Line, linecolour[n]); }
    int candles() const
    {
        return static_cast<int>(shown(DrawKind::Box, settings::chartup_color).size() +
                                shown(DrawKind::FilledBox, settings::chartdown_color).size());
    }
    /// The slot position of h:mm in a window that starts at 09:00 (5-minute bars).
    static int position(int hour, int minute) { return (hour - 9) * 12 + minute / 5 + 1; }

    minuteterms terms;
    compositeprofile profile;
};

}  // namespace qarn::minutechart::testing
