#pragma once
// What the screening window does on every tick after a hit: the hit title's tab blinks,
// its sound plays once, and a wave sound leaves a line in the day's sound-result file,
// from which the minute chart draws its markers. The same tick shows whether automatic
// orders are active and which buttons may be used meanwhile.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/notifier.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

/// The caption of the automatic-order tab while no automatic order is active; it blinks
/// with an empty one while one is.
inline constexpr const char* autotabsteadycaption = "自動売買設定１";

/// What the tick leaves for the window's controls, and the all-titles sound stop. The
/// item names the tabs go back to are screeningview.tabcaptions; the sound texts are
/// screeningview.soundtexts.
struct hitsignalrecord {
    std::array<std::string, analysistitlecount> tabcaptions;
    std::string autotabcaption = autotabsteadycaption;  // tab 13
    bool endenabled = true;           // Command2 終了
    bool simulationenabled = true;    // autodealSimulation_Check
    bool manualcancelenabled = false; // ManualDealCancelCommand 手動取消
    bool allsoundstop = false;
    std::int16_t stopclicks = 0;
};
extern hitsignalrecord hitsignals;

/// As the window opens: the tabs show the item names, the all-titles stop is off.
void hitsignalsreset();

/// One tick of the window's timer.
void hitsignaltick();

/// A click on WaveAudioStop_Check: every sixth click toggles the all-titles sound stop.
/// True when it did (the check box's caption is red while the stop is on).
bool wavestopclick();

/// The sound a title plays for a hit of the code, with the code field of its line ("1"
/// for the default path).
struct soundchoice {
    std::string path;
    std::string codefield;
};
soundchoice soundchoose(const std::string& soundtext, std::int32_t hitcode);
/// Every path of a sound text in the order the test play plays them.
std::vector<std::string> soundtestlist(const std::string& soundtext);
/// Plays every file of a title's sound text; nothing is written.
void soundtestplay(const std::string& soundtext);

/// The sound file dialog of title i + 1, opened in the folder its sound text names: the
/// chosen file replaces the whole text; a cancelled dialog leaves it.
void rssanalysiswav_choose(int i, platform::Notifier& ask);

/// The day's sound-result file: the session date (hours 0 to 5 belong to the previous
/// day) in the application folder.
std::string soundresultpath(platform::DateTime moment);
/// The sound name of a path: from after its last "\" or "/" up to its first ".".
std::string soundname(const std::string& path);

}  // namespace qarn::realtime
