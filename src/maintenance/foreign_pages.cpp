/*
 * Gives the foreign market tools their common steps around a download: checking hosts and names,
 * building query values, fetching and saving a page, and reading list files. Problems come back as
 * message texts or entries in the caller's lists, so the caller decides whether its run stops.
 * daylistread builds on listfileread, and queryvalue and safefilename share one character test
 * with different extra characters.
 */
#include "maintenance/foreign_pages.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "download/page_reading.h"
#include "maintenance/price_edits.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

constexpr int pagetries = 3;

bool namecharacter(char c, std::string_view others)
{
    // The cast matters: isalnum is undefined for the negative values a plain char can hold in
    // non-ASCII text.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || others.find(c) != std::string_view::npos;
}

}  // namespace

std::string foreignfolder(const std::string& name)
{
    const std::string folder = settings::appfolder + name + "/";
    std::error_code ignored;  // a folder that cannot be made fails the writes into it
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::string pagefetchsaved(const download::pageaddress& page, const std::string& pagefile,
                           std::vector<std::string>& failed)
{
    std::string failure;
    std::optional<std::string> body = download::pagerequest(page, pagetries, failure);
    if (!body) {
        failed.push_back(failure);
    }
    // Written after a failure too, as an empty file, so that an earlier page is not left to look
    // like this one.
    platform::replaceFile(pagefile, body.value_or(std::string()));
    return body.value_or(std::string());
}

std::optional<std::string> hostunset(std::initializer_list<hostsetting> hosts)
{
    for (const hostsetting& setting : hosts) {
        if (setting.host.empty()) {
            return download::hostunsetfailure(setting.key);
        }
    }
    return std::nullopt;
}

std::string parttext(const common::TextParts& parts, long long k)
{
    // Lets callers ask for pieces at fixed offsets without knowing how long the line is.
    return parts.contains(k) ? download::beforetag(parts[k]) : std::string();
}

std::string queryvalue(std::string_view text)
{
    std::string value;
    for (char c : text) {
        if (namecharacter(c, "^,=.-_~")) {
            value += c;
        } else {
            // Room for "%", two hex digits and the end mark. "a&b" becomes "a%26b"; a multi-byte
            // UTF-8 character gives one escape a byte.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            value += escaped;
        }
    }
    return value;
}

bool safefilename(std::string_view name)
{
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        // A slash, backslash, colon or space refuses the name, so it cannot add a folder to the
        // path it is joined to.
        if (!namecharacter(c, ".-^=_")) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<platform::DateTime>> daylistread(const std::string& path, std::string& failure)
{
    std::string listfailure;
    const std::optional<std::vector<std::string>> lines = listfileread(path, listfailure);
    // One message covers both the missing and the empty file, so the reader's own text is not
    // used. Success thus means at least one date, which callers of front() and back() rely on.
    if (!lines || lines->empty()) {
        failure = "取引日のファイルがないか、空です。（" + path + "）";
        return std::nullopt;
    }
    std::vector<platform::DateTime> dates;
    for (const std::string& line : *lines) {
        const std::optional<platform::DateTime> date = platform::parseDate(line);
        if (!date) {
            // Each earlier line gave one date, so with two dates read the bad line is the third.
            // One such line refuses the whole list; the order of the dates is not checked.
            failure = path + "：" + std::to_string(dates.size() + 1) + "行目が日付ではありません。（" + line + "）";
            return std::nullopt;
        }
        dates.push_back(*date);
    }
    return dates;
}

std::optional<std::vector<std::string>> listfileread(const std::string& path, std::string& failure)
{
    // failure is set only here and is otherwise left as the caller had it.
    if (path.empty() || std::filesystem::is_directory(path) || !platform::readFileBytes(path)) {
        failure = "ファイルが見つかりません。（" + path + "）";
        return std::nullopt;
    }
    return textfileutf8lines(path);
}

}  // namespace qarn::maintenance
