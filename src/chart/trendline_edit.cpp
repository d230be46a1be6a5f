/*
 * Keeps the in-memory trend-line tables, their counts and their saved records in step. An edit
 * changes the table through references from tableof, copies it to the other daily table when both
 * charts show one stock, and then writes the record. The tables and counts live in the store, so
 * the charts and these functions work on the same data.
 */
#include "chart/trendline_edit.h"

#include "chart/chart_window.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "store/trendline_files.h"

namespace qarn::chart {

namespace {

// Holds references, not copies: raising count or assigning lines changes the store's own table.
struct tableref {
    store::TrendLineTable& lines;
    int& count;
};

tableref tableof(trendlinetable table)
{
    switch (table) {
    case trendlinetable::second: return {store::secondtrendlines, store::secondtrendlinecount};
    case trendlinetable::minute: return {store::minutetrendlines, store::minutetrendlinecount};
    case trendlinetable::daily: break;
    }
    return {store::dailytrendlines, store::dailytrendlinecount};
}

/// While the chart stock is also the second stock both daily tables show its one record
/// of qarn.lin: the other table takes the edited one's rows and count.
void mirror(trendlinetable table)
{
    // Minute lines have no counterpart to copy to, and with two different stocks the daily tables
    // are independent.
    if (table == trendlinetable::minute || store::currentstockindex != store::secondstockindex) {
        return;
    }
    const tableref from = tableof(table);
    const tableref to = tableof(table == trendlinetable::daily ? trendlinetable::second : trendlinetable::daily);
    to.lines = from.lines;
    to.count = from.count;
}

}  // namespace

void trendlinetablesave(trendlinetable table)
{
    try {
        switch (table) {
        case trendlinetable::daily:
            store::trendlinesave(store::masterrowslot(store::currentstockindex));
            break;
        case trendlinetable::second:
            store::trendlinesave2(store::masterrowslot(store::secondstockindex));
            break;
        case trendlinetable::minute:
            store::timetrendlinesave(store::masterrowslot(store::currentstockindex));
            break;
        }
    } catch (const platform::FileError& error) {
        // A FileError ends here as a message, so callers carry on with the edited table in memory;
        // other exceptions pass through.
        platform::notifier().message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Error);
    }
}

bool trendlineadd(trendlinetable table, const store::trendline& line)
{
    const tableref lines = tableof(table);
    if (lines.count >= trendlinelimit) {
        platform::notifier().message(platform::programtitle,
                                     "トレンドラインは１銘柄につき１０本までです。\n"
                                     "Ctrl+Alt+右クリックで最も新しい線を消すか、"
                                     "トレンドラインの「削除」で消してから引いてください。",
                                     platform::MessageIcon::Warning);
        return false;
    }
    // The count is raised first because the newest line sits at the index equal to the count: with
    // 3 lines kept, the new one goes to index 4.
    ++lines.count;
    if (lines.lines.size() < static_cast<std::size_t>(lines.count)) {
        lines.lines.resize(static_cast<std::size_t>(lines.count));
    }
    lines.lines[lines.count] = line;
    mirror(table);
    trendlinetablesave(table);
    // The setting is changed before the menu refresh, so that the refresh finds it already on.
    settings::ShowTrendline = -1;
    chartwindow().menuchecksupdate();
    return true;
}

bool trendlinedropnewest(trendlinetable table)
{
    const tableref lines = tableof(table);
    if (lines.count <= 0) {
        return false;
    }
    // Only the count shrinks. Going from 4 to 3 leaves the row at index 4 in place, outside the
    // count, until the next added line overwrites it.
    --lines.count;
    mirror(table);
    trendlinetablesave(table);
    return true;
}

}  // namespace qarn::chart
