/*
 * Passes messages and yes/no questions to one shared, replaceable handler; a message with no show
 * callback set is dropped silently.
 */
#include "store/messages.h"

namespace qarn::store {

namespace {
MessageHandler handler;
}

void setmessagehandler(MessageHandler newHandler) { handler = std::move(newHandler); }

void showmessage(const std::string& text, const std::string& title, MessageIcon icon)
{
    if (handler.show) {
        handler.show(text, title, icon);
    }
}

bool askyesno(const std::string& text, const std::string& title, MessageIcon icon)
{
    // With no ask callback set, the question counts as answered no.
    return handler.ask ? handler.ask(text, title, icon) : false;
}

}  // namespace qarn::store
