#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/chart_state.h"
#include "platform/numbers.h"

namespace qarn::chart {

namespace {

double nearest(double value) { return platform::roundHalfEven(value); }

struct labelplace {
    bool upper;
    double left;   // offset from L + 4u in units of CW / 20, or -1 for L, -2 for 0
    double width;  // share of CW, or -1 for L
    double k;
};

// Label0 to Label12 as the caption strips place them.
constexpr std::array<labelplace, 13> labelplaces{{
    {true, -2, -1, 1},     // Label0: the side list's title
    {true, -1, 0.25, 0.5},
    {true, 0, 0.3, 0.8},
    {true, 6, 0.4, 0.8},
    {true, 14, 0.2, 0.6},
    {true, 16, 0.2, 0.6},
    {false, -1, 0.25, 0.5},
    {false, 0, 0.3, 0.8},
    {false, 6, 0.4, 0.8},
    {false, 14, 0.1, 0.6},   // Label9
    {false, 16, 0.2, 0.6},   // Label10
    {false, 10, 0.22, 0.8},  // Label11
    {false, 6, 0.5, 0.8},    // Label12
}};

/// The font rule held at the readable floor.
int readablefont(double a, double b, double k) { return std::max(layoutfont(a, b, k), readablefontsize); }

/// u of a height below the toolbar: nearest(D / 32), at least 1.
int unitof(double D) { return std::max(static_cast<int>(nearest(D / 32)), 1); }

/// Units of the side strip and the margins beside the captions.
int unitsbeside(bool sidelistshown) { return sidelistshown ? 14 : 4; }

/// Units of the side strip, the margins and the scroll bar beside the price table, which is
/// CW less 2u and a tenth of u back.
double unitsbesidetable(bool sidelistshown) { return unitsbeside(sidelistshown) + 1.9; }

/// The unit of the text before the title: its four hold it.
int unitbeforetitle(const captionneeds& needs) { return std::max(static_cast<int>(std::ceil(needs.beforetitle / 4)), 1); }

/// u of a window: that of its height, but no more than leaves the captions, and the price
/// table while it is shown, their width in a window narrow for its height.
int unitofwindow(const chartlayoutinputs& in, double D)
{
    int u = unitof(D);
    if (in.needs.captionwidth > 0) {
        const double room = std::floor((in.width - in.needs.captionwidth) / unitsbeside(in.sidelistshown));
        u = std::clamp(static_cast<int>(room), 1, u);
    }
    if (in.needs.pricetablewidth > 0) {
        const double room = std::floor((in.width - in.needs.pricetablewidth) / unitsbesidetable(in.sidelistshown));
        u = std::clamp(static_cast<int>(room), 1, u);
    }
    return u;
}

/// Rows of the side list, and its first and last selected row, by the list shown.
void sidelistrowsfor(const chartlayoutinputs& in, chartlayout& out)
{
    const int p = in.listposition;
    if (in.listkind == sidelistkind::compare) {
        out.sidelistrows = 2 * in.listcount + 46;
        out.selectionfirstrow = p == 0 ? 0 : 2 * p - 2;
        out.selectionlastrow = p == 0 ? 1 : 2 * p - 1;
        return;
    }
    out.sidelistrows = in.listcount + 45;
    out.selectionfirstrow = p == 0 ? 0 : p - 1;
    out.selectionlastrow = out.selectionfirstrow;
}

}  // namespace

int layoutfont(double a, double b, double k)
{
    const double first = std::max(nearest(a * k), 2.0);
    const double second = std::max(nearest(b * k), 2.0);
    return static_cast<int>(std::min(first, second));
}

double statusbarfontsize(double workspacewidth) { return workspacewidth / 100 / 15; }

chartlayout chartwindowlayout(const chartlayoutinputs& in)
{
    chartlayout out;
    const double s = in.mainchartshare;
    const double c = in.captionshare;
    const double W = in.width;
    const double H = in.height;
    const double A = std::max(0.0, s - c);
    const double B = std::max(0.0, 1 - s);
    const double C = std::max(0.0, 1 - s - c);

    out.upperblockvisible = in.mainchartshare != 0.0F;
    out.lowerblockvisible = in.mainchartshare != 1.0F;
    out.pricetablerows = in.mainchartshare == 0.0F ? 28 : 10;
    out.toolbarvisible = in.toolbarshown;
    out.toolbarheight = in.toolbarshown ? static_cast<int>(nearest(in.toolbarheight)) : 0;
    const double T = out.toolbarheight;
    const double D = H - T;
    if (D <= 0 || in.minimised) {
        return out;
    }
    out.complete = true;

    const int u = unitofwindow(in, D);
    const int L = in.sidelistshown ? 10 * u : 0;
    // CW is held wide: a 16-bit value overflows on wide screens.
    const double CW = nearest(W - L - 4.0 * u);
    out.layoutunit = u;
    out.sidewidth = L;
    out.captionwidth = CW;
    out.statusbarfontsize = statusbarfontsize(in.workspacewidth > 0 ? in.workspacewidth : W);

    // The side list's title takes the height of its line where its share of the strip is less.
    const double sidetitle = std::max(c * D / 2, in.needs.lineheight);
    for (std::size_t i = 0; i < labelplaces.size(); ++i) {
        const labelplace& place = labelplaces[i];
        placement& label = out.labels[i];
        label.top = place.upper ? T : H - D * B;
        label.height = i == 0 ? sidetitle : c * D;
        label.left = place.left == -2 ? 0 : place.left == -1 ? L : L + 4.0 * u + place.left * CW / 20;
        label.width = place.width == -1 ? L : place.width * CW;
        label.fontsize = readablefont(label.height / 21, CW / 28.5 / 21, place.k);
        label.visible = i == 0 ? L != 0 : place.upper ? out.upperblockvisible : out.lowerblockvisible;
    }

    const int panefont = readablefont(u / 21.0, CW / 56 / 21, 1);
    const double bandwidth = (W - L - 4.0 * u) / 5;
    out.picture1 = {double(L), T + c * D, W - L, D * A, panefont, out.upperblockvisible};
    out.picture1scalewidth = W - L;
    // A share that leaves a band panel less than a unit high gives it no height.
    out.picture3 = {L + 3.6 * u, T + c * D, bandwidth, A != 0 ? std::max(D * A - u, 0.0) : 0, panefont, true};
    out.picture3scalewidth = bandwidth;
    out.picture2 = {double(L), H - D * C, W - L, D * C, panefont, out.lowerblockvisible};
    out.picture4 = {L + 3.6 * u, H - D * C, bandwidth, C != 0 ? std::max(D * C - u, 0.0) : 0, panefont, true};

    const double h0 = D * C - std::max(double(u), nearest(CW / 56));
    const double header = h0 >= 0 ? nearest(h0 / out.pricetablerows) : 0;
    out.pricetableheaderheight = header;
    out.pricetable = {L + 4.0 * u, H - D * C, W - L - 4.0 * u - 2.0 * u + u / 10.0,
                      out.pricetablerows * header + header / 5, panefont, false};
    out.pricescroll = {W - 2.0 * u + u / 5.0, H - D * C, double(u), out.pricetable.height, 0, false};

    out.sidelistvisible = L != 0;
    if (L == 0) {
        return out;
    }
    const double listtop = T + sidetitle;
    const double listheight = D - sidetitle;
    out.sidelist = {0, listtop, 6.0 * L / 7, listheight, readablefont(u / 21.0, CW / 56 / 21, 0.85), true};
    out.sidescroll = {6.0 * L / 7, listtop, L / 7.0, listheight, 0, true};
    out.sidelistcolumns = {static_cast<int>(nearest(2.0 * L / 7)), static_cast<int>(nearest(4.0 * L / 7)), 0};
    out.sidelistrowheight = nearest(listheight / std::max(in.sidelistrowsshown, 1));
    sidelistrowsfor(in, out);
    return out;
}

double chartsmallestheight(const captionneeds& needs, double toolbarheight)
{
    // A height of exactly u x 32 below the toolbar gives the unit u.
    return toolbarheight + unitbeforetitle(needs) * 32.0;
}

double chartsmallestwidth(const captionneeds& needs, bool sidelistshown)
{
    const int u = unitbeforetitle(needs);
    const double table = needs.pricetablewidth > 0 ? needs.pricetablewidth + unitsbesidetable(sidelistshown) * u : 0;
    return std::max(needs.captionwidth + unitsbeside(sidelistshown) * u, table);
}

void statusbarlayout(const chartlayout& layout, statusbarrecord& bar)
{
    bar.fontsize = layout.statusbarfontsize;
    bar.panels[1].text = bar.panels[2].text = std::string(15, ' ');
    const char* names[] = {"日付", "始値", "高値", "安値", "終値", "前日比", "出来高"};
    for (int panel = 3; panel <= 9; ++panel) {
        bar.panels[static_cast<std::size_t>(panel)].text = std::string(names[panel - 3]) + std::string(11, ' ');
    }
}

}  // namespace qarn::chart
