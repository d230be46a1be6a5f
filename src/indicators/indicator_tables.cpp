/*
 * Holds the indicator library's results between calls as plain globals, with one function to empty
 * them. A later calculation that fills the same table replaces what was there.
 */
#include "indicators/indicator_tables.h"

namespace qarn::indicators {

platform::Table<float> correlationsamplex;
platform::Table<float> correlationsampley;
platform::Table<float> weeklyregressionx;
platform::Table<float> weeklyregressiony;
platform::Table<float> regressionxdaily;
platform::Table<float> regressionydaily;
platform::Table<float> regressionxmonthly;
platform::Table<float> regressionymonthly;
platform::Table<float> regressionxsecond;
platform::Table<float> regressionysecond;

int pointfigurecolumncount = 0;
int pointfigurelevelcount = 0;
float pointfigureboxsize = 0;

void resetindicatortables()
{
    // Each table defined above has to be cleared here or in the loop below; one left out would
    // carry its contents over a reset.
    correlationsamplex.clear();
    correlationsampley.clear();
    weeklyregressionx.clear();
    weeklyregressiony.clear();
    for (auto* table : {&regressionxdaily, &regressionydaily, &regressionxmonthly, &regressionymonthly,
                        &regressionxsecond, &regressionysecond}) {
        table->clear();
    }
    pointfigurecolumncount = pointfigurelevelcount = 0;
    pointfigureboxsize = 0;
}

}  // namespace qarn::indicators
