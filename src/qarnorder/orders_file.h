#pragma once
// The orders file of the order-program stand-in: where it lies and the line each call of
// AutoDealSend appends to it.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "order_fields.h"

namespace qarn::orderstandin {

/// $QARN_ORDERS_FILE when set, else qarnorders.txt in the application folder ($QARN_HOME,
/// by default ~/.local/share/qarn/).
std::string ordersfilepath();

/// The file's first line: the names of the columns of orderline.
std::string ordersheader();

/// One line: the local time the call came ("yyyy/mm/dd hh:nn:ss"), the eighteen values in
/// the order they were handed, then fields 13 and 14 read as the tick moment (empty when
/// the record carries none), field 15 read as the tick price and why the record was
/// refused ("" when it was taken); separated by commas, ending in a line break.
std::string orderline(const orderfields& fields, std::time_t received, const std::string& refusal);

/// The orders file open for appending (created when missing, readable by its owner alone)
/// and locked while the object lives: one call at a time takes a record, across copies of
/// the program, so that none takes another's undo record for one a kill left.
class ordersopen {
public:
    explicit ordersopen(std::string path);
    ~ordersopen();
    ordersopen(const ordersopen&) = delete;
    ordersopen& operator=(const ordersopen&) = delete;

    /// True when the file could be opened and locked.
    bool held() const { return fd_ >= 0; }
    /// The file's length now; nothing when it cannot be read.
    std::optional<std::int64_t> length() const;
    /// Appends the line and flushes it to disk, the header first when the file is empty.
    /// False when it cannot be: the file may then end in part of the line, for the caller
    /// to cut.
    bool append(const std::string& line);

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace qarn::orderstandin
