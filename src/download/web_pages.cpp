/*
 * Downloads web pages, keeps them as work files in the yahoo folder and cuts them into lines and
 * fields for parsing. An address from hostpage goes through pagerequest, which pagefetch wraps
 * with a fixed number of tries. The save functions write a body to disk and hand back what the
 * file then holds. The line functions cut the code page 932 bytes first and decode each piece
 * afterwards, so an undecodable piece costs only itself. The one state changed here outside the
 * files is failedpages, which pagefetch extends when a host is not set.
 */
#include "download/web_pages.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "common/eucjp_convert.h"
#include "common/number_helpers.h"
#include "download/download_tables.h"
#include "common/text_split.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr int pagerequesttries = 3;

// Adds one piece more than the line has line feeds: "a\nb\n" gives "a", "b" and "", and an empty
// line gives one empty piece.
void appendpieces(std::string_view line, std::vector<std::string>& pieces)
{
    std::size_t start = 0;
    while (true) {
        std::size_t lf = line.find('\n', start);
        pieces.emplace_back(line.substr(start, lf == std::string_view::npos ? lf : lf - start));
        if (lf == std::string_view::npos) {
            return;
        }
        start = lf + 1;
    }
}

// Cutting comes before this decoding; no character is split, as a line feed byte is never the
// second byte of a code page 932 character.
std::vector<std::string> utf8pieces(std::vector<std::string> pieces)
{
    for (std::string& piece : pieces) {
        piece = utf8orempty(piece);
    }
    return pieces;
}

/// The first line's line-feed pieces when they are more than ten, else the lines up to
/// the limit; each decoded.
std::vector<std::string> listlines(std::string_view bytes, std::size_t limit, std::string (*decode)(std::string_view))
{
    std::vector<std::string> lines;
    std::vector<std::string> all = common::pagelines(bytes);
    appendpieces(all.empty() ? std::string_view() : all.front(), lines);
    // Eleven or more pieces are all returned and the limit is not applied; with ten or fewer the
    // page's own lines are used instead, cut to the limit.
    if (lines.size() <= 10) {
        lines = std::move(all);
        lines.resize(std::min(lines.size(), limit));
    }
    for (std::string& line : lines) {
        line = decode(line);
    }
    return lines;
}

}  // namespace

// Trailing slashes go, so "host//" becomes "host"; a host of slashes alone becomes empty and
// pagerequest then treats it as not set.
pageaddress hostpage(std::string hostkey, const std::string& host, std::string path)
{
    std::string trimmed = host;
    while (!trimmed.empty() && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    return {std::move(hostkey), std::move(trimmed), std::move(path)};
}

std::string pagefetch(const pageaddress& page)
{
    std::string failure;
    std::optional<std::string> body = pagerequest(page, pagerequesttries, failure);
    if (!body && page.host.empty()) {
        failedpages.push_back(failure);  // unlike a failed request, a host not set is the user's to mend
    }
    // A failed request and an empty body both come back as an empty string.
    return body.value_or(std::string());
}

std::string hostunsetfailure(const std::string& hostkey)
{
    return "qarn.iniの[Bus]の" + hostkey + "にページのアドレスを指定して下さい。";
}

// Check the result, not failure: a success after a failed try leaves the earlier error text in
// failure. With tries below 1 and a host set, nothing is requested and failure stays as it was.
std::optional<std::string> pagerequest(const pageaddress& page, int tries, std::string& failure)
{
    if (page.host.empty()) {
        failure = hostunsetfailure(page.hostkey);
        return std::nullopt;
    }
    // A negative setting is raised to 0 first, since the cast would turn it into a huge limit.
    auto maxbytes = static_cast<std::size_t>(std::max(settings::pagebody_maxbytes, 0));
    for (int attempt = 1; attempt <= tries; ++attempt) {
        platform::notifier().yieldToEvents();
        platform::HttpResult result = platform::httpget(page.url(), 30, maxbytes);
        if (result.ok) {
            return std::move(result.body);
        }
        failure = page.url() + "：" + result.error;
    }
    return std::nullopt;
}

std::string workfilepath(const std::string& name) { return settings::appfolder + "yahoo/" + name; }

void workfilesremove(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        std::error_code ignored;
        // The error code form does not throw when a file can't be deleted, so the remaining names
        // are still handled.
        std::filesystem::remove(workfilepath(name), ignored);
    }
}

namespace {

std::string pagesaveat(const std::string& page, const std::string& path)
{
    platform::replaceFile(path, page);
    // Returns the bytes read back from disk, or an empty string when the file can't be read.
    return platform::readFileBytes(path).value_or(std::string());
}

}  // namespace

std::string pagesave(const std::string& page, const std::string& name)
{
    platform::makeFolders(settings::appfolder + "yahoo");
    return pagesaveat(page, workfilepath(name));
}

std::string pagesaveconverted(const std::string& page, const std::string& rawname, const std::string& textname)
{
    platform::makeFolders(settings::appfolder + "yahoo");
    return pagesaveconvertedat(page, workfilepath(rawname), workfilepath(textname));
}

std::string pagesaveconvertedat(const std::string& page, const std::string& rawpath, const std::string& textpath)
{
    // The raw file is written and read back before the conversion, so the text file is made from
    // the saved bytes. The folders of both paths must already exist.
    return pagesaveat(common::eucjptosjis(pagesaveat(page, rawpath)), textpath);
}

std::vector<std::string> pagerows(std::string_view text)
{
    std::vector<std::string> pieces;
    for (const std::string& line : common::pagelines(text)) {
        appendpieces(line, pieces);
    }
    return pieces;
}

std::vector<std::string> pagepieces(std::string_view cp932) { return utf8pieces(pagerows(cp932)); }

std::vector<std::string> firstlinepieces(std::string_view cp932)
{
    std::vector<std::string> pieces;
    std::vector<std::string> lines = common::pagelines(cp932);
    appendpieces(lines.empty() ? std::string_view() : lines.front(), pieces);
    return utf8pieces(std::move(pieces));
}

std::vector<std::string> listpagelines(std::string_view cp932, std::size_t limit)
{
    return listlines(cp932, limit, utf8orempty);
}

std::vector<std::string> listpagelineslenient(std::string_view bytes, std::size_t limit)
{
    return listlines(bytes, limit, platform::utf8FromCp932Lenient);
}

std::string utf8orempty(std::string_view cp932)
{
    // An empty result keeps the piece's place in its list, so the positions of later lines don't
    // shift.
    try {
        return platform::utf8FromCp932(cp932);
    } catch (const platform::EncodingError&) {
        return {};
    }
}

// Splits the text at each '>' and collects words until a line-end tag. In "100</TD></TR>" the part
// "100</TD" adds "100 " to the buffer, then "</TR" ends the line as "100". Words after the last
// line-end tag are not returned.
std::vector<std::string> tagtextlines(std::string_view text, std::string_view after)
{
    // Compared exactly, so a tag in small letters or with attributes does not end a line.
    constexpr std::array<std::string_view, 5> lineendtags = {"/TR", "BR", "/TBODY", "/TABLE", "/DIV"};
    constexpr int mostemptylines = 3;
    std::string joined;
    joined.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n' && c != '\t') {
            joined += c;
        }
    }
    std::vector<std::string> lines;
    std::string buffer;
    int emptyrun = 0;
    bool writing = after.empty();
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t close = std::min(joined.find('>', start), joined.size());
        const std::string_view part(joined.data() + start, close - start);
        start = close + 1;
        const std::size_t open = part.find('<');
        // Parts without '<' or with more than one are skipped whole, including any words in them.
        if (open == std::string_view::npos || part.find('<', open + 1) != std::string_view::npos) {
            continue;
        }
        const std::string words = common::blankremove(part.substr(0, open));
        if (!words.empty()) {
            buffer += words + " ";
            continue;
        }
        if (std::find(lineendtags.begin(), lineendtags.end(), part.substr(open + 1)) == lineendtags.end()) {
            continue;
        }
        if (writing) {
            std::string line = common::blanktrimright(buffer);
            emptyrun = line.empty() ? emptyrun + 1 : 0;
            // Up to three empty lines in a row are kept and further ones dropped, until a line
            // with words resets the count.
            if (emptyrun <= mostemptylines) {
                lines.push_back(std::move(line));
            }
        }
        // Set after the push, so the line that starts with the marker is itself left out and
        // output begins with the next one.
        writing = writing || buffer.starts_with(after);
        buffer.clear();
    }
    return lines;
}

std::string textpart(std::string_view text, std::string_view separator, int n)
{
    return std::string(common::textsplitpart(text, separator, n));
}

// Text without '<' is returned whole, because substr accepts npos as its length.
std::string beforetag(std::string_view text) { return std::string(text.substr(0, text.find('<'))); }

// Drops thousands commas and quotes wherever they stand: "1,234" in quotes becomes 1234.
std::string pagefieldtext(std::string_view text)
{
    std::string field;
    for (char c : text) {
        if (c != ',' && c != '"') {
            field += c;
        }
    }
    return field;
}

}  // namespace qarn::download
