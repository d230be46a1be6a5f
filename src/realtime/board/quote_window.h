#pragma once
// The quote window's state apart from its widgets: the session's minute slots, the
// options set again at each opening, and the calls its one-second timer and its tool
// buttons make into the parts of the feed that own that work. A tool whose call is not
// installed leaves its button disabled.

#include <cstdint>
#include <functional>
#include <string>

namespace qarn::realtime {

/// The minute slots of the session's fixed times, computed as the window opens.
struct sessionminuteslots {
    std::int16_t slot0900 = 0;
    std::int16_t slot1105 = 0;
    std::int16_t slot1115 = 0;
    std::int16_t slot1225 = 0;
    std::int16_t slot1226 = 0;
    std::int16_t slot1227 = 0;
    std::int16_t slot1228 = 0;
    std::int16_t slot1229 = 0;
    std::int16_t slot1230 = 0;
    std::int16_t slot1505 = 0;
    std::int16_t slot1515 = 0;
    std::int16_t slot1625 = 0;
    std::int16_t slot1626 = 0;
    std::int16_t slot1627 = 0;
    std::int16_t slot1628 = 0;
    std::int16_t slot1629 = 0;
    std::int16_t slot1630 = 0;
    std::int16_t slot2700 = 0;
    std::int16_t slot2900 = 0;
    std::int16_t slot3000 = 0;
    std::int16_t slot3015 = 0;
    std::int16_t slot3100 = 0;
    std::int16_t slot3200 = 0;
    std::int16_t slot3245 = 0;
    std::int16_t slot3259 = 0;
    std::int16_t slot325959 = 0;  // the last second of the session's morning, 08:59:59
};
sessionminuteslots sessionslotscompute();

struct quotewindowstate {
    sessionminuteslots minuteslots;
    /// The chart redisplay keeps its interval in the first half hour of each session;
    /// off, it waits ten times as long then.
    bool openingreshownormal = true;
};
extern quotewindowstate quotewindow;

/// The opening steps that touch no control: the flags and slots, settings groups 14, 231
/// and 21 and the settings file, the preferred markets, the stock list of the board, the
/// real-time work file; the day lists of the replay tools are deleted. A settings or work
/// file that cannot be read is reported; the window opens all the same.
void quotewindowopening();
/// The session of a closing at the clock reading "hh:nn": 1 (evening) from 15:45 through
/// 08:59 of the next morning, else 0.
int closingsession(const std::string& hourminute);
/// The window's shown clock, "yyyy年mm月dd日" and "hh:nn:ss", as the day files take it:
/// "yyyy/mm/dd hh:nn:ss".
std::string shownclocktext(const std::string& datelabel, const std::string& timelabel);
/// The closing steps that touch no control: the day files of the session, group 21, every
/// link dropped, the chart stock brought up to date after an appended day, the minute and
/// tick files copied back and the relay closed. Nothing is asked and nothing can stop it;
/// a file that cannot be written is reported and the next step runs.
void quotewindowclosing(const std::string& shownclock);

/// What the window's timer and tool buttons run.
struct quotewindowcalls {
    /// Each tick of the one-second timer Timer1.
    std::function<void()> Timer1_Timer;
    std::function<void()> rss_update_Command_Click;     // 株価更新
    std::function<void()> rss_reshow_Command_Click;     // 再表示
    std::function<void()> admput_Command_Click;         // adm更新
    std::function<void()> tick_Command_Click;           // tick確認
    std::function<void()> analysis_item_Command_Click;  // 分析値
    std::function<void()> hold_kabu_Command_Click;      // 持株情報
    std::function<void()> Mpoint_Command_Click;         // Ｍポイント
};
quotewindowcalls& quotewindowcommands();

/// The state as before the window first opens (tests).
void quotewindowreset();

}  // namespace qarn::realtime
