/*
 * Moves the chart to a neighbouring stock along one of several ways: the stock master or the kana
 * index, the serial or comparison display file, or the personal selection. normalstep finds the
 * row itself and opens its code; the other steps settle the mode and the positions in chartstate
 * and then hand over to the group stepping functions. comparemode remembers which display file is
 * being walked, and serialorcomparenext relies on it.
 */
#include "chart/stock_stepping.h"

#include <functional>

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

const store::stockmasterrecord& masterrow(int row) { return store::stockmaster[row]; }

/// Walks the master from the chart stock to the first row that matches, stopping at the
/// first or last stock; the row only when it matches.
std::optional<int> masterwalk(int direction, const std::function<bool(const store::stockmasterrecord&)>& matches)
{
    int row = store::currentstockindex;
    const int last = store::stockcount;
    // Row 2 is the lowest a walk reaches and stockcount the highest. direction has to be 1 or -1:
    // a longer stride could pass the end tests below.
    if ((direction > 0 && row >= last) || (direction < 0 && row <= 2)) {
        return std::nullopt;
    }
    do {
        row += direction;
    } while (!matches(masterrow(row)) && row > 2 && row < last);
    // The walk also ends at the first or last row, matching or not, so the row is tested once
    // more. From row 3 of 2 to 5 going up, with no match at 4, row 5 is returned only if it
    // matches.
    if (!matches(masterrow(row))) {
        return std::nullopt;
    }
    return row;
}

/// The chart stock's row of the kana index: the first row whose reading begins with the
/// reading that the index gives for its code.
int kanarowofchartstock()
{
    std::string name;
    std::string reading;
    store::indexnameget(masterrow(store::currentstockindex).code, name, reading);
    return store::kanaindexsearch(reading);
}

std::optional<int> kanawalk(int direction, bool samemarket)
{
    if (store::kanaindexcount <= 0) {
        return std::nullopt;
    }
    const int listing = masterrow(store::currentstockindex).listingcode;
    // Starts one row beside the chart stock's, so that row itself is not tried, and checks the
    // bounds of the index before each read.
    for (int row = kanarowofchartstock() + direction; row >= 1 && row <= store::kanaindexcount; row += direction) {
        const int master = store::kanaindex[row].masterindex;
        if (!samemarket) {
            return master;
        }
        // The master row is looked for before it is read, so an index entry pointing outside the
        // master is passed over.
        if (store::stockmaster.contains(master) && masterrow(master).listingcode == listing) {
            return master;
        }
    }
    return std::nullopt;
}

}  // namespace

// Movetypes 0 to 2 have a fixed order and ignore listkind; with 3 the listkind picks it, checked
// to be 0 to 5 before the cast. Any other value gives no order, and normalstep then opens nothing.
std::optional<steporder> normalsteporder(int movetype, int listkind)
{
    switch (movetype) {
    case 0:
        return steporder::A;
    case 1:
        return steporder::B;
    case 2:
        return steporder::C;
    case 3:
        if (listkind >= 0 && listkind <= 5) {
            return static_cast<steporder>(listkind);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<int> normalstepneighbour(int direction, steporder order)
{
    if (!store::stockmaster.contains(store::currentstockindex) || store::currentstockindex < 2) {
        return std::nullopt;
    }
    // The lambdas hold this record by reference, which is sound because masterwalk calls them
    // before this function returns.
    const store::stockmasterrecord chart = masterrow(store::currentstockindex);
    switch (order) {
    case steporder::A:
        return masterwalk(direction, [](const auto&) { return true; });
    case steporder::B:
        return masterwalk(direction, [&](const auto& s) { return s.listingcode == chart.listingcode; });
    case steporder::E:
        return masterwalk(direction, [&](const auto& s) { return s.sectorcode == chart.sectorcode; });
    case steporder::F:
        return masterwalk(direction, [&](const auto& s) {
            return s.listingcode == chart.listingcode && s.sectorcode == chart.sectorcode;
        });
    case steporder::C:
        return kanawalk(direction, false);
    case steporder::D:
        return kanawalk(direction, true);
    }
    // Reached only with a value outside the six orders, as each case above returns.
    return std::nullopt;
}

void normalstep(int direction, int listkind)
{
    platform::Hourglass busy;
    // Cleared even when no neighbour is found and the chart stays where it is.
    chartstate.listentrydate = 0;
    const std::optional<steporder> order = normalsteporder(settings::movetype_defalt, listkind);
    if (!order) {
        return;
    }
    if (const std::optional<int> row = normalstepneighbour(direction, *order)) {
        commands().chartopen(masterrow(*row).code);
    }
}

namespace {

/// The question of an unset display file. True when the step goes on (the file is set or
/// the user chose one in the serial display window); false when the user ends it.
bool displayfileready(bool compare)
{
    // Saved before the loop, because each No below switches the mode and the window may reset the
    // position; a later Yes has to bring back the state from before the first question.
    const bool oldmode = chartstate.comparemode;
    const int oldposition = compare ? chartstate.compareposition : chartstate.serialposition;
    for (;;) {
        // Looked up afresh in each round, so a path stored by the window ends the loop, while
        // closing it without one brings the question again.
        const std::string& file = compare ? settings::comp_file : settings::serial_file;
        if (!file.empty()) {
            return true;
        }
        if (commands().autodisplayrunning()) {
            autodisplaystop();
        }
        const std::string name = compare ? "比較表示" : "連続表示";
        // The question is whether to end the display, so Yes gives up the step and No, the
        // default, leads on to choosing a file.
        const platform::Answer answer = platform::notifier().ask(
            platform::programtitle, name + "ファイルが指定されていません。\n" + name + "を終了しますか？",
            platform::MessageIcon::Warning, platform::QuestionButtons::YesNo, platform::Answer::No);
        if (answer == platform::Answer::Yes) {
            chartstate.comparemode = oldmode;
            (compare ? chartstate.compareposition : chartstate.serialposition) = oldposition;
            return false;
        }
        // Has to be set before the window opens, which takes its caption and the setting it fills
        // from this mode.
        chartstate.comparemode = compare;
        commands().serialdisplayshow();
    }
}

}  // namespace

void serialstep(int direction)
{
    platform::Hourglass busy;
    if (!displayfileready(false)) {
        return;
    }
    chartstate.personalposition = 0;
    // Coming from the comparison the serial file starts over at 0; already in serial mode its
    // position is kept and the step goes on from there. comparestep does the same the other way
    // round, so a position left over by a change of mode is not taken up again.
    if (chartstate.comparemode) {
        chartstate.comparemode = false;
        chartstate.serialposition = 0;
    } else {
        chartstate.compareposition = 0;
    }
    serialstockstep(direction);
}

void comparestep(int direction)
{
    platform::Hourglass busy;
    if (!displayfileready(true)) {
        return;
    }
    commands().pairmenuchecks();
    chartstate.personalposition = 0;
    if (chartstate.comparemode) {
        chartstate.serialposition = 0;
    } else {
        chartstate.comparemode = true;
        chartstate.compareposition = 0;
    }
    comparestockstep(direction);
}

void personalstep(int direction)
{
    platform::Hourglass busy;
    // An empty selection ends the step before any position is touched, and stops a running
    // automatic display, which would otherwise bring the message back at later ticks.
    if (store::personalworkheader.count <= 0) {
        platform::notifier().message(platform::programtitle, "選択銘柄が指定されていません。", platform::MessageIcon::Warning);
        if (commands().autodisplayrunning()) {
            autodisplaystop();
        }
        return;
    }
    // Both file positions go back to 0, but comparemode stays as it was.
    chartstate.serialposition = 0;
    chartstate.compareposition = 0;
    personalstockstep(direction);
}

// Goes one stock forward in the current mode without asking for a file or resetting positions,
// unlike serialstep and comparestep.
void serialorcomparenext()
{
    platform::Hourglass busy;
    if (chartstate.comparemode) {
        comparestockstep(1);
    } else {
        serialstockstep(1);
    }
}

}  // namespace qarn::chart
