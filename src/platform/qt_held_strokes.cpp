/*
 * Holds drawings in numbered turns and lets a thin line join the newest run of its colour when the
 * tiles it touches carry no later turn. The cover methods turn a drawing into tile spans in
 * spans_; holdLine then tests them with freeAfter and marks them with claim, while holdCall only
 * marks them. As spans_ is shared working room, cover has to run before either. Between batches
 * forget moves the numbers on, so the grid's old marks go stale without being wiped.
 */
#include "platform/qt_held_strokes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace qarn::platform {

namespace {

constexpr int kTileShift = 1;  // tiles of 2 x 2 pixels
// Bounds on what is held, so that the tiles' turns never run out and a release stays short.
constexpr std::size_t kMostTurns = 4096;
constexpr std::size_t kMostLines = 1 << 16;
// Past this first number the grid is wiped and counting restarts at 1; the room above it, over 268
// million numbers, keeps a batch of about kMostTurns turns from wrapping round to small ones.
constexpr std::uint32_t kLastFirstTurn = 0xF0000000;

// Pixel rows (or columns) first to last of a line along one column (or row), in order.
std::pair<double, double> span(double a, double b) { return {std::min(a, b), std::max(a, b)}; }

// One line that lights what two thin lines light: the same line, or one along the column or
// row of both where their pixels meet or overlap (a line on whole pixels lights both its
// end pixels).
std::optional<QLineF> joinedCourse(const QLineF& earlier, const QLineF& later)
{
    if (later == earlier) {
        return earlier;
    }
    // Ends one pixel apart still join, as no pixel lies between them: rows 2 to 5 and 6 to 9
    // become 2 to 9, while 2 to 5 and 7 to 9 stay apart because row 6 is unlit.
    const auto joined = [](std::pair<double, double> a, std::pair<double, double> b)
        -> std::optional<std::pair<double, double>> {
        if (b.first > a.second + 1 || a.first > b.second + 1) {
            return std::nullopt;
        }
        return std::pair{std::min(a.first, b.first), std::max(a.second, b.second)};
    };
    const double x = earlier.x1();
    if (x == earlier.x2() && x == later.x1() && x == later.x2()) {
        if (const auto rows = joined(span(earlier.y1(), earlier.y2()), span(later.y1(), later.y2()))) {
            return QLineF(x, rows->first, x, rows->second);
        }
    }
    const double y = earlier.y1();
    if (y == earlier.y2() && y == later.y1() && y == later.y2()) {
        if (const auto columns = joined(span(earlier.x1(), earlier.x2()), span(later.x1(), later.x2()))) {
            return QLineF(columns->first, y, columns->second, y);
        }
    }
    return std::nullopt;
}

}  // namespace

void HeldStrokes::reset(int pixelWidth, int pixelHeight, double margin)
{
    margin_ = margin;
    width_ = std::max(pixelWidth, 0);
    height_ = std::max(pixelHeight, 0);
    // Rounded up, so that an odd last column or row has a tile too: 5 pixels take 3 tiles.
    tilesWide_ = (width_ + (1 << kTileShift) - 1) >> kTileShift;
    tilesHigh_ = (height_ + (1 << kTileShift) - 1) >> kTileShift;
    newest_.assign(static_cast<std::size_t>(tilesWide_) * static_cast<std::size_t>(tilesHigh_), 0);
    first_ = 1;
    forget();
}

bool HeldStrokes::full() const { return used_ >= kMostTurns || heldLines_ >= kMostLines; }

void HeldStrokes::forget()
{
    // After turns 1 to 3 the next batch starts at 4, so each mark left in the grid is lower than
    // any new turn and blocks nothing.
    first_ += static_cast<Sequence>(used_);
    if (first_ > kLastFirstTurn) {
        std::fill(newest_.begin(), newest_.end(), 0);
        first_ = 1;
    }
    used_ = 0;
    heldLines_ = 0;
    calls_.clear();
    runs_.clear();
}

HeldStrokes::Turn& HeldStrokes::newTurn()
{
    // Turns past used_ are left from earlier batches and taken again, so their line vectors keep
    // their capacity. Adding one may move turns_, which ends references to other turns.
    if (used_ == turns_.size()) {
        turns_.emplace_back();
    }
    Turn& turn = turns_[used_++];
    turn.lines.clear();
    turn.call = kRun;
    return turn;
}

void HeldStrokes::cover(const QLineF& line)
{
    // A line that keeps within a few pixels across one way is as tight in its box.
    constexpr double kNarrow = 4;
    if (std::abs(line.dx()) <= kNarrow || std::abs(line.dy()) <= kNarrow) {
        cover(QRectF(line.p1(), line.p2()).normalized());
        return;
    }
    spans_.clear();
    const double highest = std::min(line.y1(), line.y2());
    const double lowest = std::max(line.y1(), line.y2());
    const double top = std::max(highest - margin_, 0.0);
    const double bottom = std::min(lowest + margin_, height_ - 1.0);
    if (top > bottom) {
        return;
    }
    const double xPerY = line.dy() != 0 ? line.dx() / line.dy() : 0;
    for (int row = static_cast<int>(top) >> kTileShift; row <= static_cast<int>(bottom) >> kTileShift; ++row) {
        // The part of the line whose pixels may fall in this row of tiles.
        double xa = line.x1();
        double xb = line.x2();
        if (line.dy() != 0) {
            // The row's pixels widened by the margin, cut to the line's ends. With a line from
            // (0,0) to (20,10) and margin 1, tile row 2 (pixel rows 4 and 5) takes y 3 to 7, so x
            // 6 to 14; coverAcross widens that to 5 to 15, tiles 2 to 7.
            const double from = std::max((row << kTileShift) - margin_, highest);
            const double to = std::min(((row + 1) << kTileShift) + margin_, lowest);
            xa = line.x1() + (from - line.y1()) * xPerY;
            xb = line.x1() + (to - line.y1()) * xPerY;
        }
        coverAcross(row, std::min(xa, xb), std::max(xa, xb));
    }
}

void HeldStrokes::cover(const QRectF& pixels)
{
    spans_.clear();
    const double top = std::max(pixels.top() - margin_, 0.0);
    const double bottom = std::min(pixels.bottom() + margin_, height_ - 1.0);
    const double left = std::max(pixels.left() - margin_, 0.0);
    const double right = std::min(pixels.right() + margin_, width_ - 1.0);
    // A drawing wholly off the surface leaves spans_ empty, which freeAfter takes as free and
    // claim marks nowhere.
    if (top > bottom || left > right) {
        return;
    }
    const auto firstColumn = static_cast<std::size_t>(static_cast<int>(left) >> kTileShift);
    const auto endColumn = static_cast<std::size_t>(static_cast<int>(right) >> kTileShift) + 1;
    for (int row = static_cast<int>(top) >> kTileShift; row <= static_cast<int>(bottom) >> kTileShift; ++row) {
        const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(tilesWide_);
        spans_.push_back({first + firstColumn, first + endColumn});
    }
}

void HeldStrokes::coverAcross(int row, double left, double right)
{
    left = std::max(left - margin_, 0.0);
    right = std::min(right + margin_, width_ - 1.0);
    if (left > right) {
        return;
    }
    const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(tilesWide_);
    spans_.push_back({first + static_cast<std::size_t>(static_cast<int>(left) >> kTileShift),
                      first + static_cast<std::size_t>(static_cast<int>(right) >> kTileShift) + 1});
}

bool HeldStrokes::freeAfter(Sequence turn) const
{
    for (const TileSpan& span : spans_) {
        for (std::size_t tile = span.first; tile < span.end; ++tile) {
            // An equal mark is the run itself and a lower one is drawn before it anyway; only a
            // higher one would be overtaken.
            if (newest_[tile] > turn) {
                return false;
            }
        }
    }
    return true;
}

void HeldStrokes::claim(Sequence turn)
{
    for (const TileSpan& span : spans_) {
        std::fill(newest_.begin() + static_cast<std::ptrdiff_t>(span.first),
                  newest_.begin() + static_cast<std::ptrdiff_t>(span.end), turn);
    }
}

void HeldStrokes::holdLine(Color color, const QLineF& line)
{
    cover(line);
    const auto run =
        std::find_if(runs_.begin(), runs_.end(), [color](const auto& kept) { return kept.first == color; });
    if (run != runs_.end() && freeAfter(sequenceOf(run->second))) {
        Turn& turn = turns_[run->second];
        if (const std::optional<QLineF> both = joinedCourse(turn.lines.back(), line)) {
            turn.lines.back() = *both;
        } else {
            turn.lines.push_back(line);
            ++heldLines_;
        }
        // freeAfter found no higher mark here, so claiming for an older turn never lowers a tile's
        // number.
        claim(sequenceOf(run->second));
        return;
    }
    Turn& turn = newTurn();
    turn.color = color;
    turn.lines.push_back(line);
    ++heldLines_;
    claim(sequenceOf(used_ - 1));
    // Later lines of the colour now try this run only. If red is turn 1, blue crosses it as turn 2
    // and red crosses blue again, that red becomes turn 3 and turn 1 takes no more lines.
    if (run != runs_.end()) {
        run->second = used_ - 1;
    } else {
        runs_.emplace_back(color, used_ - 1);
    }
}

void HeldStrokes::holdCall(const DrawCall& call, const QRectF& pixels)
{
    Turn& turn = newTurn();
    // Taken before the push, the size is the index the call is about to get. runs_ stays as it is,
    // so lines clear of this drawing can still join runs before it.
    turn.call = calls_.size();
    calls_.push_back(call);
    cover(pixels);
    claim(sequenceOf(used_ - 1));
}

}  // namespace qarn::platform
