/*
 * Keeps a table from code and variant to a pair of screen and print operations, built at the first
 * lookup. Placeholders go in first and the built kinds replace them; later installs change entries
 * in place. Drawing and printing look the pair up and pass the position by reference, so an
 * operation may move it.
 */
#include "chart/chart_kinds.h"

#include <map>
#include <utility>

#include "chart/chart_state.h"
#include "chart/daily_captions.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

struct chartoperations {
    chartdrawer screen;
    chartprinter print;
};

using kindkey = std::pair<int, int>;

/// The screen operation of a kind not built yet: an empty pane with empty captions, so
/// that no caption of the kind shown before stays, and the kind noted as shown, as every
/// drawing of the lower pane does.
chartdrawer emptydrawer(int code)
{
    return [code](const chartpanes& panes, int&) {
        panes.chart.cls();
        settings::charttype = static_cast<std::int16_t>(code);
        lowercaptionsrecord& captions = chartstate.lowercaptions;
        captions = {};
        captions.written = true;
        captions.windowcaption = windowcaption();
    };
}

std::map<kindkey, chartoperations> makeemptytable()
{
    std::map<kindkey, chartoperations> table;
    const auto add = [&table](int code, int variant) {
        table[{code, variant}] = {emptydrawer(code), [](platform::Canvas&, int&) {}};
    };
    for (int choice = 1; choice <= 5; ++choice) {
        add(10, choice);
    }
    for (int code : {20, 30}) {
        add(code, 1);
        add(code, 3);
    }
    for (int variant : {1, 3, 4, 5, 6, 7}) {
        add(35, variant);
    }
    for (int code = 40; code <= 180; code += 10) {
        add(code, 0);
    }
    for (int code : {810, 820, 830, 840, 910, 920, 930, 940}) {
        add(code, 0);
    }
    // This must come after the placeholders, because assigning to the same key replaces the
    // earlier entry.
    for (builtkind& kind : builtlowerkinds()) {
        table[{kind.code, kind.variant}] = {std::move(kind.screen), std::move(kind.print)};
    }
    return table;
}

std::map<kindkey, chartoperations>& kindtable()
{
    // Built during the first call, so builtlowerkinds must not look up a kind itself.
    static std::map<kindkey, chartoperations> table = makeemptytable();
    return table;
}

// The pointer stays valid through setchartkind, but not through resetchartkinds, which replaces
// the whole map.
const chartoperations* find(int code, int variant)
{
    const auto found = kindtable().find({code, variant});
    return found == kindtable().end() ? nullptr : &found->second;
}

}  // namespace

int chartvariant(int code, int subkind)
{
    switch (code) {
    case 10:
    case 35:
        // Passed on unchecked, so the result may have no entry, as with kind 35 and sub-kind 2.
        return subkind;
    case 20:
    case 30:
        return subkind == 3 ? 3 : 1;
    default:
        return 0;
    }
}

bool chartkindknown(int code, int variant) { return find(code, variant) != nullptr; }

bool setchartkind(int code, int variant, chartdrawer screen, chartprinter print)
{
    const auto found = kindtable().find({code, variant});
    if (found == kindtable().end()) {
        return false;
    }
    // Both operations are replaced together; an empty function here would throw when the kind is
    // drawn or printed.
    found->second = {std::move(screen), std::move(print)};
    return true;
}

void chartkinddraw(int code, int variant, const chartpanes& panes, int& position)
{
    // Without an entry the pane, charttype and captions stay as they were, whereas a placeholder
    // clears the pane and records its code.
    if (const chartoperations* operations = find(code, variant)) {
        operations->screen(panes, position);
    }
}

void chartkindprint(int code, int variant, platform::Canvas& page, int& position)
{
    if (const chartoperations* operations = find(code, variant)) {
        operations->print(page, position);
    }
}

// Operations installed by setchartkind are dropped, and those from builtlowerkinds are put in
// again.
void resetchartkinds() { kindtable() = makeemptytable(); }

}  // namespace qarn::chart
