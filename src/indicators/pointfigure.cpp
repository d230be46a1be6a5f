/*
 * Converts a window of daily closes into point-and-figure boxes and columns in the caller's
 * tables. The first bar with data lays the price grid through setup, and each later one goes
 * through add, which compares the close with two thresholds and lays boxes by layx or layo. Those
 * end in lay, which writes the rows, while endcolumn closes a column at each reversal. The column
 * count, level count and box size live outside the builder, so a second call overwrites those of
 * the first.
 */
#include "indicators/pointfigure.h"

#include "indicators/extremes.h"
#include "indicators/indicator_tables.h"
#include "indicators/series.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace qarn::indicators {

namespace {

enum class ColumnKind { x, o };

long long wholenumber(double value) { return static_cast<long long>(platform::roundHalfEven(value)); }

template <typename Row>
void makeroom(platform::Table<Row>& table, long long row)
{
    // Doubling keeps resizes rare as rows are added one by one; an empty table grows to the row
    // asked for.
    if (!table.contains(row)) {
        table.resize(std::max<std::size_t>(static_cast<std::size_t>(row), table.size() * 2));
    }
}

class Builder {
public:
    Builder(platform::Table<pointfigurebox>& boxes, platform::Table<pointfigurecolumn>& columns, int m)
        : boxes_(boxes), columns_(columns), reversal_(m)
    {
    }

    long long count() const { return count_; }

    /// Lays the grid from the window's extremes and the first close; false when the grid
    /// has no line.
    bool setup(float highestclose, float lowestclose, float firstclose, int q)
    {
        top_ = wholenumber(highestclose);
        lowest_ = wholenumber(lowestclose);
        // The box is q percent of the first close, at least 1 because the grid divides by it: a
        // close of 500 with q = 3 gives 15.
        box_ = std::max(1LL, static_cast<long long>(std::nearbyint(static_cast<long double>(firstclose) * q / 100)));
        pointfigureboxsize = static_cast<float>(box_);
        lines_ = highestclose >= lowest_ ? static_cast<long long>(std::floor((highestclose - lowest_) / box_)) + 1 : 0;
        // Confirm the division against the lines themselves.
        while (lines_ > 0 && line(lines_) - box_ > highestclose) {
            --lines_;
        }
        while (line(lines_) <= highestclose) {
            ++lines_;
        }
        pointfigurelevelcount = static_cast<int>(lines_);
        if (lines_ < 1) {
            return false;
        }
        previoustop_ = top_;
        h_ = level(firstclose);
        continuation_ = h_ + reversal_ > lines_ ? top_ : line(h_ + reversal_);
        turn_ = h_ - reversal_ < 1 ? -1 : line(h_ - reversal_);
        return true;
    }

    void add(const store::dailybar& bar)
    {
        double close = bar.close;
        switch (direction_) {
        case 0:
            // The comparison is strict: a close exactly on the threshold lays nothing.
            if (close > continuation_) {
                layx(bar);
                direction_ = 1;
            }
            if (close < turn_) {
                layo(bar);
                direction_ = -1;
            }
            break;
        case 1:
            if (close > continuation_) {
                layx(bar);
            }
            if (close < turn_) {
                // Has to run before layo: it reads the last box of the finished column and raises
                // the column count that the new boxes are stored under.
                endcolumn(previoustop_);
                layo(bar);
                direction_ = -1;
            }
            break;
        default:
            // In a falling column the two thresholds swap sides: continuation_ lies below the
            // close and turn_ above.
            if (close < continuation_) {
                layo(bar);
            }
            if (close > turn_) {
                endcolumn(previousbottom_);
                layx(bar);
                direction_ = 1;
            }
            break;
        }
    }

private:
    long long line(long long j) const { return lowest_ + j * box_; }

    /// Number of lines at or below the close, at least 1.
    long long level(double close) const
    {
        long long j = std::clamp(static_cast<long long>(std::floor((close - lowest_) / box_)), 1LL, lines_);
        while (j < lines_ && line(j + 1) <= close) {
            ++j;
        }
        while (j > 1 && line(j) > close) {
            --j;
        }
        return j;
    }

    /// Ends the current column: the price of the last box laid becomes the previous
    /// column's mark and the column's boxes take the date of its last box. Before any box
    /// has been laid (a close past the threshold that reached no further line) the mark
    /// stays as it was.
    void endcolumn(long long& previousend)
    {
        ++pointfigurecolumncount;
        if (count_ >= 1) {
            previousend = boxes_[count_].price;
        }
        // Only a column that ends is redated; the boxes of the last column keep the dates of the
        // bars that laid them.
        for (long long b = columnstart_; b <= count_; ++b) {
            boxes_[b].date = boxes_[count_].date;
        }
        columnstart_ = count_ + 1;
    }

    void layx(const store::dailybar& bar)
    {
        // Clears the o column's state so that the next o column counts from 1 and can mark its own
        // breakout.
        obreakout_ = false;
        ocount_ = 0;
        long long target = level(bar.close);
        for (long long j = std::min(h_ + 1, lines_); j <= target; ++j) {
            lay(j, ColumnKind::x, bar);
        }
        h_ = target;
        // From here one more line extends the column, while a reversal still takes m lines.
        continuation_ = h_ + 1 > lines_ ? top_ : line(h_ + 1);
        turn_ = h_ - reversal_ < 1 ? -1 : line(h_ - reversal_);
    }

    void layo(const store::dailybar& bar)
    {
        xbreakout_ = false;
        xcount_ = 0;
        long long target = level(bar.close);
        for (long long j = std::max(1LL, h_ - 1); j >= target; --j) {
            lay(j, ColumnKind::o, bar);
        }
        h_ = target;
        continuation_ = h_ < 2 ? -1 : line(h_ - 1);
        turn_ = h_ + reversal_ > lines_ ? top_ : line(h_ + reversal_);
    }

    void lay(long long j, ColumnKind kind, const store::dailybar& bar)
    {
        ++count_;
        makeroom(boxes_, count_);
        // Taken only after makeroom, as growing the table may move its rows.
        pointfigurebox& laid = boxes_[count_];
        laid.date = bar.date;
        laid.price = static_cast<int>(line(j));
        laid.column = pointfigurecolumncount;
        int boxesofkind = 0;
        if (kind == ColumnKind::x) {
            // Only the first box past the previous column's mark is a breakout: with previoustop_
            // at 560, boxes at 545, 560 and 575 get the states 1, 1 and 2.
            bool breaks = !xbreakout_ && laid.price > previoustop_;
            xbreakout_ = xbreakout_ || breaks;
            laid.state = breaks ? 2 : 1;
            boxesofkind = ++xcount_;
        } else {
            bool breaks = !obreakout_ && laid.price < previousbottom_;
            obreakout_ = obreakout_ || breaks;
            laid.state = breaks ? -2 : -1;
            boxesofkind = ++ocount_;
        }
        makeroom(columns_, pointfigurecolumncount);
        // Rewritten with every box, so the row ends up with the date, the rounded close and the
        // box count as of the column's last box.
        columns_[pointfigurecolumncount] = {bar.date, static_cast<int>(wholenumber(bar.close)), boxesofkind};
    }

    platform::Table<pointfigurebox>& boxes_;
    platform::Table<pointfigurecolumn>& columns_;
    long long reversal_;
    long long top_ = 0;
    long long lowest_ = 0;
    long long box_ = 1;
    long long lines_ = 0;
    long long h_ = 0;
    long long continuation_ = 0;
    long long turn_ = 0;
    long long previoustop_ = 0;
    // No o box can break out until a first o column has ended, as no line lies below -1.
    long long previousbottom_ = -1;
    int direction_ = 0;
    bool xbreakout_ = false;
    bool obreakout_ = false;
    int xcount_ = 0;
    int ocount_ = 0;
    long long count_ = 0;
    long long columnstart_ = 1;
};

}  // namespace

int pointfiguredaily(int n, int q, int m, int offset, platform::Table<pointfigurebox>& boxes,
                     platform::Table<pointfigurecolumn>& columns, int dflt)
{
    // Set before the first return, because lay uses the count as a row number and rows start at 1.
    pointfigurecolumncount = 1;
    pointfigurelevelcount = 0;
    Series days = dailyseries();
    auto window = fullwindow(days, n, offset);
    if (!window) {
        return dflt;
    }
    Builder builder(boxes, columns, m);
    bool started = false;
    for (long long i = window->first; i <= window->end; ++i) {
        if (!days.hasdata(i)) {
            continue;
        }
        // The grid is laid once, from the extremes of the whole window; the bar that starts it
        // lays no box.
        if (!started) {
            float highest = highestclosedaily(n, offset, dflt);
            float lowest = lowestclosedaily(n, offset, dflt);
            if (!builder.setup(highest, lowest, days.close(i), q)) {
                return dflt;
            }
            started = true;
            continue;
        }
        builder.add(days[i]);
    }
    // One or two boxes count as no chart and give dflt, although their rows have already been
    // written.
    return builder.count() > 2 ? static_cast<int>(builder.count()) : dflt;
}

}  // namespace qarn::indicators
