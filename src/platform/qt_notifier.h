#pragma once
// The notifier of the windows: Qt message boxes over the active window, the wait cursor.

#include "platform/notifier.h"

namespace qarn::platform {

class QtNotifier : public Notifier {
public:
    void message(std::string_view title, std::string_view text, MessageIcon icon) override;
    Answer ask(std::string_view title, std::string_view text, MessageIcon icon,
               QuestionButtons buttons, Answer defaultAnswer) override;
    void beep() override;
    void setBusy(bool busy) override;
    void yieldToEvents() override;
};

}  // namespace qarn::platform
