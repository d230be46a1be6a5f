// The order program a user can run in place of a broker's: AutoDealSend accepts every
// record, the readiness probe (message id 0) included, appends it to the orders file
// (orders_file.h) and fills each order at once in the holdings files of the order
// program's folder (holdings_files.h); it refuses, as a broker does, an exit that closes
// nothing. A record that cannot be written, in the orders file or in its holdings, is
// answered 2, "not written", and leaves all its files as they were, so the screening tries
// it again and a probe finds the program not ready (order_taking.h).

#include <cerrno>
#include <ctime>

#include "order_taking.h"

extern "C" __attribute__((visibility("default"))) std::int32_t AutoDealSend(
    std::int32_t f0, std::int32_t f1, std::int32_t f2, std::int32_t f3, std::int32_t f4, std::int32_t f5,
    std::int32_t f6, std::int32_t f7, std::int32_t f8, std::int32_t f9, std::int32_t f10, std::int32_t f11,
    std::int32_t f12, std::int32_t f13, std::int32_t f14, std::int32_t f15, std::int32_t f16, std::int32_t f17)
{
    using namespace qarn::orderstandin;
    const int saved = errno;  // the caller's errno is left as it was
    const std::int32_t answer =
        ordertake({f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17}, std::time(nullptr));
    errno = saved;
    return answer;
}
