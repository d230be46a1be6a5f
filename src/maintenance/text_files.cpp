/*
 * Joins lines into CR LF text and writes it in code page 932 over a file.
 */
#include "maintenance/text_files.h"

#include "platform/encoding.h"
#include "platform/files.h"

namespace qarn::maintenance {

std::string crlftext(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::optional<std::string> writelines(const std::string& path, const std::vector<std::string>& lines)
{
    const platform::WriteResult written = platform::writeFileAtomically(path, platform::cp932FromUtf8Replacing(crlftext(lines)));
    // Success is an empty optional, not an empty text, so callers can test the result itself.
    return written ? std::nullopt : std::optional<std::string>(written.reason());
}

}  // namespace qarn::maintenance
