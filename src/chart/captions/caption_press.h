#pragma once
// The chart window's caption labels as controls. A left press shows, while the button is
// held, a legend or information pop-up beside the label; presses with Shift, Ctrl or Alt
// or the right button step to another stock, jump to a date, step or hide composite lines,
// draw price-band panels, open menus or ask questions that switch display options.
//
// Mouse arguments: button 1 left, 2 right, 4 middle; shift the sum of 1 Shift, 2 Ctrl and
// 4 Alt, compared as a whole; x, y the pressed point within the label, in twips. An
// invalid or cancelled answer changes nothing and shows no message.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "chart/captions/legend_text.h"
#include "chart/chart_window.h"
#include "chart/minute_prompts.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// The pop-up menus the captions open at the cursor.
enum class captionmenu {
    chartselect,        ///< チャート２(&C), the lower pane's chart kinds
    modefileselect,     ///< 管理ファイル(&A), the list files
    secondchartselect,  ///< 第二銘柄チャート選択(&S)
};

/// What the caption presses need of the chart window. Every call has a harmless default.
class captionhost {
public:
    virtual ~captionhost() = default;
    /// Loads the legend pop-up afresh with the lines and shows it beside the caption label
    /// (its number) at the pressed point.
    virtual void legendshow(int /*label*/, int /*x*/, int /*y*/, const legendlines& /*lines*/) {}
    /// Unloads the pop-up; nothing when it is not loaded.
    virtual void legendunload() {}
    virtual void menupopup(captionmenu) {}
    /// The note or financial results window of the stock of pagingfocus, modal; then the
    /// chart window comes back to the front.
    virtual void notewindow() {}
    virtual void accountwindow() {}
    /// The calendar, modal: the date picked ("yyyy/mm/dd"), empty when none.
    virtual std::string calendarpick() { return {}; }
    /// The display-days command with a new unit and its first item.
    virtual void displaydays(int /*unit*/) {}
    /// A chart-kind menu item's caption, and setting it.
    virtual std::string menucaption(chartmenu, int /*index*/) { return {}; }
    virtual void setmenucaption(chartmenu, int /*index*/, const std::string& /*caption*/) {}
};

/// What the minute charts' own folder draws for a press on the lower pane's caption,
/// installed with the minute charts; unset, the press draws nothing.
struct minutecaptionhooks {
    /// The minute chart's price-band panel of the day file in Picture4.
    std::function<void(platform::Canvas& panel, int dayfile)> pricebandpanel;
    /// The multi-day views by minute sub-kind (1 the minute chart, 3 to 7 the minute
    /// composite charts), each ending with the day file (raised and written back as that
    /// view does) and drawn in Picture2 while the press lasts. A sub-kind without one
    /// draws nothing.
    std::map<int, std::function<void(platform::Canvas& pane, int& dayfile)>> multidayviews;
};
minutecaptionhooks& minutecaptions();

/// Installs the host (nullptr: the default that does nothing); returns the one before.
captionhost* setcaptionhost(captionhost* host);
captionhost& captionwindow();

/// The list pop-up (left) or the list-file menu (right).
void Label0_MouseDown(int button, int shift, int x, int y);
/// The chart stock's note (Shift), financial results (Ctrl) or ranking pop-up.
void Label1_MouseDown(int button, int shift, int x, int y);
/// The daily chart's legend, price-band panel, fill question, panel switch and the
/// temporary display days.
void Label2_MouseDown(int button, int shift, int x, int y);
/// Unloads the pop-up and hides the daily price-band panel unless it is switched on.
void Label2_MouseUp();
/// Switches the retracement lines between the cursor's price and the range to the cursor.
void Label2_DblClick();
/// The previous (left) or next (right) stock of the list the shift state chooses.
void Label3_MouseDown(int button, int shift);
/// The calendar jump: the picked date becomes the last shown bar (left) or the first
/// (right).
void Label5_MouseDown(int button, int shift);
/// On the second-stock kinds: the second stock's note, financial results or ranking.
void Label6_MouseDown(int button, int shift, int x, int y);
/// The lower pane's legend by chart kind, or its options; the right button the chart-kind
/// menu.
void Label7_MouseDown(int button, int shift, int x, int y, const minuteprompter& ask);
/// Unloads the pop-up, hides the side panel and does the work the press left pending.
/// Running it twice for one press is harmless.
void Label7_MouseUp();
/// On the second-stock kinds: the chart menu (right) or, on kind 910 with Shift, whether
/// the second stock's chart keeps its place when the chart stock's moves.
void Label12_MouseDown(int button, int shift);
/// The release of Label0, Label1 and Label6: unloads the pop-up.
void captionrelease();

/// The ranking pop-up of the chart stock (choice 1) or the second stock (another choice).
void rankingcaption(int choice, int x, int y);

/// The calendar jump's display end for the picked date's end i: for the left button i but
/// at least barsshown; for the right button i + barsshown - 1 but at most the newest day;
/// 0 (no move) when day i has no data.
int calendarjumptarget(int button, int i);

/// Re-titles the composite chart's menu item after its selected line.
void compositeretitle(int chart);

}  // namespace qarn::chart
