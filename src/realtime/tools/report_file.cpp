/*
 * Hands the tools' report bytes to the atomic file write and turns its result into their optional
 * failure message.
 */
#include "realtime/tools/report_file.h"

#include "platform/files.h"

namespace qarn::realtime {

std::optional<std::string> reportreplace(const std::string& path, std::string_view bytes)
{
    const platform::WriteResult written = platform::writeFileAtomically(path, bytes);
    if (!written) {
        return written.reason();
    }
    return std::nullopt;
}

}  // namespace qarn::realtime
