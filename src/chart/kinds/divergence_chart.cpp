/*
 * Describes two lower-pane charts, kinds 60 and 120, as data and leaves their drawing and printing
 * to the shared oscillator renderer. A kind joins a frame style, two lines and a scale function.
 * Both kinds take their lines from the same kairi1 and kairi2 settings and differ in the
 * indicator, the places of the latest values and the scale. The kinds are built once and kept,
 * while their lines read the settings through functions, at the time these are called.
 */
#include "chart/kinds/divergence_chart.h"

#include <algorithm>
#include <cmath>

#include "chart/kinds/oscillator_chart.h"
#include "indicators/averages.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

/// The market index itself, whose relative divergence is no line at all.
constexpr std::int32_t marketindexcode = 1001;

lowerframestyle divergencestyle()
{
    lowerframestyle style;
    style.topmargin = 0;
    style.printtopmargin = 0;
    style.gridreachestop = false;
    style.printgridreachestop = false;
    style.endlabels = scalelabelform::floored;
    return style;
}

bool bothlinesoff() { return settings::kairi1_check == 0 && settings::kairi2_check == 0; }

/// The values' range: 10 to -10 with both lines off or no value shown, 0 to 100 when
/// every value is 0, and a flat range widened by a tenth of its value each way.
lowerscale divergencescale(float top, float bottom, bool)
{
    if (bothlinesoff() || top < bottom) {
        return {10, -10};
    }
    // Tested ahead of the flat case, which would widen 0 by a tenth of 0 and leave a scale without
    // height.
    if (top == 0 && bottom == 0) {
        return {100, 0};
    }
    if (top == bottom) {
        // The magnitude keeps the top above the bottom for negative values too: 5 gives 5.5 and
        // 4.5, -5 gives -4.5 and -5.5.
        const float widening = std::abs(top) / 10;
        return {top + widening, bottom - widening};
    }
    return {top, bottom};
}

/// The indices whose relative divergence stays within a fixed ±10 on screen.
bool fixedscaleindex(std::int32_t code)
{
    // 1001 is listed as well, so the market index gets the fixed scale on screen although
    // indexlinesdrawn is false for it there.
    static constexpr std::int32_t codes[] = {1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009,
                                             1051, 1052, 1053, 1054, 1061, 1062, 1073};
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

lowerscale indexdivergencescale(float top, float bottom, bool print)
{
    // On screen code 1004 keeps 10 to -10 even when its values reach 12; in print the same values
    // go on to divergencescale, which fits the scale to them.
    if (!print && !bothlinesoff() && fixedscaleindex(store::currentstockcode)) {
        return {10, -10};
    }
    return divergencescale(top, bottom, print);
}

bool indexlinesdrawn(bool print) { return print || store::currentstockcode != marketindexcode; }

using divergenceof = float (*)(int n, int offset, int dflt);

std::array<oscillatorline, 2> divergencelines(divergenceof divergence, platform::Money latestvaluesrecord::*first,
                                             platform::Money latestvaluesrecord::*second)
{
    using namespace settings;
    // Settings sit behind functions, so a kind built once still follows a changed period, colour
    // or check. The indicator is captured by value because the parameter ends with this call. -999
    // is handed over as the indicator's default.
    return {{{"乖離", [] { return kairi1_check == 1; }, [] { return int{kairi1_number}; }, [] { return kairi1_color; },
              [divergence](int offset) { return divergence(kairi1_number, offset, -999); }, first},
             {"乖離", [] { return kairi2_check == 1; }, [] { return int{kairi2_number}; }, [] { return kairi2_color; },
              [divergence](int offset) { return divergence(kairi2_number, offset, -999); }, second}}};
}

const oscillatorkind& madivergencekind()
{
    // Built at the first call and shared by drawing and printing from then on, so a setting or the
    // current stock must not be evaluated in this list, or its first value would stick.
    static const oscillatorkind kind{60,
                                     "【移動平均乖離チャート】",
                                     divergencestyle(),
                                     {},
                                     divergencelines(indicators::madivergencedaily, &latestvaluesrecord::kairi1latest,
                                                     &latestvaluesrecord::kairi2latest),
                                     divergencescale};
    return kind;
}

const oscillatorkind& indexdivergencekind()
{
    // The closing member, indexlinesdrawn, is left out of kind 60's list and so takes its default
    // there.
    static const oscillatorkind kind{120,
                                     "【日経平均乖離チャート】",
                                     divergencestyle(),
                                     {},
                                     divergencelines(indicators::madivergencerelative,
                                                     &latestvaluesrecord::indexdivergence1latest,
                                                     &latestvaluesrecord::indexdivergence2latest),
                                     indexdivergencescale,
                                     indexlinesdrawn};
    return kind;
}

}  // namespace

void madivergencechartdraw(platform::Canvas& pane, int& displayendindex)
{
    oscillatorchartdraw(pane, madivergencekind(), displayendindex);
}

void madivergencechartprint(platform::Canvas& page, int& displayendindex)
{
    oscillatorchartprint(page, madivergencekind(), displayendindex);
}

void indexdivergencechartdraw(platform::Canvas& pane, int& displayendindex)
{
    oscillatorchartdraw(pane, indexdivergencekind(), displayendindex);
}

void indexdivergencechartprint(platform::Canvas& page, int& displayendindex)
{
    oscillatorchartprint(page, indexdivergencekind(), displayendindex);
}

}  // namespace qarn::chart
