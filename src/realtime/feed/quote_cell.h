#pragma once
// One cell of the quote board: a text, its colours and its quote link. Assigning a text
// other than the one the cell holds calls the cell's change handler at once, nested inside
// the assignment, and returns only when the handler has run; assigning the same text calls
// nothing. A value pushed by the cell's link arrives through the same assignment, so that
// the tick recording sees a pushed value and a text set by code alike.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/quote_link.h"

namespace qarn::realtime {

class quotecell {
public:
    const std::string& text() const { return text_; }
    /// Sets the text; when it differs, shows it and then runs the change handler.
    void settext(std::string text);

    std::int32_t background() const { return background_; }
    std::int32_t foreground() const { return foreground_; }
    void setcolours(std::int32_t background, std::int32_t foreground);

    /// The logic run on every change of the text (the tick recording's handlers).
    std::function<void()> onchange;
    /// The view bound to the cell: told of every change of text or colours, before the
    /// change handler runs.
    std::function<void(const quotecell&)> onshow;

    /// The cell's link: topic, item and time-out as the link routines set them.
    platform::QuoteCellLink link;

private:
    std::string text_;
    std::int32_t background_ = 0;
    std::int32_t foreground_ = 0;
};

/// The value as a fixed-point number of four decimals, written without trailing zeros or
/// group separators (512.50 gives "512.5", 812.0 "812"); nothing beyond that form's range.
std::optional<std::string> fourdecimaltext(double value);
/// A cell whose text is a number with a decimal point gets its value to four decimals
/// ("12.3400" gives "12.34", "5.0" gives "5"); any other text stays.
void tidynumber(quotecell& cell);

}  // namespace qarn::realtime
