#include "chart/readouts/spread_readout.h"

#include <string>

#include "chart/chart_frame.h"
#include "chart/kinds/spread_chart.h"
#include "indicators/averages.h"
#include "indicators/date_mapping.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

std::string nameandcode(const std::string& name, std::int32_t code)
{
    return name + "(" + std::to_string(code) + ")";
}

std::string chartstockheading() { return nameandcode(store::currentcompanyname, store::currentstockcode); }

std::string secondstockheading() { return nameandcode(store::secondcompanyname, store::secondstockcode); }

/// The equal columns, at a day on which the second stock has data too.
std::optional<readoutplace> bothstocksplace(const readoutcolumns& columns, float x)
{
    std::optional<readoutplace> place = columnplace(columns, x);
    if (!bothhavedata(place->row)) {
        return std::nullopt;
    }
    return place;
}

void spreadwrite(const readoutbar& b)
{
    readoutdatepanels(b.bar);
    const double spread = static_cast<double>(b.bar.close) - store::secondbars[b.row].close;
    readoutpanel(4, chartstockheading() + "－" + secondstockheading() + " ", readoutmoneytext(moneyof(spread)));
    if (b.press) {
        readoutpanelsshow(5, 9, false);
    }
}

/// The count back from the last shown bar to the oldest shown bar with data in both.
int ratioreference(const readoutcolumns& columns)
{
    int n = columns.count;
    while (n > 1 && !bothhavedata(columns.lastrow - n + 1)) {
        --n;
    }
    return n;
}

void priceratiowrite(const readoutbar& b)
{
    readoutdatepanels(b.bar);
    const int n = ratioreference(b.columns);
    const int offset = indicators::dateoffsetdaily(b.bar.date);
    // A reference close of 0 gives no ratio: the services answer -999 and it is shown.
    readoutpanel(4, chartstockheading() + " ", readoutvaluetext(indicators::priceratiodaily(n, offset, -999)));
    readoutpanel(5, secondstockheading() + " ", readoutvaluetext(indicators::priceratiosecond(n, offset, -999)));
    if (b.press) {
        readoutpanelsshow(6, 9, false);
    }
}

readoutkind twostockreadout(void (*write)(const readoutbar&))
{
    return {.write = write, .releaseshown = {5, 6, 7, 8, 9}, .place = bothstocksplace};
}

}  // namespace

const readoutkind& spreadreadout()
{
    static const readoutkind kind = twostockreadout(spreadwrite);
    return kind;
}

const readoutkind& priceratioreadout()
{
    static const readoutkind kind = twostockreadout(priceratiowrite);
    return kind;
}

}  // namespace qarn::chart
