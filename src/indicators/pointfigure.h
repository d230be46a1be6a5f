#pragma once
// The point-and-figure builder over the daily closes of the n bars ending at
// newestdayindex + offset: a grid of price lines above the window's rounded lowest close,
// one box size (q percent of the first close, at least 1) apart; rising columns of X
// boxes and falling columns of O boxes; a reversal needs m boxes. The builder writes the
// caller's box and column tables (grown as far as the build needs) and the results
// pointfigurecolumncount, pointfigurelevelcount and pointfigureboxsize.

#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::indicators {

/// One box, in the order laid.
struct pointfigurebox {
    platform::DateTime date = 0;  // the bar that laid it; once its column ends, the column's last box's
    int price = 0;                // its price line
    int state = 0;                // 1 X, 2 X breaking above the previous X column; -1 O, -2 O breaking below
    int column = 0;               // column number, from 1
};

/// One column, by column number: the bar that laid its latest box.
struct pointfigurecolumn {
    platform::DateTime date = 0;
    int close = 0;  // that bar's close, rounded to a whole number
    int boxes = 0;  // boxes in the column
};

/// Number of boxes laid when more than 2, else dflt. Bars without data are passed over.
int pointfiguredaily(int n, int q, int m, int offset, platform::Table<pointfigurebox>& boxes,
                     platform::Table<pointfigurecolumn>& columns, int dflt);

}  // namespace qarn::indicators
