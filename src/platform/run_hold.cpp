#include "platform/run_hold.h"

#include <utility>

namespace qarn::platform {

RunHold::RunHold(const QWidget* owner, std::string what, Notifier* notify, RunClose close)
{
    if (runheld() && (notify == nullptr || yieldpassing())) {
        refused_ = true;
        if (notify != nullptr) {
            notify->message(programtitle, runworkingstarttext(*runworking(), what), MessageIcon::Information);
        }
        return;
    }
    holdbegin(owner, std::move(what), close);
}

RunHold::~RunHold()
{
    if (!refused_) {
        holdend();
    }
}

void heldpass(const QWidget* owner, std::string what, std::source_location where)
{
    if (yieldpassing()) {
        return;
    }
    const RunHold pass(owner, std::move(what));
    pass.yieldToEvents(where);
}

std::string runworkingclosetext(std::string_view what)
{
    return "「" + std::string(what) + "」の実行中は終了できません。\r\n終わってから、もう一度終了してください。";
}

std::string runworkingstarttext(std::string_view working, std::string_view refused)
{
    return "「" + std::string(working) + "」の実行中は「" + std::string(refused) +
           "」を始められません。\r\n終わってから、もう一度行ってください。";
}

}  // namespace qarn::platform
