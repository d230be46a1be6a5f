/*
 * Turns the modifier keys of a press into an order kind and hands it to the installed window
 * callback.
 */
#include "realtime/orders/order_window_opener.h"

namespace qarn::realtime {

std::function<void(std::int32_t code, orderwindowkind kind)> orderwindowshow;

std::optional<orderwindowkind> orderwindowkindofpress(int shift)
{
    switch (shift) {
        case ctrlkey: return orderwindowkind{0, 0};
        case altkey: return orderwindowkind{1, 0};
        case ctrlkey + altkey: return orderwindowkind{0, 1};
        // Sums must match exactly: Ctrl with Shift is 2 + 1 = 3 and opens nothing.
        default: return std::nullopt;
    }
}

bool dealorderopen(std::int32_t code, int shift)
{
    const auto kind = orderwindowkindofpress(shift);
    if (!kind) {
        return false;
    }
    if (orderwindowshow) {
        orderwindowshow(code, *kind);
    }
    // True even with no window installed, since it reports the keys alone.
    return true;
}

}  // namespace qarn::realtime
