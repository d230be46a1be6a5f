/*
 * Writes the conditions of the exported titles to one text file in the settings folder. A double
 * click asks first and the window's close does not; both then go through exportsay, which shows a
 * message only when the write fails. Each title in screeningwindow is paired with the condition at
 * the same index in realtimesettings, and the file name comes from the first exported title and
 * the current time.
 */
#include "realtime/screening/window/analysis_info_export.h"

#include <filesystem>
#include <system_error>

#include "analysis/editor/formula_layout.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

// Starts the name of a new report and is also the mark by which earlierreportsdelete finds old
// ones.
constexpr const char* reportstem = "リアルタイム分析情報";
constexpr int realitemlayout = 10;

bool exported(int i)
{
    const analysistitle& title = screeningwindow.titles[static_cast<std::size_t>(i)];
    return title.active() && !title.formula.empty();
}

// The first exported title's item name; empty when none is exported.
std::string firstitemname()
{
    for (int i = 0; i < analysistitlecount; ++i) {
        if (exported(i)) {
            return screeningwindow.titles[static_cast<std::size_t>(i)].itemname;
        }
    }
    return {};
}

std::string twodigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void earlierreportsdelete()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(settings::settingsfolder, error)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test; directories are passed over.
        if (entry.is_regular_file(error) && name.rfind(reportstem, 0) == 0) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

std::string analysisinfotext()
{
    std::string text;
    for (int i = 0; i < analysistitlecount; ++i) {
        if (!exported(i)) {
            continue;
        }
        const auto at = static_cast<std::size_t>(i);
        text.append(118, '-');
        text += "\r\n\r\n" + screeningwindow.titles[at].itemname + "\r\n\r\n" +
                analysis::formulalayout(realitemlayout, settings::realtimesettings.RssAnalysisData2[at]) + "\r\n";
    }
    // With no exported title the text is empty, and analysisinfoexport still writes the file.
    return text;
}

std::string analysisinfoname(const std::string& itemname, platform::DateTime moment)
{
    // The item name is the user's text: a separator or a control character would lead the
    // file out of the settings folder or make a name the folder cannot hold.
    std::string name;
    for (char c : common::blankcollapse(itemname)) {
        // UTF-8 bytes above 0x7F are negative where char is signed and would count as below 0x20,
        // so the test needs the unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        name += c == '/' || c == '\\' || byte < 0x20 ? '_' : c;
    }
    const platform::CalendarDate date = platform::calendarDate(moment);
    const platform::TimeOfDay time = platform::timeOfDay(moment);
    std::string file = reportstem;
    // 9:07:03 on 5 March 2024 gives 2024_03_05 09_07_03.
    file += "（" + name + "） " + std::to_string(date.year) + "_" + twodigits(date.month) + "_" + twodigits(date.day) +
            " " + twodigits(time.hour) + "_" + twodigits(time.minute) + "_" + twodigits(time.second) + ".txt";
    return file;
}

platform::WriteResult analysisinfoexport()
{
    const std::string text = platform::cp932FromUtf8Replacing(analysisinfotext());
    // Must come before the write: the new file's name begins with the same stem and would be
    // deleted with the others.
    earlierreportsdelete();
    return platform::writeFileAtomically(settings::settingsfolder + analysisinfoname(firstitemname(), platform::now()),
                                         text);
}

namespace {

void exportsay(platform::Notifier& notify)
{
    const platform::WriteResult written = analysisinfoexport();
    if (!written) {
        notify.message("株ぽるてむ（リアルタイム分析情報出力）",
                       std::string(reportstem).append("を出力できません。\r\n") + written.reason(),
                       platform::MessageIcon::Error);
    }
}

}  // namespace

void analysis_Frame_DblClick(platform::Notifier& ask)
{
    const std::string question = settings::settingsfolder + "ディレクトリに\r\n" + reportstem + ".txtを出力しますか？";
    if (ask.ask("株ぽるてむ（リアルタイム分析情報出力）", question, platform::MessageIcon::Information,
                platform::QuestionButtons::YesNo, platform::Answer::Yes) == platform::Answer::Yes) {
        exportsay(ask);
    }
}

void analysisinfocloseexport(platform::Notifier& notify) { exportsay(notify); }

}  // namespace qarn::realtime
