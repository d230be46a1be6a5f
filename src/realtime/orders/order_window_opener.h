#pragma once
// One way into the order window from a press on a stock row of the real-time windows: a
// left press with Ctrl opens a new order, with Alt an exit order, with both a cancel
// order. The order window is installed by the window layer (a test puts a double).

#include <cstdint>
#include <functional>
#include <optional>

namespace qarn::realtime {

/// Shift states as the mouse events give them, added up.
constexpr int shiftkey = 1;
constexpr int ctrlkey = 2;
constexpr int altkey = 4;

struct orderwindowkind {
    std::int16_t exitflag = 0;
    std::int16_t cancelflag = 0;
};

/// The order of a left press with the keys held: Ctrl a new order, Alt an exit, Ctrl and
/// Alt a cancel; any other keys (Shift among them) open no order.
std::optional<orderwindowkind> orderwindowkindofpress(int shift);

/// Shows the order window modally for the code and kind; nothing while none is installed.
extern std::function<void(std::int32_t code, orderwindowkind kind)> orderwindowshow;

/// Opens the order window for the code when the keys ask for an order: true then.
bool dealorderopen(std::int32_t code, int shift);

}  // namespace qarn::realtime
