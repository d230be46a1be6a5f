#pragma once
// Strokes of a raster canvas held back and drawn a colour at a time, in an order that leaves
// every pixel as drawing them one by one would.
//
// A chart strokes thousands of short lines in a dozen colours, changing colour almost every
// stroke, and setting a pen costs Qt as much as the stroke. A held thin line joins the newest
// run of lines in its colour when nothing held after that run lies near it; otherwise it
// starts a run of its own at the end. Only a stroke that shares no pixel with the drawings it
// moves ahead of changes its place, so the picture stays the same; among strokes of one
// colour the order does not matter. Other drawings (boxes, dashed lines) are held in their
// turn as they come and only keep strokes from moving past them where they lie.
//
// Where each held drawing lies is kept on a grid of small tiles over the surface: each tile
// holds the turn of the newest drawing that may touch it.

#include <QLineF>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace qarn::platform {

class HeldStrokes {
public:
    /// Sets the surface the drawings lie on, in pixels, and how far from a thin line's course,
    /// ends and caps included, a pixel it lights may lie, and holds nothing.
    void reset(int pixelWidth, int pixelHeight, double margin);

    /// Holds a solid one-pixel line in the colour, its ends as it is drawn.
    void holdLine(Color color, const QLineF& line);
    /// Holds another drawing in its turn, which lights no pixel outside the given
    /// rectangle of pixels.
    void holdCall(const DrawCall& call, const QRectF& pixels);

    bool empty() const { return used_ == 0; }
    /// Whether as much is held as should be: release before holding more.
    bool full() const;

    /// Hands over what is held in drawing order, lines(colour, lines) for a run of thin
    /// lines and call(drawCall) for another drawing, and then holds nothing.
    template <typename Lines, typename Call>
    void release(Lines&& lines, Call&& call)
    {
        for (std::size_t k = 0; k < used_; ++k) {
            const Turn& turn = turns_[k];
            if (turn.call == kRun) {
                lines(turn.color, turn.lines);
            } else {
                call(calls_[turn.call]);
            }
        }
        forget();
    }

private:
    static constexpr std::size_t kRun = SIZE_MAX;
    /// One drawing in its turn: a run of thin lines in one colour, or one other call.
    struct Turn {
        Color color = 0;
        std::vector<QLineF> lines;
        std::size_t call = kRun;  ///< the held call's place in calls_, or kRun
    };
    using Sequence = std::uint32_t;

    void forget();
    Turn& newTurn();
    Sequence sequenceOf(std::size_t turn) const { return first_ + static_cast<Sequence>(turn); }
    /// Tiles first to end (one past the last) along one row of tiles.
    struct TileSpan {
        std::size_t first = 0;
        std::size_t end = 0;
    };
    /// Sets spans_ to the tiles a line with its ends on those pixels may touch.
    void cover(const QLineF& line);
    /// Sets spans_ to the tiles a drawing within those pixels may touch.
    void cover(const QRectF& pixels);
    /// Adds the tiles of a row of tiles that pixels from left to right may touch.
    void coverAcross(int row, double left, double right);
    /// Whether no turn after the given one touches a tile of spans_.
    bool freeAfter(Sequence turn) const;
    /// Gives the tiles of spans_ to the turn, the newest to touch them.
    void claim(Sequence turn);

    int width_ = 0;
    int height_ = 0;
    double margin_ = 1;
    int tilesWide_ = 0;
    int tilesHigh_ = 0;
    std::vector<Sequence> newest_;  ///< by tile: the newest turn that may touch it
    Sequence first_ = 1;           ///< the sequence number of the first held turn
    std::vector<Turn> turns_;      ///< the first used_ are held; the rest keep their room
    std::size_t used_ = 0;
    std::size_t heldLines_ = 0;
    std::vector<DrawCall> calls_;
    /// The newest run of each colour held: (colour, turn).
    std::vector<std::pair<Color, std::size_t>> runs_;
    std::vector<TileSpan> spans_;  ///< the tiles of the drawing being held
};

}  // namespace qarn::platform
