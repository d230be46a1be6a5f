/*
 * Turns a company page from the web into a per-stock text file. companypagefetch runs the chain:
 * the request returns code page 932 bytes, these become UTF-8 for notepagelines, and the kept
 * lines are encoded back for the file. The old page file is touched only by the last step, so each
 * earlier failure can simply return its reason.
 */
#include "views/note/note_pages.h"

#include <array>
#include <filesystem>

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
constexpr std::string_view writingstart = "ニュース";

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
    // Kind 1 and code 1301 give appfolder + "nikkei/company/1301.txt". No separator is added, so
    // appfolder must end in one. at() throws for a kind outside 0 to 4, a negative one included.
    return settings::appfolder + folders.at(static_cast<std::size_t>(kind)) + std::to_string(code) + ".txt";
}

std::vector<std::string> notepagelines(std::string_view page)
{
    return download::tagtextlines(page, writingstart);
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
    // Without this check a page with no usable line would replace the saved text with an empty
    // file.
    if (lines.empty()) {
        return "ページに読み取れる行がありません。";
    }
    const platform::WriteResult written = platform::writeFileAtomically(pagefile, pagefilebytes(lines));
    return written.ok() ? std::string() : written.reason();
}

}  // namespace qarn::views
