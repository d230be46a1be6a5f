#include "analysis/market/market_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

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

// The font at a multiple of the picture's size while it lives; the size comes back after.
class ScaledFont {
public:
    ScaledFont(Canvas& canvas, double factor) : canvas_(canvas), saved_(canvas.fontSize())
    {
        canvas.setFontSize(saved_ * factor);
    }
    ~ScaledFont() { canvas_.setFontSize(saved_); }
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;

private:
    Canvas& canvas_;
    double saved_;
};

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

// The two count labels of a pie, the advancing one above the declining one.
void countlabels(Canvas& canvas, double cx, double risey, double fally, int advancing,
                 int declining)
{
    centre(canvas, cx, risey, "値上がり数：" + std::to_string(advancing),
           colour(settings::chartup_color));
    centre(canvas, cx, fally, "値下がり数：" + std::to_string(declining),
           colour(settings::chartdown_color));
}

void drawsectionpies(Canvas& canvas, double u, double windowwidth, double windowheight)
{
    const auto& tables = store::analysisstate;
    const double radius = nearest((windowwidth - 4 * u) / 8);
    const double cy = half(nearest(windowheight));
    for (int s = 1; s <= kSections; ++s) {
        const double cx = (3 * s - 2) * radius;
        drawpie(canvas, cx, cy, radius, tables.sectionrise[s], tables.sectionfall[s]);
        const ScaledFont twice(canvas, 2);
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

void drawpiegrid(Canvas& canvas, const piegrid& grid, double u, double windowwidth,
                 double windowheight)
{
    const double radius = nearest((windowwidth - 4 * u) / grid.radiusdivisor);
    const double rowunit = nearest((windowheight - u) / grid.rowdivisor);
    for (int r = 1; r <= grid.rows; ++r) {
        const double cy = (4 * (grid.rows - r) + 2) * rowunit;
        for (int c = 1; c <= grid.columns; ++c) {
            const int category = grid.columns * (r - 1) + c;
            if (category > grid.categories) {
                continue;
            }
            const double cx = (3 * c - 2) * radius;
            const int a = grid.advancing[category];
            const int d = grid.declining[category];
            drawpie(canvas, cx, cy, radius, a, d);
            centre(canvas, cx, cy + 1.75 * radius, grid.label(category),
                   colour(settings::chartchar_color));
            const ScaledFont twothirds(canvas, 2.0 / 3);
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
    bool volumefraction;  // the volume label keeps its decimals
};

barrow barrowof(std::int16_t view, int i, double pitch)
{
    const Color down = colour(settings::chartdown_color);
    switch (view) {
    case volumebysection: return {(4 - i) * pitch, picking::marketword(i), sectioncolour(i), 1, false};
    case volumebyindustry: return {(34 - i) * pitch, industrybarlabel(i), down, 2.0 / 3, false};
    default: return {i * pitch, kBandBarLabels[i], down, 2.0 / 3, i >= 10};
    }
}

barrows barrowsof(std::int16_t view)
{
    const auto& tables = store::analysisstate;
    switch (view) {
    case volumebysection: return {kSections, 4, tables.sectionvolume, tables.sectionvalue};
    case volumebyindustry: return {kIndustries, 33, tables.industryvolume, tables.industryvalue};
    default: return {kBands, 21, tables.bandvolume, tables.bandvalue};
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

void drawbars(Canvas& canvas, std::int16_t view, double u)
{
    const double full = nearest((canvas.width() - 8 * u) / 2);
    const double axes = nearest(canvas.height() - 4 * u);
    const double turnoverleft = full + 4 * u;
    const Color line = colour(settings::chartline_color);
    const Color up = colour(settings::chartup_color);
    const Color down = colour(settings::chartdown_color);
    canvas.line(0, 0, full, 0, line);
    canvas.line(0, axes, 0, 0, line);
    canvas.line(turnoverleft, 0, 2 * full + 4 * u, 0, line);
    canvas.line(turnoverleft, axes, turnoverleft, 0, line);
    {
        const ScaledFont twice(canvas, 2);
        const std::string volumeheading = "売買高（千株）";
        const std::string turnoverheading = "売買代金（百万円）";
        write(canvas, half(full) - half(nearest(canvas.textWidth(volumeheading))), axes + 3 * u,
              volumeheading, down);
        write(canvas, 4 * u + full + half(full) - half(nearest(canvas.textWidth(turnoverheading))),
              axes + 3 * u, turnoverheading, up);
    }
    const barrows rows = barrowsof(view);
    const double mostvolume = static_cast<double>(largest(rows.volume, rows.rows));
    const double mostturnover = static_cast<double>(largest(rows.turnover, rows.rows));
    const double pitch = nearest(axes / rows.pitchdivisor);
    const double barheight = view == volumebysection ? nearest(axes / 20) : nearest(2 * pitch / 3);
    for (int i = 1; i <= rows.rows; ++i) {
        const barrow row = barrowof(view, i, pitch);
        const Money volume = rows.volume[i];
        const Money turnover = rows.turnover[i];
        const double volumeend = full * static_cast<double>(volume) / mostvolume;
        canvas.filledBox(0, row.y, volumeend, row.y - barheight, down);
        write(canvas, volumeend, row.y,
              signedtext(row.volumefraction ? platform::formatNumber(platform::moneyToDouble(volume))
                                            : std::to_string(volume / platform::moneyScale)),
              down);
        const double turnoverend = turnoverleft + full * static_cast<double>(turnover) / mostturnover;
        canvas.filledBox(turnoverleft, row.y, turnoverend, row.y - barheight, up);
        write(canvas, turnoverend, row.y,
              signedtext(std::to_string(turnover / (1000 * platform::moneyScale))), up);
        const ScaledFont namesize(canvas, row.namescale);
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

std::optional<marketgraphpicturesize> marketgraphlayout(Canvas& picture, double mainwidth,
                                                        double mainheight, bool minimised)
{
    picture.setBackColor(colour(settings::chartbase_color));
    if (minimised) {
        return std::nullopt;
    }
    const double unit = std::max(nearest(mainheight / 36.5), 1.0);
    const double width = nearest(mainwidth - 4 * unit);
    marketgraphunit = static_cast<std::int16_t>(std::min(unit, 32767.0));
    picture.setFontSize(common::minimumlong(
        common::maximumlong(static_cast<std::int32_t>(nearest(unit / 21)), 2),
        common::maximumlong(static_cast<std::int32_t>(nearest(width / 56 / 21)), 2)));
    return marketgraphpicturesize{mainwidth, mainheight};
}

std::optional<std::string> marketanalysisgraph(Canvas& picture, std::int16_t view,
                                               double windowwidth, double windowheight)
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
    case risefallbysection: drawsectionpies(picture, u, windowwidth, windowheight); break;
    case risefallbyindustry:
        drawpiegrid(picture,
                    {26, 16, 4, 9, kIndustries, tables.industryrise, tables.industryfall, industrylabel},
                    u, windowwidth, windowheight);
        break;
    case risefallbyband:
        drawpiegrid(picture, {20, 12, 3, 7, kBands, tables.bandrise, tables.bandfall, bandpielabel},
                    u, windowwidth, windowheight);
        break;
    default: drawbars(picture, view, u); break;
    }
    return caption;
}

}  // namespace qarn::analysis
