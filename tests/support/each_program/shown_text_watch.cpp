// Linked into every test program: each text a box shows during a test (through the test
// notifier or the standard-error fallback) is read for English words, and a test whose run
// shows one fails, wherever the text came from.

#include "platform/notifier.h"
#include "support/user_texts.h"

#include <gtest/gtest.h>

namespace {

const bool watching = [] {
    qarn::platform::shownwatch = [](std::string_view text) {
        if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
            return;
        }
        if (const std::optional<std::string> english = qarn::testing::englishin(text)) {
            ADD_FAILURE() << "a box shows English (" << *english << "): " << text;
        }
    };
    return true;
}();

}  // namespace
