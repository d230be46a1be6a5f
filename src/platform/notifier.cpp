#include "platform/notifier.h"

#include <iostream>
#include <stdexcept>

namespace qarn::platform {

namespace {

// Used when no window has installed a notifier (command-line runs, early start-up).
class StandardErrorNotifier : public Notifier {
public:
    void message(std::string_view title, std::string_view text, MessageIcon) override
    {
        std::cerr << title << ": " << text << '\n';
    }
    Answer ask(std::string_view title, std::string_view text, MessageIcon icon, QuestionButtons,
               Answer defaultAnswer) override
    {
        message(title, text, icon);
        return defaultAnswer;
    }
    void beep() override {}
    void setBusy(bool) override {}
    void yieldToEvents() override {}
};

Notifier*& installed()
{
    static Notifier* current = nullptr;
    return current;
}

}  // namespace

Notifier& notifier()
{
    static StandardErrorNotifier fallback;
    Notifier* current = installed();
    return current != nullptr ? *current : fallback;
}

NotifierScope::NotifierScope(Notifier& notifier) : previous_(installed()) { installed() = &notifier; }

NotifierScope::~NotifierScope() { installed() = previous_; }

void ScriptedNotifier::message(std::string_view title, std::string_view text, MessageIcon icon)
{
    shown_.push_back({std::string(title), std::string(text), icon});
}

Answer ScriptedNotifier::ask(std::string_view title, std::string_view text, MessageIcon icon,
                             QuestionButtons buttons, Answer defaultAnswer)
{
    shown_.push_back({std::string(title), std::string(text), icon, true, buttons, defaultAnswer});
    if (answers_.empty()) {
        throw std::logic_error("unscripted question: " + std::string(text));
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedNotifier::setBusy(bool busy)
{
    busyDepth_ += busy ? 1 : -1;
    if (busyDepth_ < 0) {
        throw std::logic_error("the hourglass was taken back more often than shown");
    }
}

}  // namespace qarn::platform
