/*
 * Holds the one screening window record that the passes and runs share, and reads the day-file
 * choice from its text.
 */
#include "realtime/screening/screening_state.h"

#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/numbers.h"
#include "realtime/board/feed_scheduler.h"

namespace qarn::realtime {

std::unique_ptr<formula::EvaluationContext> screeningcontextmake()
{
    auto context = std::make_unique<formula::EvaluationContext>();
    context->orders.entrymagnification = 1;
    return context;
}

screeningwindowrecord screeningwindow;

void screeningwindowreset()
{
    // The assignment destroys the old evaluation context, so references into it end here;
    // secondcodechosen lies outside the record and is cleared separately.
    screeningwindow = screeningwindowrecord{};
    secondcodechosen.clear();
}

std::string dayfilechoicestem()
{
    return common::textsplit(screeningwindow.dailyfiletext, ".")[1];
}

std::optional<int> dayfilechoicenumber()
{
    // For "qarnt0003.dat" this takes "0003", giving 3.
    const auto number = platform::parseNumber(common::textmid(screeningwindow.dailyfiletext, 6, 4));
    if (!number) {
        return std::nullopt;
    }
    const auto whole = platform::toInt16(*number);
    return whole ? std::optional<int>(*whole) : std::nullopt;
}

}  // namespace qarn::realtime
