#pragma once
// The quote window's "再表示": stored minute days of the chart stock drawn again bar by
// bar, the minute chart cut off after one more traded bar each time, with a wait between
// bars, so that the user can watch how each chosen day (rss_reshow_day.txt, else the
// newest) developed. It reads the minutes already loaded and writes nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qarn::realtime {

/// Set by a completed start of acquisition, cleared when the quote window closes.
extern bool feedacquiring;

/// The message of a redisplay asked for while quotes are acquired.
inline constexpr const char* redisplayrefused = "リアル株価取得中は分足チャートの再表示はできません。";

/// The minute file numbers of the days of rss_reshow_day.txt among the shown files, in
/// the file's order; the newest file alone when the file is missing or none matches.
std::vector<int> redisplayfiles();

/// What the redisplay needs of the windows: the quote window's timer and button, and the
/// chart window's redraw.
struct redisplaycontrols {
    std::function<void(bool)> enabletimer;
    std::function<void(bool)> enablebutton;
    std::function<void()> chartredraw;
};

/// The click of "再表示": refused with the message while quotes are acquired; else every
/// traded bar of each listed day drawn in turn, waiting `wait` seconds after each.
void storeddayredisplay(const redisplaycontrols& window, float wait);

/// The wait an answer to the wait prompt sets: its number, 0 for any other answer.
float redisplaywaitanswer(const std::string& answer);
inline constexpr const char* redisplaywaitprompt = "ローソク足表示後、待つ時間を秒数で指定してください。";

/// After the day dialog: the message to show about rss_reshow_day.txt, nothing when the
/// dialog was cancelled. Days before the oldest shown minute file are refused and the
/// file deleted.
std::optional<std::string> redisplaydaycheck();

}  // namespace qarn::realtime
