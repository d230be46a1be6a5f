/*
 * Converts the lines into one block of bytes and appends it in one go, remembering each path that
 * failed so that its warning is shown once until the reset.
 */
#include "realtime/feed/trace_append.h"

#include <fstream>
#include <set>

#include "platform/encoding.h"
#include "platform/notifier.h"

namespace qarn::realtime {
namespace {

std::set<std::string> unwritable;

}  // namespace

bool traceappend(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += platform::cp932FromUtf8Replacing(line) + "\r\n";
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
    // Closing flushes the buffer, so the test below also catches an error that arises at the
    // flush.
    out.close();
    if (out) {
        return true;
    }
    if (unwritable.insert(path).second) {
        platform::notifier().message(platform::programtitle, "トレースファイル（" + path + "）に書き込めません。",
                                     platform::MessageIcon::Warning);
    }
    return false;
}

void traceappendreset() { unwritable.clear(); }

}  // namespace qarn::realtime
