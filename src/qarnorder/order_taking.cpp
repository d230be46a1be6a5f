/*
 * Carries one record through as a single transaction over the orders file and the holdings files.
 * Everything is read and judged first, then the undo record is written, then the files; removing
 * the undo record commits the order. A failure before that is answered with notwritten, and the
 * old contents are put back at once or by a later call.
 */
#include "order_taking.h"

#include "holdings_files.h"
#include "order_undo.h"
#include "orders_file.h"
#include "platform/files.h"

namespace qarn::orderstandin {
namespace {

orderundo undoof(const std::string& orders, std::int64_t length, const std::vector<holdingschange>& changes)
{
    orderundo undo{orders, length, {}};
    for (const holdingschange& change : changes) {
        // A missing holdings file is recorded without bytes, which makes the undo remove it rather
        // than leave it empty.
        undo.holdings.push_back({change.path.string(), change.before});
    }
    return undo;
}

/// Appends the line and writes the holdings files that change.
bool written(ordersopen& orders, const std::string& line, const std::vector<holdingschange>& changes)
{
    if (!orders.append(line)) {
        return false;
    }
    for (const holdingschange& change : changes) {
        // An exit on a missing file compares empty with empty, so no file is created.
        if (change.before.value_or("") != change.after &&
            !platform::writePrivateFileAtomically(change.path, change.after)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::int32_t ordertake(const orderfields& fields, std::time_t received)
{
    const std::string path = ordersfilepath();
    ordersopen orders(path);
    const std::string undo = undopath(path);
    // Must precede the reads below, because putting files back can shorten the orders file and
    // change the holdings.
    if (!orders.held() || !undoleft(undo)) {
        return notwritten;
    }
    const std::optional<std::int64_t> length = orders.length();
    const std::string folder = holdingsfolder();
    std::optional<std::vector<holdingschange>> changes =
        folder.empty() ? std::vector<holdingschange>() : holdingschanges(folder, fields, received);
    if (!length || !changes) {
        return notwritten;
    }
    const std::string refusal = holdingsrefusal(fields, *changes);
    if (!refusal.empty()) {
        // The refused order still gets its line in the orders file, but neither the undo record
        // nor the writes then include holdings.
        changes->clear();
    }
    if (!undowrite(undo, undoof(path, *length, *changes)) ||
        !written(orders, orderline(fields, received, refusal), *changes) || !undoend(undo)) {
        (void)undoleft(undo);  // when it cannot put the files back now, the next call does
        return notwritten;
    }
    return refusal.empty() ? accepted : refused;
}

}  // namespace qarn::orderstandin
