#include "chart/readouts/pointfigure_readout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/chart_frame.h"
#include "chart/status_readout.h"
#include "common/chart_mapping.h"
#include "indicators/indicator_tables.h"
#include "indicators/pointfigure.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

/// The upper pane's bar of a date: the slot of its x in the daily chart, the first slot
/// when the date is not shown.
int upperslotof(const readoutcolumns& columns, platform::DateTime date)
{
    const auto barwidth = static_cast<float>(columns.width / columns.count);
    const int width = static_cast<int>(platform::roundHalfEven(columns.width));
    const float position = common::datetochartx(date, 0, width, -999);
    const double slot = std::floor(position / barwidth) + 1;
    return static_cast<int>(std::clamp(slot, 1.0, static_cast<double>(columns.count)));
}

/// The column under x of the columns the chart draws, each as wide as the pane's width
/// shared out and rounded. Nothing when the chart is switched off, builds no column or
/// its columns round to no width.
std::optional<readoutplace> pointfigureplace(const readoutcolumns& columns, float x)
{
    if (settings::pointandfigure_check != 1) {
        return std::nullopt;
    }
    platform::Table<indicators::pointfigurebox> boxes;
    platform::Table<indicators::pointfigurecolumn> built;
    indicators::pointfiguredaily(columns.count, settings::pointandfigure_teiritu,
                                 settings::pointandfigure_reversecount, columns.lastrow - columns.series.newest, boxes,
                                 built, -999);
    const int count = indicators::pointfigurecolumncount;
    const double width = count > 0 ? platform::roundHalfEven(columns.width / count) : 0;
    if (width == 0) {
        return std::nullopt;
    }
    const double under = std::floor(x / width) + 1;
    const int column = static_cast<int>(std::clamp(under, 1.0, static_cast<double>(count)));
    if (!built.contains(column)) {
        return std::nullopt;  // the builder counts a first column before it lays a box
    }
    const indicators::pointfigurecolumn& grown = built[column];
    // The column's date is a shown bar's, since the build covers the shown bars.
    const int slot = upperslotof(columns, grown.date);
    const int row = columns.rowof(slot);
    const store::dailybar* bar = readoutrowdata(columns.series, row);
    if (bar == nullptr || bar->date != grown.date) {
        return std::nullopt;
    }
    return readoutplace{column, row, (column - 1) * width + width / 2, slot, grown.boxes};
}

/// The column's date, the box settings, its boxes and its close as the build rounded it;
/// panels 8 and 9 hidden at every event.
void pointfigurewrite(const readoutbar& b)
{
    readoutdatepanels(b.bar);
    readoutpanel(4, "値幅率 ", std::to_string(settings::pointandfigure_teiritu));
    readoutpanel(5, "値幅値 ", readoutmoneytext(moneyof(indicators::pointfigureboxsize)));
    readoutpanel(6, "ポイント数 ", std::to_string(b.place.count));
    readoutpanel(7, "終値 ", platform::formatNumber(platform::roundHalfEven(b.bar.close)));
    readoutpanelsshow(8, 9, false);
}

}  // namespace

const readoutkind& pointfigurereadout()
{
    static const readoutkind kind = [] {
        readoutkind made;
        made.write = pointfigurewrite;
        made.place = pointfigureplace;
        made.upperline = true;
        return made;
    }();
    return kind;
}

}  // namespace qarn::chart
