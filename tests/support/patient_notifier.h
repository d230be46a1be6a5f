#pragma once
// The notifier of a road that starts the feed program by 実行: it answers the preparation
// question only once the feed program listens.

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/notifier.h"
#include "platform/quote_link.h"

namespace qarn::testing {

/// Answers the preparation question only once the feed program accepts a connection, as a
/// user who waits for it does: its socket file appears a moment before it listens, and a
/// loaded machine or an instrumented build can take seconds to start it. Other questions
/// are answered at once.
class PatientNotifier : public platform::ScriptedNotifier {
public:
    explicit PatientNotifier(std::string socket) : socket_(std::move(socket)) {}
    platform::Answer ask(std::string_view title, std::string_view text, platform::MessageIcon icon,
                         platform::QuestionButtons buttons, platform::Answer defaultAnswer) override
    {
        const bool preparation = title == "株ぽるてむ（リアルタイム株価取得準備）";
        for (int wait = 0; preparation && wait < 3000 && !listening(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ScriptedNotifier::ask(title, text, icon, buttons, defaultAnswer);
    }

private:
    bool listening() const
    {
        std::string reason;
        const int fd = platform::quotelinkconnect(socket_, reason);
        if (fd >= 0) {
            ::close(fd);
        }
        return fd >= 0;
    }

    std::string socket_;
};

}  // namespace qarn::testing
