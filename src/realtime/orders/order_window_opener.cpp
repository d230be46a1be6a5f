#include "realtime/orders/order_window_opener.h"

namespace qarn::realtime {

std::function<void(std::int32_t code, orderkind kind)> orderwindowshow;

std::optional<orderkind> orderkindofpress(int shift)
{
    switch (shift) {
        case ctrlkey: return orderkind{0, 0};
        case altkey: return orderkind{1, 0};
        case ctrlkey + altkey: return orderkind{0, 1};
        default: return std::nullopt;
    }
}

bool dealorderopen(std::int32_t code, int shift)
{
    const auto kind = orderkindofpress(shift);
    if (!kind) {
        return false;
    }
    if (orderwindowshow) {
        orderwindowshow(code, *kind);
    }
    return true;
}

}  // namespace qarn::realtime
