/*
 * Ties the eight composite charts to their live settings through one table of pointers and works
 * out which line of each is selected. The other functions reach the table through
 * compositechartof, so a changed setting counts at the next call without a rebuild. Chart and line
 * numbers run from 1 and are lowered by one only to index.
 */
#include "chart/composite_lines.h"

#include <array>
#include <stdexcept>

#include "chart/chart_state.h"
#include "common/text_split.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

// The order must match compositeline's members: check, name, formula, colour, title, scalemode.
// Name, formula and title share one pointer type, so swapping them would still compile.
#define QARN_COMPOSITE_LINE(n)                                                                                  \
    compositeline                                                                                               \
    {                                                                                                           \
        &settings::complex##n##_check, &settings::complex##n##_koumoku, &settings::complex##n##_analysis,      \
            &settings::complex##n##_color, &settings::complex_title##n, &settings::complex##n##_maxminid        \
    }
#define QARN_COMPOSITE_SIX(a, b, c, d, e, f)                                                                  \
    QARN_COMPOSITE_LINE(a), QARN_COMPOSITE_LINE(b), QARN_COMPOSITE_LINE(c), QARN_COMPOSITE_LINE(d),            \
        QARN_COMPOSITE_LINE(e), QARN_COMPOSITE_LINE(f)

const std::array<compositechart, 8>& compositecharts()
{
    static const std::array<compositechart, 8> charts{{
        {{QARN_COMPOSITE_SIX(1, 2, 3, 4, 5, 6)}, &settings::ComplexchartDefault, "複合チャート", "(&U)",
         chartmenu::chart, 840},
        {{QARN_COMPOSITE_SIX(21, 22, 23, 24, 25, 26)}, &settings::Complex2chartDefault, "週足複合チャート", "(&U)",
         chartmenu::wchartsubchart, 3},
        {{QARN_COMPOSITE_SIX(31, 32, 33, 34, 35, 36)}, &settings::Complex3chartDefault, "月足複合チャート", "(&U)",
         chartmenu::mchartsubchart, 3},
        {{QARN_COMPOSITE_SIX(41, 42, 43, 44, 45, 46)}, &settings::Complex4chartDefault, "分足複合チャート", "(&1)",
         chartmenu::tchartsubchart, 3},
        {{QARN_COMPOSITE_SIX(51, 52, 53, 54, 55, 56)}, &settings::Complex5chartDefault, "分足複合チャート", "(&2)",
         chartmenu::tchartsubchart, 4},
        {{QARN_COMPOSITE_SIX(61, 62, 63, 64, 65, 66)}, &settings::Complex6chartDefault, "分足複合チャート", "(&3)",
         chartmenu::tchartsubchart, 5},
        {{QARN_COMPOSITE_SIX(71, 72, 73, 74, 75, 76)}, &settings::Complex7chartDefault, "分足複合チャート", "(&4)",
         chartmenu::tchartsubchart, 6},
        {{QARN_COMPOSITE_SIX(81, 82, 83, 84, 85, 86), QARN_COMPOSITE_SIX(91, 92, 93, 94, 95, 96)},
         &settings::Complex8chartDefault, "分足複合チャート", "(&5)", chartmenu::tchartsubchart, 7},
    }};
    return charts;
}

#undef QARN_COMPOSITE_SIX
#undef QARN_COMPOSITE_LINE

}  // namespace

std::string fullwidthnumber(int number)
{
    static const std::array<const char*, 10> digits{"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string text;
    // A negative number throws std::out_of_range, because its minus sign gives an index outside
    // the table.
    for (const char digit : std::to_string(number)) {
        text += digits.at(static_cast<std::size_t>(digit - '0'));
    }
    return text;
}

const compositechart& compositechartof(int chart)
{
    if (chart < 1 || chart > 8) {
        throw std::out_of_range("composite chart " + std::to_string(chart));
    }
    return compositecharts()[static_cast<std::size_t>(chart - 1)];
}

int showncompositechart()
{
    const int subkind = settings::chartsubtype;
    switch (settings::charttype) {
    case 840:
        return 1;
    case 20:
        return subkind == 3 ? 2 : 0;
    case 30:
        return subkind == 3 ? 3 : 0;
    case 35:
        // Minute subkinds sit one below their chart number: 3 gives chart 4, 7 gives chart 8.
        return subkind >= 3 && subkind <= 7 ? subkind + 1 : 0;
    default:
        return 0;
    }
}

std::int16_t compositenext(int chart, int step)
{
    const compositechart& composite = compositechartof(chart);
    const int count = static_cast<int>(composite.lines.size());
    int start = *composite.selected == 0 ? 1 : *composite.selected;
    start += step;
    if (start > count) {
        start = 1;
    }
    *composite.selected = static_cast<std::int16_t>(start);
    std::string& name = chartstate.compositenames.at(static_cast<std::size_t>(chart - 1));
    const auto qualifying = [&](int from) {
        // The lower bound keeps a stored number below 1 from indexing before the first line.
        for (int k = std::max(from, 1); k <= count; ++k) {
            if (composite.lines[static_cast<std::size_t>(k - 1)].qualifies()) {
                return k;
            }
        }
        return 0;
    };
    int found = qualifying(start);
    if (found == 0) {
        found = qualifying(1);
    }
    if (found == 0) {
        name.clear();
        return 1;
    }
    name = *composite.lines[static_cast<std::size_t>(found - 1)].name;
    return static_cast<std::int16_t>(found);
}

void compositelineshow(int chart, int mode)
{
    if (chart < 1 || chart > 8) {
        return;
    }
    const compositechart& composite = compositechartof(chart);
    if (mode != 0) {
        // Every line comes on, whichever were off before; the setting is writable through the
        // const line because only the pointer is const.
        for (const compositeline& line : composite.lines) {
            *line.check = 1;
        }
        return;
    }
    // Here 0 is not read as 1: an unset selection hides nothing.
    const int selected = *composite.selected;
    if (selected >= 1 && selected <= static_cast<int>(composite.lines.size())) {
        *composite.lines[static_cast<std::size_t>(selected - 1)].check = 0;
    }
}

void compositelinesvalidate()
{
    for (int chart = 1; chart <= 8; ++chart) {
        *compositechartof(chart).selected = compositenext(chart, 0);
    }
}

std::string compositemenucaption(int chart, const std::string& current)
{
    const compositechart& composite = compositechartof(chart);
    const int selected = *composite.selected == 0 ? 1 : *composite.selected;
    std::string caption = std::string(composite.defaultword) + fullwidthnumber(selected) + composite.accelerator;
    if (selected >= 1 && selected <= static_cast<int>(composite.lines.size())) {
        const compositeline& line = composite.lines[static_cast<std::size_t>(selected - 1)];
        // A formula is not required here, so a checked, titled line without one still shows its
        // title. Otherwise chart 1 with selection 0 reads "複合チャート１(&U)".
        if (!line.title->empty() && *line.check == 1) {
            caption = common::textbeforeblank(*line.title) + composite.accelerator;
        }
    }
    const common::TextParts parts = common::textsplit(current, "\t");
    if (parts.size() == 2) {
        caption += "\t" + parts[2];
    }
    return caption;
}

}  // namespace qarn::chart
