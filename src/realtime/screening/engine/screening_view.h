#pragma once
// What the real-time screening window shows besides the engine's tables: the shown day's
// captions, the lists it offers, the grids' pages and scroll positions and the switches
// reached through the mouse. The window's controls are views of this record, so the day
// loaders, the grids and the scheduler run the same with the window shown, hidden or
// absent.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "realtime/screening/engine/grid_line.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

constexpr int screeninggridcount = analysistitlecount + 1;  // ten title grids and the registered one
constexpr int registeredgrid = analysistitlecount;
constexpr int screeninggridrows = 20;

/// One grid as the last fill left it: its headings and its twenty data lines (an empty
/// line clears its row).
struct screeninggridpage {
    std::array<std::string, gridlinecolumns> headings;
    std::array<gridline, screeninggridrows> lines;
};

struct screeningviewrecord {
    // The shown day.
    platform::DateTime shownday = 0;  // dailyday_Label, the date of the day file's slot 1
    std::string dailydaytext;         // "yyyy年mm月dd日"
    std::string countedtext;          // meigaracount_Label
    std::vector<std::string> dayfilenames;  // dailyfile_Combo
    std::vector<std::string> firstfilenumbers;  // firstfileCombo
    std::string selectfiletext;       // select_file
    std::string selectchangecaption = "追加...";

    // The titles: the window caption, the tabs' captions (the item names of the shown day,
    // also the item-name cache), the captions of the title grids' frames, the sound boxes
    // and the run checks' captions (分析保持 or 銘柄共通分析 highlighted).
    std::string windowcaption = "株ぽるてむ（リアル株価スクリーニング）";
    /// The chart window's caption when the window opened (the quick analysis's run file).
    std::string chartcaptionatopen;
    std::array<std::string, analysistitlecount> tabcaptions;
    std::array<std::string, analysistitlecount> titleframecaptions;
    std::array<std::string, analysistitlecount> soundtexts;
    std::array<std::string, analysistitlecount> checkcaptions;
    std::array<bool, analysistitlecount> checkhighlighted{};
    bool lanenabled = true;  // ＬＡＮ接続全銘柄 is offered on computer No.1 only

    // The clock labels.
    std::string nowtimetext;
    std::string nowdatetext;

    // The grids: their pages, the scroll bars' positions and maxima, the sorted display.
    std::array<screeninggridpage, screeninggridcount> pages;
    std::array<std::int32_t, screeninggridcount> scrollpositions{};
    bool sorteddisplay = false;
    std::string ranklabelcaption = "実行ランキング順位：";

    // The scheduler's captions and switches.
    std::string frame3caption;
    bool frame3highlighted = false;  // QBColor(9) while the chart redisplay is off
    std::string analysisframecaption = "スクリーニング情報";
    bool analysisframehighlighted = false;  // QBColor(12) while the evening analysis is on
    std::string label5caption;
    bool label5highlighted = false;
    std::string outcounttext = "0";
    std::string stoptimetext = "00:00:00";
    std::int32_t screeninginterval = 60;  // seconds, the chosen timer_Combo entry's data
    /// The chart window's first block file when the window opened, put back at closing.
    std::int16_t savedfirstblockfile = 0;

    /// Told after a grid's page was written (grid 0 .. 10), so a shown window copies it.
    std::function<void(int grid)> gridwritten;
};

extern screeningviewrecord screeningview;

/// The screening window is open (-1), read by the quote and ranking windows.
extern std::int16_t screeningwindowopen;

/// Start values (tests): the view and the open flag.
void screeningviewreset();

}  // namespace qarn::realtime
