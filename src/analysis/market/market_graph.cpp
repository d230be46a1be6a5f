#include "analysis/market/market_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/analysis_tables.h"
#include "chart/chart_frame.h"
#include "common/number_helpers.h"
#include "picking/stock_list_contents.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

using platform::Canvas;
using platform::Color;
using platform::Money;

// The circle constants the pies are split with, as single-precision floats.
constexpr double kPi = 3.141592653;
constexpr double kTwoPi = 6.283185306;
const float kTwelveOClock = static_cast<float>(kPi / 2);

constexpr int kSections = 3;
constexpr int kIndustries = 33;
constexpr int kBands = 21;

// Pie labels of the price bands, full-width.
constexpr std::array<const char*, kBands + 1> kBandPieLabels = {
    "",
    "１００円未満", "２００円未満", "５００円未満", "１０００円未満", "１５００円未満",
    "２０００円未満", "３０００円未満", "５０００円未満", "１万円未満", "３万円未満",
    "５万円未満", "１０万円未満", "２０万円未満", "５０万円未満", "１００万円未満",
    "１５０万円未満", "２００万円未満", "３００万円未満", "５００万円未満", "１０００万円未満",
    "１０００万円以上"};

// Bar labels of the price bands: half-width, right-aligned to 12 bytes of code page 932.
constexpr std::array<const char*, kBands + 1> kBandBarLabels = {
    "",
    "   100円未満", "   200円未満", "   500円未満", "  1000円未満", "  1500円未満",
    "  2000円未満", "  3000円未満", "  5000円未満", "   1万円未満", "   3万円未満",
    "   5万円未満", "  10万円未満", "  20万円未満", "  50万円未満", " 100万円未満",
    " 150万円未満", " 200万円未満", " 300万円未満", " 500万円未満", "1000万円未満",
    "1000万円以上"};

// Headings of the six views, after the date and the period in the caption.
const char* heading(std::int16_t view)
{
    switch (view) {
    case risefallbysection: return "市場分析（騰落銘柄数：上場区分）";
    case risefallbyindustry: return "市場分析（騰落銘柄数：業種）";
    case risefallbyband: return "市場分析（騰落銘柄数：価格帯）";
    case volumebysection: return "市場分析（売買高・売買代金：上場区分）";
    case volumebyindustry: return "市場分析（売買高・売買代金：業種）";
    case volumebyband: return "市場分析（売買高・売買代金：価格帯）";
    default: return nullptr;
    }
}

double nearest(double value) { return platform::roundHalfEven(value); }

// A whole number halved, toward zero.
double half(double whole) { return std::trunc(whole / 2); }

Color colour(std::int32_t setting) { return chart::colourof(setting); }

Color sectioncolour(int section)
{
    switch (section) {
    case 1: return colour(settings::mnutousyou1_color);
    case 2: return colour(settings::mnutousyou2_color);
    default: return colour(settings::mnutentou_color);
    }
}

std::string industrylabel(int industry) { return picking::industryword(industry * 10); }

// The bar views shorten one industry name that the pies give in full.
std::string industrybarlabel(int industry)
{
    return industry == 11 ? "ガラス･土石" : industrylabel(industry);
}

// A number as a label: a blank in the place of the sign of a number that has none.
std::string signedtext(std::string digits)
{
    return digits.starts_with('-') ? digits : " " + digits;
}

// The font at a given size while it lives; the picture's size comes back after.
class SizedFont {
public:
    SizedFont(Canvas& canvas, double points) : canvas_(canvas), saved_(canvas.fontSize())
    {
        canvas.setFontSize(points);
    }
    ~SizedFont() { canvas_.setFontSize(saved_); }
    SizedFont(const SizedFont&) = delete;
    SizedFont& operator=(const SizedFont&) = delete;

private:
    Canvas& canvas_;
    double saved_;
};

// The room kept between two texts, and between a text and what stands beside it, in units u.
constexpr double kTextGap = 0.25;

// The smallest text size, in points, that still reads on screen. A small window's font falls
// below it by the picture's own rule; its texts are drawn at this size instead, and the
// window keeps a smallest size (marketgraphsmallestwidth and height) at which they fit so.
constexpr double kSmallestText = 7;

// The size of a text drawn at a multiple of the picture's font size: never below what reads.
double readablesize(double fontsize, double factor) { return std::max(kSmallestText, fontsize * factor); }

// The edges of the picture in its own coordinates (y grows upwards).
struct pictureedges {
    double left;
    double right;
    double top;
    double bottom;
};

pictureedges edgesof(const Canvas& canvas)
{
    return {canvas.scaleLeft(), canvas.scaleLeft() + canvas.scaleWidth(), canvas.scaleTop(),
            canvas.scaleTop() + canvas.scaleHeight()};
}

// The height of one line of text in the current font, as a length (y grows upwards).
double lineheight(const Canvas& canvas) { return std::abs(canvas.textHeight()); }

double widthat(Canvas& canvas, double points, std::string_view text)
{
    const SizedFont sized(canvas, points);
    return canvas.textWidth(text);
}

// A line of texts, each centred on its own x, left to right.
struct centredtext {
    double x;
    std::string text;
};

// The size, at most `points`, at which a drawing fits: share(size) is the share of that size
// it may keep (1 or more where it fits). A text's width follows its size only nearly (the
// font's hinting rounds it), so the share is measured again at the size it gives.
template <class Share>
double fittedsize(double points, Share share)
{
    double size = points;
    for (int pass = 0; pass < 4; ++pass) {
        const double kept = share(size);
        if (kept >= 1) {
            break;
        }
        size *= std::max(kept, 0.0) * 0.999;
    }
    return size;
}

// The share of a room that a length needing it may keep; all of it where it needs nothing.
double shareof(double room, double needed) { return needed > 0 ? std::max(room, 0.0) / needed : 1; }

// The size, at most `points`, at which a line of texts centred each on its own x stands
// within the edges with a gap between neighbours.
double widthfit(Canvas& canvas, double points, const std::vector<centredtext>& texts, const pictureedges& edges,
                double gap)
{
    return fittedsize(points, [&](double size) {
        std::vector<double> halves;
        for (const centredtext& each : texts) {
            halves.push_back(widthat(canvas, size, each.text) / 2);
        }
        double share = 1;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            share = std::min({share, shareof(texts[i].x - edges.left, halves[i]),
                              shareof(edges.right - texts[i].x, halves[i])});
            if (i + 1 < texts.size()) {
                share = std::min(share, shareof(texts[i + 1].x - texts[i].x - gap, halves[i] + halves[i + 1]));
            }
        }
        return share;
    });
}

// Writes a text with its top-left corner at (x, y).
void write(Canvas& canvas, double x, double y, std::string_view text, Color colour)
{
    canvas.setForeColor(colour);
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(text);
}

// Writes a text centred on x, its top at y.
void centre(Canvas& canvas, double x, double y, std::string_view text, Color colour)
{
    write(canvas, x - half(nearest(canvas.textWidth(text))), y, text, colour);
}

// The pie of one category: the advancing share clockwise from twelve o'clock, the
// declining share counter-clockwise from it; nothing without counts.
void drawpie(Canvas& canvas, double cx, double cy, double radius, int advancing, int declining)
{
    if (advancing + declining < 1) {
        return;
    }
    float split = static_cast<float>(kPi / 2 + kTwoPi * declining / (advancing + declining));
    if (split > static_cast<float>(kTwoPi)) {
        split = static_cast<float>(split - kTwoPi);
    }
    // A declining share of the whole lands on twelve o'clock: single-precision reduction
    // would leave a sliver where the full disc belongs.
    if (advancing == 0) {
        split = kTwelveOClock;
    }
    if (advancing > 0) {
        canvas.pie(cx, cy, radius, split, kTwelveOClock, colour(settings::chartup_color));
    }
    if (declining > 0) {
        canvas.pie(cx, cy, radius, kTwelveOClock, split, colour(settings::chartdown_color));
    }
}

std::string risetext(int advancing) { return "値上がり数：" + std::to_string(advancing); }
std::string falltext(int declining) { return "値下がり数：" + std::to_string(declining); }

// The two count labels of a pie, the advancing one above the declining one; the declining
// one goes lower where its own place would overlap the advancing one.
void countlabels(Canvas& canvas, double cx, double risey, double fally, int advancing,
                 int declining)
{
    centre(canvas, cx, risey, risetext(advancing), colour(settings::chartup_color));
    centre(canvas, cx, std::min(fally, risey - lineheight(canvas)), falltext(declining),
           colour(settings::chartdown_color));
}

// How far below the advancing count's top the declining count's bottom lies, for counts
// whose tops stand apart by the given distance.
double countsdepth(const Canvas& canvas, double apart)
{
    const double line = lineheight(canvas);
    return std::max(apart, line) + line;
}

// The pies' radius: the one the width gives (which also spaces the columns), smaller where
// the labels of a pie would not fit the height; never below 0.
double fittedradius(double bywidth, std::initializer_list<double> heightlimits)
{
    double radius = bywidth;
    for (const double limit : heightlimits) {
        radius = std::min(radius, std::floor(limit));
    }
    return std::max(radius, 0.0);
}

// The size of one kind of label of a row of pies: at the factor of the picture's font, as
// small as its widest neighbours need to stand apart and within the picture.
double piesize(Canvas& canvas, double factor, const std::vector<centredtext>& texts, const pictureedges& edges,
               double u)
{
    return widthfit(canvas, readablesize(canvas.fontSize(), factor), texts, edges, kTextGap * u);
}

void drawsectionpies(Canvas& canvas, double u)
{
    const auto& tables = store::analysisstate;
    const pictureedges edges = edgesof(canvas);
    const double pitch = nearest((canvas.width() - 4 * u) / 8);
    const double cy = half(nearest(canvas.height()));
    std::vector<centredtext> names;
    std::vector<centredtext> rises;
    std::vector<centredtext> falls;
    for (int s = 1; s <= kSections; ++s) {
        const double cx = (3 * s - 2) * pitch;
        names.push_back({cx, picking::marketword(s)});
        rises.push_back({cx, risetext(tables.sectionrise[s])});
        falls.push_back({cx, falltext(tables.sectionfall[s])});
    }
    // The labels at twice the font size, all of one size.
    const double size = std::min({piesize(canvas, 2, names, edges, u), piesize(canvas, 2, rises, edges, u),
                                  piesize(canvas, 2, falls, edges, u)});
    const SizedFont labels(canvas, size);
    // The name's top stands 2R above the centre, the advancing count's top 2R - u below it.
    const double depth = countsdepth(canvas, 2 * u);
    const double radius = fittedradius(pitch, {(edges.top - cy) / 2, (cy + u - depth - edges.bottom) / 2});
    for (int s = 1; s <= kSections; ++s) {
        const double cx = (3 * s - 2) * pitch;
        drawpie(canvas, cx, cy, radius, tables.sectionrise[s], tables.sectionfall[s]);
        centre(canvas, cx, cy + 2 * radius, picking::marketword(s), sectioncolour(s));
        countlabels(canvas, cx, cy - 2 * radius + u, cy - 2 * radius - u, tables.sectionrise[s],
                    tables.sectionfall[s]);
    }
}

// The grid of pies by industry or by price band: rows from the top, four row units apart.
struct piegrid {
    double radiusdivisor;
    double rowdivisor;  // row units in the window's height
    int rows;
    int columns;
    int categories;
    std::span<const std::int16_t> advancing;
    std::span<const std::int16_t> declining;
    std::string (*label)(int category);
};

// The sizes of a grid's names and counts: the smallest each kind needs in any row.
struct gridsizes {
    double names;
    double counts;
};

gridsizes gridsizesof(Canvas& canvas, const piegrid& grid, const pictureedges& edges, double pitch, double u)
{
    gridsizes sizes{readablesize(canvas.fontSize(), 1), readablesize(canvas.fontSize(), 2.0 / 3)};
    for (int r = 1; r <= grid.rows; ++r) {
        std::vector<centredtext> names;
        std::vector<centredtext> rises;
        std::vector<centredtext> falls;
        for (int c = 1; c <= grid.columns; ++c) {
            const int category = grid.columns * (r - 1) + c;
            if (category > grid.categories) {
                break;
            }
            const double cx = (3 * c - 2) * pitch;
            names.push_back({cx, grid.label(category)});
            rises.push_back({cx, risetext(grid.advancing[category])});
            falls.push_back({cx, falltext(grid.declining[category])});
        }
        sizes.names = std::min(sizes.names, piesize(canvas, 1, names, edges, u));
        sizes.counts = std::min({sizes.counts, piesize(canvas, 2.0 / 3, rises, edges, u),
                                 piesize(canvas, 2.0 / 3, falls, edges, u)});
    }
    return sizes;
}

void drawpiegrid(Canvas& canvas, const piegrid& grid, double u)
{
    const pictureedges edges = edgesof(canvas);
    const double pitch = nearest((canvas.width() - 4 * u) / grid.radiusdivisor);
    const double rowunit = nearest((canvas.height() - u) / grid.rowdivisor);
    const double toprow = (4 * (grid.rows - 1) + 2) * rowunit;
    const double bottomrow = 2 * rowunit;
    const gridsizes sizes = gridsizesof(canvas, grid, edges, pitch, u);
    double radius = pitch;
    {
        // A pie's name's top stands 1.75R above its centre, the advancing count's top 2R - u
        // below it; the next row's name comes 4 row units lower.
        const SizedFont counts(canvas, sizes.counts);
        const double below = countsdepth(canvas, u) - u;
        radius = fittedradius(pitch, {(4 * rowunit - below - kTextGap * u) / 3.75,
                                      (edges.top - toprow) / 1.75,
                                      (bottomrow - below - edges.bottom) / 2});
    }
    for (int r = 1; r <= grid.rows; ++r) {
        const double cy = (4 * (grid.rows - r) + 2) * rowunit;
        for (int c = 1; c <= grid.columns; ++c) {
            const int category = grid.columns * (r - 1) + c;
            if (category > grid.categories) {
                continue;
            }
            const double cx = (3 * c - 2) * pitch;
            const int a = grid.advancing[category];
            const int d = grid.declining[category];
            drawpie(canvas, cx, cy, radius, a, d);
            {
                const SizedFont names(canvas, sizes.names);
                centre(canvas, cx, cy + 1.75 * radius, grid.label(category), colour(settings::chartchar_color));
            }
            const SizedFont counts(canvas, sizes.counts);
            countlabels(canvas, cx, cy + u - 2 * radius, cy - 2 * radius, a, d);
        }
    }
}

// The bars of volume and turnover: one row per category.
struct barrows {
    int rows;
    double pitchdivisor;  // rows of pitch in the axes' height
    std::span<const Money> volume;
    std::span<const Money> turnover;
};

struct barrow {
    double y;  // the row line: the bars hang below it
    std::string name;
    Color namecolour;
    double namescale;  // of the picture's font size
    std::string volumelabel;
    std::string turnoverlabel;
};

barrows barrowsof(std::int16_t view)
{
    const auto& tables = store::analysisstate;
    switch (view) {
    case volumebysection: return {kSections, 4, tables.sectionvolume, tables.sectionvalue};
    case volumebyindustry: return {kIndustries, 33, tables.industryvolume, tables.industryvalue};
    default: return {kBands, 21, tables.bandvolume, tables.bandvalue};
    }
}

barrow barrowof(std::int16_t view, const barrows& rows, int i, double pitch)
{
    const Money volume = rows.volume[i];
    // The volumes of the bands from 1万円 up keep their decimals.
    const bool fraction = view == volumebyband && i >= 10;
    std::string volumelabel = signedtext(fraction ? platform::formatNumber(platform::moneyToDouble(volume))
                                                  : std::to_string(volume / platform::moneyScale));
    std::string turnoverlabel = signedtext(std::to_string(rows.turnover[i] / (1000 * platform::moneyScale)));
    const Color down = colour(settings::chartdown_color);
    switch (view) {
    case volumebysection:
        return {(4 - i) * pitch, picking::marketword(i), sectioncolour(i), 1, std::move(volumelabel),
                std::move(turnoverlabel)};
    case volumebyindustry:
        return {(34 - i) * pitch, industrybarlabel(i), down, 2.0 / 3, std::move(volumelabel),
                std::move(turnoverlabel)};
    default: return {i * pitch, kBandBarLabels[i], down, 2.0 / 3, std::move(volumelabel), std::move(turnoverlabel)};
    }
}

// The largest sum of rows 1 to count, 1 when none is above 0.
Money largest(std::span<const Money> sums, int count)
{
    Money most = 0;
    for (int i = 1; i <= count; ++i) {
        most = std::max(most, sums[i]);
    }
    return most == 0 ? 1 : most;
}

// The sizes of a row's texts: its name and its two figures.
struct barsizes {
    double names;
    double figures;
};

// The widest text of each margin: the names before the volume panel, the volumes between
// the panels, the turnovers after the turnover panel.
struct barwidths {
    double names = 0;
    double volumes = 0;
    double turnovers = 0;
};

barwidths barwidthsof(Canvas& canvas, const std::vector<barrow>& rows, const barsizes& sizes)
{
    barwidths widest;
    for (const barrow& row : rows) {
        widest.names = std::max(widest.names, widthat(canvas, sizes.names, row.name));
        widest.volumes = std::max(widest.volumes, widthat(canvas, sizes.figures, row.volumelabel));
        widest.turnovers = std::max(widest.turnovers, widthat(canvas, sizes.figures, row.turnoverlabel));
    }
    return widest;
}

// The rows' texts stay within their pitch, so that the rows never overlap, and their
// margins leave the bars at least half the picture's width.
barsizes barsizesof(Canvas& canvas, const std::vector<barrow>& rows, double pitch, double u)
{
    const double font = canvas.fontSize();
    const double line = lineheight(canvas);
    const double withinpitch = pitch > 0 && line > pitch ? font * pitch / line : std::numeric_limits<double>::infinity();
    barsizes sizes{std::min(readablesize(font, rows.front().namescale), withinpitch),
                   std::min(readablesize(font, 1), withinpitch)};
    const double room = (canvas.width() + 4 * u) / 2 - 3 * kTextGap * u;
    const double scale = fittedsize(1, [&](double share) {
        const barwidths widest = barwidthsof(canvas, rows, {sizes.names * share, sizes.figures * share});
        return shareof(room, widest.names + widest.volumes + widest.turnovers);
    });
    return {sizes.names * scale, sizes.figures * scale};
}

// Where the two panels stand along x. The row names stand in the margin before the volume
// panel, the volume labels in the one between the panels and the turnover labels in the one
// after the turnover panel: each margin is 4u, or as wide as its widest text needs.
struct barpanels {
    double volumeleft;
    double full;  // the length of a full bar
    double turnoverleft;
};

barpanels barpanelsof(const Canvas& canvas, const barwidths& widest, double u)
{
    const auto margin = [u](double width) { return std::max(4 * u, width + kTextGap * u); };
    const double before = margin(widest.names);
    const double between = margin(widest.volumes);
    const double full = nearest((canvas.width() + 4 * u - before - between - margin(widest.turnovers)) / 2);
    const double volumeleft = before - 4 * u;
    return {volumeleft, full, volumeleft + full + between};
}

constexpr std::string_view kVolumeHeading = "売買高（千株）";
constexpr std::string_view kTurnoverHeading = "売買代金（百万円）";

// The headings at twice the font size: each within its panel, and between the axes' top and
// the picture's top edge.
double headingsize(Canvas& canvas, double full, double u)
{
    return fittedsize(readablesize(canvas.fontSize(), 2), [&](double size) {
        const SizedFont sized(canvas, size);
        const double widest = std::max(canvas.textWidth(kVolumeHeading), canvas.textWidth(kTurnoverHeading));
        return std::min(shareof(full - kTextGap * u, widest), shareof(3 * u - kTextGap * u, lineheight(canvas)));
    });
}

void drawbars(Canvas& canvas, std::int16_t view, double u)
{
    const barrows rows = barrowsof(view);
    const double axes = nearest(canvas.height() - 4 * u);
    const double pitch = nearest(axes / rows.pitchdivisor);
    std::vector<barrow> each;
    for (int i = 1; i <= rows.rows; ++i) {
        each.push_back(barrowof(view, rows, i, pitch));
    }
    const barsizes sizes = barsizesof(canvas, each, pitch, u);
    const barpanels panels = barpanelsof(canvas, barwidthsof(canvas, each, sizes), u);
    const double full = panels.full;
    const Color axis = colour(settings::chartline_color);
    const Color up = colour(settings::chartup_color);
    const Color down = colour(settings::chartdown_color);
    canvas.line(panels.volumeleft, 0, panels.volumeleft + full, 0, axis);
    canvas.line(panels.volumeleft, axes, panels.volumeleft, 0, axis);
    canvas.line(panels.turnoverleft, 0, panels.turnoverleft + full, 0, axis);
    canvas.line(panels.turnoverleft, axes, panels.turnoverleft, 0, axis);
    {
        const SizedFont headings(canvas, headingsize(canvas, full, u));
        centre(canvas, panels.volumeleft + half(full), axes + 3 * u, kVolumeHeading, down);
        centre(canvas, panels.turnoverleft + half(full), axes + 3 * u, kTurnoverHeading, up);
    }
    const double mostvolume = static_cast<double>(largest(rows.volume, rows.rows));
    const double mostturnover = static_cast<double>(largest(rows.turnover, rows.rows));
    const double barheight = view == volumebysection ? nearest(axes / 20) : nearest(2 * pitch / 3);
    for (int i = 1; i <= rows.rows; ++i) {
        const barrow& row = each[static_cast<std::size_t>(i - 1)];
        const double volumeend = panels.volumeleft + full * static_cast<double>(rows.volume[i]) / mostvolume;
        const double turnoverend =
            panels.turnoverleft + full * static_cast<double>(rows.turnover[i]) / mostturnover;
        canvas.filledBox(panels.volumeleft, row.y, volumeend, row.y - barheight, down);
        {
            const SizedFont figures(canvas, sizes.figures);
            write(canvas, volumeend, row.y, row.volumelabel, down);
        }
        canvas.filledBox(panels.turnoverleft, row.y, turnoverend, row.y - barheight, up);
        {
            const SizedFont figures(canvas, sizes.figures);
            write(canvas, turnoverend, row.y, row.turnoverlabel, up);
        }
        const SizedFont name(canvas, sizes.names);
        write(canvas, -4 * u, row.y, row.name, row.namecolour);
    }
}

std::string bandpielabel(int band) { return kBandPieLabels[band]; }

std::string periodtext(std::uint8_t period)
{
    switch (period) {
    case 0: return "";
    case 1: return "週間";
    default: return "月間";
    }
}

}  // namespace

bool marketgraphlayout(Canvas& picture, double width, double height, bool minimised)
{
    picture.setBackColor(colour(settings::chartbase_color));
    if (minimised) {
        return false;
    }
    const double unit = std::max(nearest(height / 36.5), 1.0);
    const double room = nearest(width - 4 * unit);
    marketgraphunit = static_cast<std::int16_t>(std::min(unit, 32767.0));
    picture.setFontSize(common::minimumlong(
        common::maximumlong(static_cast<std::int32_t>(nearest(unit / 21)), 2),
        common::maximumlong(static_cast<std::int32_t>(nearest(room / 56 / 21)), 2)));
    return true;
}

std::optional<std::string> marketanalysisgraph(Canvas& picture, std::int16_t view)
{
    marketgraphview = view;
    const double u = marketgraphunit;
    if (picture.width() + 4 * u <= 0 || picture.height() + u <= 0) {
        return std::nullopt;  // a picture without extent before the first layout: nothing to draw on
    }
    picture.setScale(-4 * u, picture.height(), picture.width(), -u);
    const char* title = heading(view);
    if (title == nullptr) {
        return std::nullopt;
    }
    const auto& tables = store::analysisstate;
    std::string caption = platform::formatDate(tables.analysisdate) + "の" +
                          periodtext(tables.analysisperiod) + title;
    picture.cls();
    switch (view) {
    case risefallbysection: drawsectionpies(picture, u); break;
    case risefallbyindustry:
        drawpiegrid(picture, {26, 16, 4, 9, kIndustries, tables.industryrise, tables.industryfall, industrylabel}, u);
        break;
    case risefallbyband:
        drawpiegrid(picture, {20, 12, 3, 7, kBands, tables.bandrise, tables.bandfall, bandpielabel}, u);
        break;
    default: drawbars(picture, view, u); break;
    }
    return caption;
}

}  // namespace qarn::analysis
