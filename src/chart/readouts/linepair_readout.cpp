/*
 * Reads out the two-line charts of kinds 40 and 50 from a table whose rows have one label and one
 * indicator function for both lines. dailylinereadout makes the write function, which fills in the
 * day's prices and, unless the right button is used, hands the kind's row to linepairpanels to
 * choose a layout by the two switches. Lengths and switches are read through pointers at each
 * write, so a changed setting takes effect at the next bar written.
 */
#include "chart/readouts/linepair_readout.h"

#include <stdexcept>
#include <string>

#include "chart/status_readout.h"
#include "indicators/averages.h"
#include "indicators/date_mapping.h"
#include "indicators/oscillators.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

void lineinto(int panel, const linepairrow& row, int number, const readoutbar& b)
{
    // The indicator wants an offset and the bar carries a date, so the date is mapped first.
    const int offset = indicators::dateoffsetdaily(b.bar.date);
    const float value = row.value(number, offset, -999);
    readoutpanel(panel, row.label + std::to_string(number) + " ", readoutvaluetext(value));
}

const linepairrow& linepairof(int kind)
{
    for (const linepairrow& row : linepairrows()) {
        if (row.kind == kind) {
            return row;
        }
    }
    throw std::out_of_range("no line pair for chart kind " + std::to_string(kind));
}

}  // namespace

const std::vector<linepairrow>& linepairrows()
{
    static const std::vector<linepairrow> rows{
        {40, "V", &settings::dekidakaidou1_number, &settings::dekidakaidou2_number, &settings::dekidakaidou1_check,
         &settings::dekidakaidou2_check, indicators::volumeaveragedaily},
        {50, "RCI", &settings::rci1_number, &settings::rci2_number, &settings::rci1_check, &settings::rci2_check,
         indicators::rcidaily},
    };
    return rows;
}

void linepairpanels(const linepairrow& row, const readoutbar& b)
{
    const int check1 = *row.check1;
    const int check2 = *row.check2;
    if (check1 == 1 && check2 == 1) {
        lineinto(8, row, *row.number1, b);
        lineinto(9, row, *row.number2, b);
    } else if ((check1 == 1 && check2 == 0) || (check1 == 0 && check2 == 1)) {
        // With the switches 0 and 1 the second length is written to panel 8, so a single line does
        // not start at panel 9.
        lineinto(8, row, check1 == 1 ? *row.number1 : *row.number2, b);
        if (b.press) {
            readoutpanelsshow(9, 9, false);
        }
    } else {
        readoutchangeandvolume(b, "前日比 ", changerule::roundedclose);
    }
}

const readoutkind& dailylinereadout(int kind)
{
    static const auto make = [](int code) {
        readoutkind readout;
        readout.write = [code](const readoutbar& b) {
            readoutpricepanels(b.bar);
            if (b.event.button == rightbutton) {
                readoutchangeandvolume(b, "前日比 ", changerule::roundedclose);
            } else {
                linepairpanels(linepairof(code), b);
            }
        };
        return readout;
    };
    static const readoutkind volume = make(40);
    static const readoutkind rci = make(50);
    // A kind other than 50 is not refused; it gets the volume readout.
    return kind == 50 ? rci : volume;
}

}  // namespace qarn::chart
