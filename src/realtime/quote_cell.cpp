/*
 * Stores a cell's text and colours and calls its handlers only on a real change.
 */
#include "realtime/quote_cell.h"

#include <utility>

namespace qarn::realtime {

void quotecell::settext(std::string text)
{
    if (text == text_) {
        return;
    }
    // Stored before the handlers run, so one that sets the same text again returns at once.
    text_ = std::move(text);
    if (onshow) {
        onshow(*this);
    }
    if (onchange) {
        onchange();
    }
}

void quotecell::setcolours(std::int32_t background, std::int32_t foreground)
{
    if (background == background_ && foreground == foreground_) {
        return;
    }
    background_ = background;
    foreground_ = foreground;
    if (onshow) {
        onshow(*this);
    }
}

}  // namespace qarn::realtime
