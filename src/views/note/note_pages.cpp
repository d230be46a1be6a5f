#include "views/note/note_pages.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "common/text_split.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace qarn::views {

namespace {

constexpr std::array<const char*, notepagecount> folders = {"nikkei/database/", "nikkei/company/", "nikkei/finance/",
                                                            "nikkei/guide/", "note/"};
// The page of kinds 1 to 3 is the path followed by the stock code.
constexpr std::array<const char*, notepagecount> paths = {"", "/cdb/compinfo.cfm?scode=", "/cdb/fininfo.cfm?scode=",
                                                          "/cdb/stockinfo.cfm?scode=", ""};
constexpr std::array<std::string_view, 5> lineendtags = {"/TR", "BR", "/TBODY", "/TABLE", "/DIV"};
constexpr std::string_view writingstart = "ニュース";
constexpr int mostemptylines = 3;

bool lineends(std::string_view tag)
{
    for (std::string_view end : lineendtags) {
        if (tag == end) {
            return true;
        }
    }
    return false;
}

std::string withoutlinebreaks(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n' && c != '\t') {
            joined += c;
        }
    }
    return joined;
}

std::string pagefilebytes(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return platform::cp932FromUtf8Replacing(text);
}

}  // namespace

std::string notepagepath(int kind, std::int32_t code)
{
    return settings::appfolder + folders.at(static_cast<std::size_t>(kind)) + std::to_string(code) + ".txt";
}

std::vector<std::string> notepagelines(std::string_view page)
{
    std::vector<std::string> lines;
    std::string buffer;
    int emptyrun = 0;
    bool writing = false;
    const std::string text = withoutlinebreaks(page);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t close = std::min(text.find('>', start), text.size());
        const std::string_view part(text.data() + start, close - start);
        start = close + 1;
        const std::size_t open = part.find('<');
        if (open == std::string_view::npos || part.find('<', open + 1) != std::string_view::npos) {
            continue;
        }
        const std::string words = common::blankremove(part.substr(0, open));
        if (!words.empty()) {
            buffer += words + " ";
            continue;
        }
        if (!lineends(part.substr(open + 1))) {
            continue;
        }
        if (writing) {
            std::string line = common::blanktrimright(buffer);
            emptyrun = line.empty() ? emptyrun + 1 : 0;
            if (emptyrun <= mostemptylines) {
                lines.push_back(std::move(line));
            }
        }
        if (buffer.starts_with(writingstart)) {
            writing = true;
        }
        buffer.clear();
    }
    return lines;
}

std::string companypagefetch(std::int32_t code, int kind)
{
    const std::string pagefile = notepagepath(kind, code);
    // A work file an interrupted fetch of an older version left behind.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(pagefile).replace_extension(".htm"), ignored);

    std::string failure;
    const std::optional<std::string> page = download::pagerequest(
        download::hostpage("companyinfopage_host", settings::companyinfopage_host,
                           paths.at(static_cast<std::size_t>(kind)) + std::to_string(code)),
        1, failure);
    if (!page) {
        return failure;
    }
    const std::vector<std::string> lines = notepagelines(platform::utf8FromCp932Lenient(*page));
    if (lines.empty()) {
        return "ページに読み取れる行がありません。";
    }
    const platform::WriteResult written = platform::writeFileAtomically(pagefile, pagefilebytes(lines));
    return written.ok() ? std::string() : written.reason();
}

}  // namespace qarn::views
