/*
 * Stores a cell's text and colours, telling the view and then the change handler only when
 * something differs, and brings number texts to one written form.
 */
#include "realtime/feed/quote_cell.h"

#include <utility>

#include "common/text_split.h"
#include "platform/numbers.h"

namespace qarn::realtime {

void quotecell::settext(std::string text)
{
    if (text == text_) {
        return;
    }
    // The new text is stored before the handlers run, so a handler that sets the same text again
    // returns at once and the nesting ends.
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

std::optional<std::string> fourdecimaltext(double value)
{
    const std::optional<platform::Money> money = platform::moneyFromDouble(value);
    if (!money) {
        return std::nullopt;
    }
    return platform::formatNumber(platform::moneyToDouble(*money));
}

void tidynumber(quotecell& cell)
{
    const std::optional<double> value = platform::parseNumber(cell.text());
    // "812" splits into one part and stays untouched; "12.3400" splits into two and is rewritten.
    if (!value || common::textsplit(cell.text(), ".").size() < 2) {
        return;
    }
    if (std::optional<std::string> text = fourdecimaltext(*value)) {
        cell.settext(std::move(*text));
    }
}

}  // namespace qarn::realtime
