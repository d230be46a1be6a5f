#pragma once
// The input files of the intraday and analysis tools' tests: lines in code page 932 ended
// with CR LF, written where the test says, folders made as needed.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/encoding.h"

namespace qarn::maintenance::toolfiles {

inline std::string crlf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += platform::cp932FromUtf8(line) + "\r\n";
    }
    return bytes;
}

inline void writefile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The header line of the recorded tick files.
inline const char* const tickheader = "日付,時刻,約定値,約定数量（千株）,売り気配値,買い気配値";

}  // namespace qarn::maintenance::toolfiles
