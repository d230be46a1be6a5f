/*
 * Joins the program arguments into one text and splits it at its first two slashes into a stock
 * code and a folder. A part that cannot be used falls back to 0 or an empty string, independently
 * of the other.
 */
#include "app/command_line.h"

#include <filesystem>
#include <system_error>

#include "common/text_split.h"
#include "platform/numbers.h"

namespace qarn::app {

namespace {

std::int32_t codeFrom(std::string_view part)
{
    if (!platform::isNumeric(part)) {
        return 0;
    }
    const auto number = platform::parseNumber(common::blankremove(part));
    if (!number) {
        return 0;
    }
    return platform::toInt32(*number).value_or(0);
}

std::string folderFrom(std::string_view part)
{
    const std::string folder(part);
    std::error_code error;
    // The file name is appended without a separator, so "/home/me/qarn" would look for
    // "/home/me/qarnqarn.ini" and is turned down unless that file exists.
    if (folder.empty() || !std::filesystem::is_regular_file(folder + "qarn.ini", error)) {
        return {};
    }
    return folder;
}

}  // namespace

std::string commandlinetext(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            text += ' ';
        }
        text += argv[i];
    }
    return text;
}

CommandLine commandlineparse(std::string_view text)
{
    CommandLine result;
    const std::size_t first = text.find('/');
    if (first == std::string_view::npos) {
        return result;
    }
    // With "/7203//home/me/qarn/" the rest is "7203//home/me/qarn/" and the second slash is at 4,
    // which gives code 7203 and folder "/home/me/qarn/".
    const std::string_view rest = text.substr(first + 1);
    const std::size_t second = rest.find('/');
    result.code = codeFrom(rest.substr(0, second));
    if (second != std::string_view::npos) {
        result.folder = folderFrom(rest.substr(second + 1));
    }
    return result;
}

}  // namespace qarn::app
