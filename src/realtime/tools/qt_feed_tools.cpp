// The feed window's report buttons. Each run takes its button out of use and shows the
// hourglass until it ends; a message of the run is shown as a warning.

#include <QPushButton>

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/run_hold.h"
#include "realtime/board/quote_window.h"
#include "realtime/board/rss_form.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/tools/analysis_values_export.h"
#include "realtime/tools/feed_tools.h"
#include "realtime/tools/holdings_change.h"
#include "realtime/tools/mpoint_survey.h"
#include "realtime/tools/tick_check.h"

namespace qarn::realtime {

namespace {

/// Runs the tool with the window's button disabled; a run never starts inside another, and
/// the window stays open until it ends.
void buttonrun(QPushButton* rss_Form::*button, const std::function<std::optional<std::string>()>& tool)
{
    rss_Form* window = rss_Form::current();
    if (window == nullptr) {
        return;
    }
    QPushButton* pressed = window->*button;
    const platform::RunHold run(window, pressed->text().toStdString());
    if (run.refused()) {
        return;
    }
    pressed->setEnabled(false);
    std::optional<std::string> failure;
    {
        const platform::Hourglass hourglass;
        try {
            failure = tool();
        } catch (const std::exception& error) {
            failure = platform::usertext(error);
        }
    }
    if (failure) {
        platform::notifier().message(platform::programtitle, *failure, platform::MessageIcon::Warning);
    }
    pressed->setEnabled(true);
}

/// The survey range the user gives; the default for an empty, cancelled or non-numeric
/// answer.
std::int32_t surveyrange()
{
    const std::optional<std::string> answer =
        platform::notifier().inputBox("株ぽるてむ（Ｍポイント情報調査範囲）", "Ｍポイント情報調査範囲を数字で指定してください。",
                                      std::to_string(defaultsurveyrange));
    const std::optional<double> number = answer ? platform::parseNumber(*answer) : std::nullopt;
    const std::optional<std::int32_t> whole = number ? platform::toInt32(*number) : std::nullopt;
    return whole.value_or(defaultsurveyrange);
}

}  // namespace

void feedtoolcommandsinstall()
{
    quotewindowcalls& calls = quotewindowcommands();
    calls.tick_Command_Click = [] {
        buttonrun(&rss_Form::tick_Command, [] { return tickcheckrun([] { platform::notifier().yieldToEvents(); }); });
    };
    calls.analysis_item_Command_Click = [] {
        buttonrun(&rss_Form::analysis_item_Command,
                  [] { return analysisvaluesexport([] { platform::notifier().yieldToEvents(); }); });
    };
    calls.hold_kabu_Command_Click = [] {
        buttonrun(&rss_Form::hold_kabu_Command, [] {
            std::array<float, holdingsfutures.size()> opens{};
            for (std::size_t i = 0; i < holdingsfutures.size(); ++i) {
                opens[i] = trackedrange(holdingsfutures[i]).open;
            }
            return holdingschangewrite(opens);
        });
    };
    calls.Mpoint_Command_Click = [] {
        buttonrun(&rss_Form::Mpoint_Command, [] {
            const std::int32_t range = surveyrange();
            return mpointsurvey(feedwindowsurvey, range);
        });
    };
}

}  // namespace qarn::realtime
