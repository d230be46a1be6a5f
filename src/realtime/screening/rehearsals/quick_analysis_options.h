#pragma once
// The options of the quick analysis (簡易分析), which has no dialog: they are set with the
// right mouse button and Shift, Ctrl or both on the button and on the label 有効分析時間：,
// by clicks on the session options and by a double click on the frame. None is kept in the
// settings. The forced end is also the tick-file run's, which may set it before a run.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dates.h"
#include "platform/notifier.h"
#include "store/daily_blocks.h"

namespace qarn::realtime {

/// A last day or clock time after which a run stops at its next stock-day.
struct forcedendrecord {
    std::int16_t flag = 0;         // -1 set
    platform::DateTime at = 0;     // a time of 00:00:00 stands for a date, any other for a clock time
};

struct quickanalysisoptionsrecord {
    forcedendrecord forcedend;
    /// The caption of Effective_Last_Label stored when the forced end was set before a
    /// run; empty otherwise.
    std::string presetendcaption;
    /// Effective_Last_Label: the run's last listed day, or the forced end typed.
    std::string effectivelastcaption;
    /// The caption after the day list of the last run, shown again when a forced end is declined.
    std::string lastdaycaption;
    /// Provisional prices of today for a pre-analysis: open, high, low, close, volume as typed.
    std::int16_t provisionalpricesflag = 0;
    std::array<std::string, 5> provisionalprices;
    /// Clicks on the session options since the last direct start of the analysis-day record.
    std::int16_t sessionoptionclicks = 0;
    /// Effective_analysis_time_Option: the hours a run screens (0 日中＋夕場 … 4 後場のみ).
    std::int16_t sessionoption = 0;
};

extern quickanalysisoptionsrecord quickanalysisoptions;

/// Start values (tests).
void quickanalysisoptionsreset();

/// Any mouse button down on 簡易分析: what follows is a user run.
void AbbreviatedanAlysisCommand_MouseDown();
/// A button released on 簡易分析 (button 2 right; shift 1 Shift, 2 Ctrl, 3 both): after
/// five session-option clicks, or on Shift with Yes, the day's hits go and the
/// analysis-day record runs at once; Ctrl asks for the provisional prices, Shift and Ctrl
/// for the price mode.
void AbbreviatedanAlysisCommand_MouseUp(int button, int shift, platform::Notifier& notify,
                                        const std::function<void()>& analysisdayrecordrun);
/// A button released on 有効分析時間： (right with Shift and Ctrl): sets or clears the forced end.
void Effective_analysis_time_Label_MouseUp(int button, int shift, platform::Notifier& notify);
/// Asks for the forced end: a date or a clock time, anything else (an empty answer too)
/// "2000/01/01"; the caption of Effective_Last_Label shows it.
void forcedendask(platform::Notifier& notify);
void Effective_analysis_time_Option_Click();
/// A double click on the frame stops the engine's middle item-data output.
void Frame1_DblClick();

/// The provisional day the loads of a run read in place of each stock's newest stored day;
/// nothing while no provisional prices are set.
std::optional<store::dailyslot> provisionalday();

/// Whether the forced end stops a run before the day of that date, by the clock now:
/// a date stops every later day; a clock time stops once the present time (hours after
/// midnight counted as 24 to 30) is past it.
bool forcedendstops(platform::DateTime day);

}  // namespace qarn::realtime
