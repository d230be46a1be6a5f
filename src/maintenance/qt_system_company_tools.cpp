// The system window's company-data tools of the tab ツール２.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "maintenance/maintenance2_form.h"
#include "maintenance/qt_company_tools.h"
#include "maintenance/trading_units.h"
#include "platform/notifier.h"

namespace qarn::maintenance {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

platform::Answer ask(const std::string& question, platform::QuestionButtons buttons)
{
    return platform::notifier().ask(platform::programtitle, question, platform::MessageIcon::Information, buttons,
                                    platform::Answer::No);
}

/// 売買単位: the list rebuilt from the pages (Yes) or from the units in memory (No).
void Command37_Click(maintenance2_Form& form)
{
    form.runtool(form.ProgressBar2, form.meigaralabel2, [&] {
        const platform::Answer answer =
            ask("売買単位情報をインターネットにアクセスして作り直しますか", platform::QuestionButtons::YesNoCancel);
        if (answer == platform::Answer::Yes) {
            tradingunitsfetch(progressshown(form.ProgressBar2, form.meigaralabel2));
        } else if (answer == platform::Answer::No) {
            if (const std::optional<std::string> refused = tradingunitlistwrite()) {
                warn(*refused);
            }
        }
    });
}

}  // namespace

void systemcompanytoolswire(maintenance2_Form& form)
{
    buttonwire(form, "Command37", [&form] { Command37_Click(form); });
}

}  // namespace qarn::maintenance
