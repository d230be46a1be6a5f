#pragma once
// The messages and questions the store shows the user, routed through one replaceable
// handler so that tests can capture messages and script answers.

#include <functional>
#include <string>

namespace qarn::store {

enum class MessageIcon { Information, Warning, Critical };

struct MessageHandler {
    std::function<void(const std::string& text, const std::string& title, MessageIcon)> show;
    /// Yes/No question; true for Yes.
    std::function<bool(const std::string& text, const std::string& title, MessageIcon)> ask;
};

/// Installs the handler; an empty handler shows nothing and answers No.
void setmessagehandler(MessageHandler handler);

void showmessage(const std::string& text, const std::string& title, MessageIcon icon);
bool askyesno(const std::string& text, const std::string& title, MessageIcon icon);

/// The title of the program's message boxes.
inline const std::string programtitle = "株ぽるてむ";

}  // namespace qarn::store
