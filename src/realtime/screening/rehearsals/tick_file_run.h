#pragma once
// 株価分析: the recorded ticks of the stocks of a stock file over the days of the
// analysis-day file replayed as if they arrived live. The ticks are converted and loaded
// into one list, each stored into the minute files as the live recording does, and the
// tick-file pass runs at the first tick and whenever the simulated time has moved on by
// the screening interval within the chosen session window; its orders go to the
// automatic-order program as records of a run over recorded data.
//
// The run cannot be cancelled; window events run at every stock and tick. On every way
// out, a failure midway included, the counts of the minute files, the simulated mode, the
// chart stock's series, the timer and the button are put back.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dates.h"
#include "platform/notifier.h"
#include "realtime/screening/rehearsals/simulated_run.h"

namespace qarn::realtime {

/// What the run keeps while the window lives: the stock-day in hand (the moment of the
/// tick that began it and its data slot) and the caption of Frame1 with its highlight.
struct tickfilerunrecord {
    platform::DateTime daystart = 0;
    std::int16_t dayslot = 0;
    std::string frame1caption = "値動き情報ファイルによる株価分析（シミュレーション）";
    bool frame1highlighted = false;  // QBColor(9) while the order trace is written
};
extern tickfilerunrecord tickfilerun;

/// Start values (tests).
void tickfilerunreset();

/// The window's side of the run beyond the simulated run's: the shown day reloaded at the
/// end (dailyfile_Combo_Click), the clock labels shown after each pass and Label7 after
/// each stock-day's second stock.
struct tickfilerunview {
    simulatedrunview run;
    std::function<void()> dayfilereload;
    std::function<void()> clockshown;
    std::function<void()> secondstockshown;
};

/// Whether a tick at the time ("hh:nn:ss") lies in the analysis window of the option of
/// Effective_analysis_time_Option: 0 always, 1 the day session, 2 the evening and night,
/// 3 the morning session, 4 the afternoon session; any other option always.
bool tickinanalysiswindow(int option, const std::string& time);

/// The interval as "hhnnss".
std::string intervalpattern(std::int32_t seconds);
/// The time between two moments as "hhnnss", its absolute value with whole days dropped.
std::string elapsedpattern(platform::DateTime from, platform::DateTime to);

/// The click of 株価分析.
void rss_update_Command_Click(const tickfilerunview& view, platform::Notifier& notify);

/// A button released on 銘柄ファイル：: with the right button, Shift and Ctrl, the
/// analysis-day dialog in its real-time analysis mode (`dialog`, true after ＯＫ); after ＯＫ
/// the file is told and the middle output asked for.
void rss_update_Label_MouseUp(int button, int shift, platform::Notifier& notify, const std::function<bool()>& dialog);

/// A button released on Frame1: the right button with Shift switches the order trace, with
/// Shift and Ctrl sets the quick analysis's forced end.
void Frame1_MouseUp(int button, int shift, platform::Notifier& notify);

}  // namespace qarn::realtime
