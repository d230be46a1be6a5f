/*
 * Builds a labelled text from a start-up failure and the current folder settings, converts it to
 * code page 932 line by line and writes it to the application folder. The text is assembled in
 * UTF-8 first, and its CR LF ends are what the conversion splits on.
 */
#include "app/error_report.h"

#include <utility>
#include <vector>

#include "app/app_state.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace qarn::app {

std::string startuperrorreporttext(const StartupFailure& failure, const std::string& launchfolder)
{
    // The folders are read when the report is made. One that the start-up had not reached yet is
    // empty and leaves just its label, which shows how far it got.
    const std::vector<std::pair<const char*, std::string>> lines = {
        {"株ぽるてむエラーＮＯ：", std::to_string(failure.step)},
        {"エラー番号：", std::to_string(failure.errornumber)},
        {"エラー文字列：", failure.errortext},
        {"起動パス：", launchfolder},
        {"アプリケーションパス：", settings::appfolder},
        {"コマンドライン初期設定パス：", commandlinefolder},
        {"初期設定パス：", settings::settingsfolder},
        {"システム用ディレクトリ：", settings::systemfolder},
        {"ランダム形式ディレクトリ：", settings::pricefolder},
        {"リアルタイムランダム形式ディレクトリ：", settings::minutefolder},
        {"ラムディスクディレクトリ：", settings::ramdiskfolder},
    };
    std::string text;
    for (const auto& [label, value] : lines) {
        text += label;
        text += value;
        text += "\r\n";
    }
    return text;
}

namespace {

/// The report in code page 932; a line that has no code page 932 form (a folder name in
/// another script) keeps its label and shows "?" for its value.
std::string cp932Lines(const std::string& text)
{
    std::string bytes;
    std::size_t start = 0;
    while (start < text.size()) {
        // Relies on the text ending in CR LF, as startuperrorreporttext leaves it: start moves on
        // by end + 2 and reaches the text's size after the last line.
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        // Each line is converted by itself, so a folder name that cannot be encoded costs only its
        // own value and the rest of the report survives.
        try {
            bytes += platform::cp932FromUtf8(line);
        } catch (const platform::EncodingError&) {
            // The first full-width colon closes the label, so a later one inside the value does no
            // harm. Its length is added because it takes several bytes in UTF-8 and must be kept
            // whole.
            const std::size_t colon = line.find("：");
            bytes += platform::cp932FromUtf8(line.substr(0, colon + std::string("：").size())) + "?";
        }
        bytes += "\r\n";
        start = end + 2;
    }
    return bytes;
}

}  // namespace

std::string startuperrorreportwrite(const StartupFailure& failure, const std::string& launchfolder)
{
    const std::string path = settings::appfolder + startuperrorfilename;
    const std::string bytes = cp932Lines(startuperrorreporttext(failure, launchfolder));
    // The empty string is the only sign of a failed write, so a caller should test it before
    // passing the path to startuperrormessage.
    return platform::writeFileAtomically(path, bytes) ? path : std::string();
}

std::string startuperrormessage(const std::string& reportpath)
{
    return "エラー情報が" + reportpath + "に出力されています。";
}

}  // namespace qarn::app
