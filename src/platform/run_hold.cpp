#include "platform/run_hold.h"

#include <utility>
#include <vector>

namespace qarn::platform {

namespace {

// At most one run holds: a second is refused.
struct heldrun {
    bool held = false;
    const void* owner = nullptr;
    std::string what;
    RunClose close = RunClose::refused;
    std::function<void(const void*, bool)> watcher;
    std::vector<std::function<void()>> afterwards;
};

heldrun& current()
{
    static heldrun run;
    return run;
}

}  // namespace

RunHold::RunHold(const void* owner, std::string what, Notifier* notify, RunClose close)
{
    heldrun& run = current();
    if (run.held) {
        refused_ = true;
        if (notify != nullptr) {
            notify->message(programtitle, runworkingstarttext(run.what, what), MessageIcon::Information);
        }
        return;
    }
    run.held = true;
    run.owner = owner;
    run.what = std::move(what);
    run.close = close;
    if (run.watcher && close == RunClose::refused) {
        run.watcher(owner, true);
    }
}

RunHold::~RunHold()
{
    if (refused_) {
        return;
    }
    heldrun& run = current();
    const void* owner = run.owner;
    const bool watched = run.close == RunClose::refused;
    run.held = false;
    run.owner = nullptr;
    run.what.clear();
    if (run.watcher && watched) {
        run.watcher(owner, false);
    }
    std::vector<std::function<void()>> afterwards = std::move(run.afterwards);
    run.afterwards.clear();
    for (const auto& then : afterwards) {
        then();
    }
}

std::optional<std::string> runworking()
{
    const heldrun& run = current();
    return run.held ? std::optional<std::string>(run.what) : std::nullopt;
}

bool runworkingin(const void* owner)
{
    const heldrun& run = current();
    return run.held && owner != nullptr && run.owner == owner;
}

bool runrefusescloseof(const void* owner)
{
    return runworkingin(owner) && current().close == RunClose::refused;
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

void runwatcherset(std::function<void(const void* owner, bool working)> watcher)
{
    current().watcher = std::move(watcher);
}

void whenrunsend(std::function<void()> then)
{
    heldrun& run = current();
    if (run.held) {
        run.afterwards.push_back(std::move(then));
    } else {
        then();
    }
}

}  // namespace qarn::platform
