#pragma once
// The chart window's state: its layout unit and pane shares, which pane the paging moves,
// the positions of the lower-pane series that the price store does not hold, the switches
// of the panes, the list being stepped, what the daily chart publishes for the mouse
// handling, captions and price-band panels, and the simulation-trade and split marks of
// the chart stock. The chart window reads and writes these fields; the drawings read them
// and leave their results here for the window to show (the drawings never touch a widget).
//
// The series and their display ends (displayendindex, weeklydisplayendindex, ...) belong to
// the price store (store/price_tables.h); the chart kind and the settings of the panes
// (charttype, chartsubtype, pricetablechoice, mainchartshare, barsshown, moveday) to the
// settings (settings/settings.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formula/evaluation_findings.h"
#include "platform/canvas.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/table.h"

namespace qarn::chart {

/// The number of Fibonacci time-zone lines of the upper pane.
inline constexpr int fibonaccicount = 15;

/// The -999 that marks "no value" in an indicator or a published price.
inline constexpr float novalue = -999;
inline constexpr platform::Money novaluemoney = -999 * platform::moneyScale;

/// One kept trade date of the simulation results: kind 1 a buy, 2 a sell.
struct simulationsignal {
    platform::DateTime date = 0;
    float kind = 0;
};

/// One entry of the serial display list: the stock, its date and the further dates of
/// its line (at most 100).
struct seriallistentry {
    std::int32_t code = 0;
    platform::DateTime date = 0;
    std::vector<platform::DateTime> moredates;
};

/// A caption label's text and, where the drawing sets one, its text colour.
struct captionlabel {
    std::string text;
    std::optional<platform::Color> color;
};

/// What the daily chart's drawing writes for the window: the window caption and the
/// caption labels Label0 to Label5 (its data panel goes to the status bar record).
struct dailycaptionsrecord {
    std::string windowcaption;
    std::array<captionlabel, 6> labels;
    bool statuswritten = false;  // the drawing wrote the data panel this time
};

/// One panel of the main window's status bar as the chart window leaves it.
struct statuspanelrecord {
    std::string text;
    bool shown = true;
};

/// The main window's status bar as the chart window's layout, its activation and its
/// drawings set it; the main window shows it after each of them. Panels 1 to 10 (index 0
/// unused); panels 3 to 9 are the readout of the shown bar.
struct statusbarrecord {
    std::array<statuspanelrecord, 11> panels;
    double fontsize = 0;  ///< points; 0 until the first layout
};

/// The drag a mouse press over a chart pane started; it lasts until the next release over
/// either pane, which clears every mode. At most one mode is set at a time.
struct dragstaterecord {
    bool datelinemode = false;     ///< a date line follows the cursor in the upper pane
    bool readoutmode = false;      ///< the status bar reads out the bar under the cursor
    bool timezonemode = false;     ///< Fibonacci time zones follow the cursor
    bool retracementmode = false;  ///< Fibonacci retracement lines follow the cursor
    bool trendlinemode = false;    ///< a trend line is being drawn
    int readoutcursorslot = 0;     ///< the bar of the figure last drawn (1 = leftmost shown)
    double readoutlinex = 0;       ///< x of a lower-pane readout's cursor line
    int readoutupperslot = 0;      ///< the upper pane's bar a lower-pane readout marks too; 0 none
    /// The panes' draw modes before the drag, put back at its release.
    platform::DrawMode readoutupperdrawmode = platform::DrawMode::CopyPen;
    platform::DrawMode readoutdrawmode = platform::DrawMode::CopyPen;
    float dragy = 0;  ///< the cursor y of the retracement figure last drawn
    /// y of the retracement lines being drawn and last drawn; -999 none.
    std::array<float, 10> retracementlevels{};
    std::array<float, 10> drawnretracementlevels{};
    /// The trend line being drawn: start and end; an end x of -999 means no end is drawn.
    std::array<platform::DateTime, 2> trendlinedates{};
    std::array<platform::Money, 2> trendlineprices{};
    std::array<int, 2> trendlinex{};
    std::array<int, 2> trendliney{};
    /// The Ichimoku chart shows the days ahead while the button that asked for it is held.
    bool ichimokuaheadshown = false;

    bool anymode() const
    {
        return datelinemode || readoutmode || timezonemode || retracementmode || trendlinemode;
    }
    void clearmodes()
    {
        datelinemode = readoutmode = timezonemode = retracementmode = trendlinemode = false;
    }
};

/// How a caption label lines up its text.
enum class captionalignment { left, centre, right };

/// What the lower pane's drawing writes for the window: the window caption, the caption
/// labels Label6 to Label12 and whether the pane shows in place of the price table. The
/// dispatch clears written before each drawing; the window applies the record only when a
/// drawing wrote it, and a label a drawing leaves alone keeps its text.
struct lowercaptionsrecord {
    bool written = false;
    std::string windowcaption;
    std::array<captionlabel, 7> labels;  // Label6 to Label12
    captionalignment label8alignment = captionalignment::left;
    bool paneshown = false;  ///< the pane shows; the price table and its scroll bar are hidden
    captionlabel& label(int number) { return labels.at(static_cast<std::size_t>(number - 6)); }
};

/// One page of the price table (MSFlexGrid1) as the last fill left it for the window, which
/// applies it with its scroll bar (VScroll1) in one go and then clears written.
struct pricetablepagerecord {
    bool written = false;
    std::vector<std::vector<std::string>> cells;   ///< by row, row 0 the column headers
    std::vector<int> columnwidths;                 ///< pixels
    std::vector<int> rowheights;                   ///< pixels
    std::vector<captionalignment> alignments;      ///< the data cells' alignment by column
    int pagestep = 0;
    int maximum = 0;
};

/// The values of the lower pane's lines at the last shown bar, as the last screen drawing
/// of each kind left them for the legend pop-up (money, -999 none). A line switched off
/// leaves its value as it was.
struct latestvaluesrecord {
    platform::Money volumeaverage1latest = novaluemoney;
    platform::Money volumeaverage2latest = novaluemoney;
    platform::Money rci1latest = novaluemoney;
    platform::Money rci2latest = novaluemoney;
    platform::Money kairi1latest = novaluemoney;
    platform::Money kairi2latest = novaluemoney;
    platform::Money rsi1latest = novaluemoney;
    platform::Money rsi2latest = novaluemoney;
    platform::Money stochasticklatest = novaluemoney;
    platform::Money stochasticdlatest = novaluemoney;
    platform::Money vr1latest = novaluemoney;
    platform::Money vr2latest = novaluemoney;
    platform::Money indexdivergence1latest = novaluemoney;
    platform::Money indexdivergence2latest = novaluemoney;
    platform::Money correlationalpha = novaluemoney;
    platform::Money correlationbeta = novaluemoney;
    platform::Money correlationgamma = novaluemoney;
    platform::Money kagilastturncount = novaluemoney;  ///< turns of the kagi line
    platform::Money pointfigurepointcount = novaluemoney;  ///< boxes of the point-and-figure build
    /// Base line, conversion line, leading spans 1 and 2, lagging span.
    std::array<platform::Money, 5> ichimokulatestvalues{novaluemoney, novaluemoney, novaluemoney, novaluemoney,
                                                        novaluemoney};
    platform::Money bollingerlastmiddle = novaluemoney;
    std::array<platform::Money, 3> bollingerlastupper{novaluemoney, novaluemoney, novaluemoney};  ///< pairs 1 to 3
    std::array<platform::Money, 3> bollingerlastlower{novaluemoney, novaluemoney, novaluemoney};
    platform::Money sarbvalue = novaluemoney;  ///< the SAR at the end of the newest buy-side segment
    platform::Money sarsvalue = novaluemoney;  ///< the same on the sell side
    platform::Money volumepricelastshare = novaluemoney;  ///< the last bar's share of the window's volume
    platform::Money reversewatchlastki = novaluemoney;    ///< the price average at the last bar
    platform::Money reversewatchlastdi = novaluemoney;    ///< the volume average at the last bar
    /// The weekly and monthly charts' averages 1 to 3 and envelope (upper, lower) at the
    /// last shown bar, and its margin balances (sell, buy).
    std::array<platform::Money, 3> weeklyaverages{novaluemoney, novaluemoney, novaluemoney};
    std::array<platform::Money, 2> weeklyenvelope{novaluemoney, novaluemoney};
    std::array<platform::Money, 2> weeklymargin{novaluemoney, novaluemoney};
    std::array<platform::Money, 3> monthlyaverages{novaluemoney, novaluemoney, novaluemoney};
    std::array<platform::Money, 2> monthlyenvelope{novaluemoney, novaluemoney};
    std::array<platform::Money, 2> monthlymargin{novaluemoney, novaluemoney};
    /// The formula charts' lines 1 to 7 in their order over the three charts.
    std::array<platform::Money, 7> formulalatest{};
    /// The lines 1 to 12 of the composite chart drawn last, rounded to two decimals.
    std::array<platform::Money, 12> compositelatest{};
    /// The second stock's daily chart: averages 1 to 3 and the bands of average 1.
    std::array<platform::Money, 3> secondaveragelast{novaluemoney, novaluemoney, novaluemoney};
    std::array<platform::Money, 2> secondbandlast{novaluemoney, novaluemoney};
    platform::Money spreadlast = novaluemoney;  ///< the spread chart's spread
    /// The price-ratio chart: the chart stock's ratio and the second stock's.
    std::array<platform::Money, 2> priceratiolast{novaluemoney, novaluemoney};
    /// The minute chart's two averages at its last shown slot.
    platform::Money timeidou1value = novaluemoney;
    platform::Money timeidou2value = novaluemoney;
};

/// The shown minute day as the last minute drawing summed it up: the trading date of its
/// last traded slot with a price (0 when none), the open of its first traded slot, the
/// high and low, the last close, the volume and the previous trading day's close.
struct minutedaysummaryrecord {
    platform::DateTime date = 0;
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    float volume = 0;
    float prevclose = 0;
};

/// The minute window a drawing showed: the day file at its right end (0 before the first
/// drawing), the days side by side and the slots cut at the start of its first day and at
/// the end of its last.
struct minutewindowrecord {
    int dayfile = 0;
    int days = 1;
    int startcut = 0;
    int endcut = 0;
};

/// What the last minute drawing leaves besides its picture: the window it drew (the
/// mappings, the trend-line clipping and the cursor readout follow it), the margin of the
/// fixed scale taken from the day's high and low, the day summary (the readouts restore
/// the status bar from it) and the price of the newest slot it showed (the tick writer
/// redraws when a new price differs from it).
struct minutechartrecord {
    minutewindowrecord window;
    platform::Money scalegapmargin = 0;
    minutedaysummaryrecord daysummary;
    float chartshownprice = 0;
};

/// What a press on a caption label leaves: the legend pop-up's line flags (1 = line used)
/// and the work the press hands to its release.
struct captionpressrecord {
    std::array<std::uint8_t, 13> legendlineflag{};
    bool sidepanelpending = false;        ///< a price-band panel was drawn into Picture4
    bool compositeretitlepending = false; ///< a composite chart's selected line or lines changed
    bool minuteredrawpending = false;     ///< the minute chart is redrawn on release
};

/// Intercept, slope and correlation of a chart's least-squares line; -999 when there is
/// no fit (the correlation only where a print computed it).
struct regressionline {
    platform::Money intercept = novaluemoney;
    platform::Money slope = novaluemoney;
    platform::Money correlation = novaluemoney;
};

/// One pair of the comparison list: the chart stock and the second stock with their dates.
struct comparepair {
    std::int32_t firstcode = 0;
    std::int32_t secondcode = 0;
    platform::DateTime firstdate = 0;
    platform::DateTime seconddate = 0;
};

/// One row of the side stock list: code, shown name and date, with their text colours.
struct sidelistrow {
    std::string code;
    std::string name;
    std::string date;
    platform::Color codecolour = 0;
    platform::Color textcolour = 0;
};

/// The serial, comparison and selected-stock lists as the steps read them, and the side
/// list that shows one of them (the window draws sidelistrows; rows count from 0).
struct grouplistsrecord {
    int serialcount = 0;
    std::string serialtitle;
    std::string serialdate;  ///< the list's date text ("D:" line), empty when none
    platform::Table<comparepair> comparelist;
    int comparecount = 0;
    std::string comparetitle;
    std::string comparedate;
    std::string personaltitle;
    std::string personaldate;  ///< the day the side list was filled, "yyyy/mm/dd"
    std::string lastdisplayedfile;  ///< the group file last read for display
    /// The group file whose missing codes were last reported, so a file read again by
    /// every tick of the automatic display reports them once.
    std::string reportedfile;
    platform::DateTime secondlistentrydate = 0;
    bool autodisplaybackward = false;
    bool toolbarshiftdown = false;  ///< Shift alone was down at the last mouse press on the toolbar
    /// The stock-list editing window's mode as the list commands hand it on: 0 make, 1
    /// revise (the serial display window then shows its choose face), 2 select.
    int stocklistedit = 0;
    bool groupfilechosen = false;   ///< the serial display window confirmed a file
    bool revisedfileshown = false;  ///< the file confirmed for revision is the one displayed

    std::vector<sidelistrow> sidelistrows;  ///< filled rows; the grid shows empty rows after them
    int sidelistmaximum = 0;                 ///< VScroll_List's maximum
    int sidelistsmallchange = 1;
    int sidelisttop = 0;                     ///< VScroll_List's value: the grid's top row
    int selectionfirst = -1;                 ///< highlighted rows (code and name), -1 none
    int selectionlast = -1;
};

struct chartstaterecord {
    // Layout.
    int layoutunit = 1;  ///< 1/32 of the main window's inner height below the toolbar, >= 1
    float captionshare = 0.05f;  ///< height share of one caption strip
    int lowerpanewidth = 0;      ///< width of the lower pane in twips, set by the layout
    bool chartwindowready = false;  ///< the window's load has run to its end once
    bool chartactivated = false;    ///< the first activation's work is done
    float lastpaneshare = 0.5f;     ///< the split last chosen in the view menu
    int dayunit = 60;               ///< the display-days menu's unit: item i shows i units

    // Paging.
    int pagingfocus = 1;  ///< 1: paging moves the upper pane's daily window; 0: the lower pane

    // The toolbar: the modifiers of its last mouse-down and the paging button held down.
    bool toolbarctrldown = false;       ///< Ctrl alone; cleared when the click is done
    bool toolbarctrlshiftdown = false;  ///< Shift and Ctrl together
    bool otherchartsheld = false;       ///< the other copies page one bar a request, not a page
    int heldpagingbutton = 0;           ///< 4, 5, 14 or 15 while a Ctrl click holds it; 0 none

    // Positions of the lower pane that the price store does not hold.
    int seconddisplayendindex = 0;  ///< last bar of the second stock's daily chart (kind 910)
    bool secondchartstays = false;  ///< kind 910 keeps its own position when the upper pane moves
    int seconddrawnend = 0;  ///< the last bar kind 910 was last drawn with: what its pane shows
    bool minutemultiday = false;    ///< the minute chart shows several days side by side
    int minutemultidaydays = 1;     ///< how many, 1 to 5
    /// Two-day view: 0 each day with its evening session, 1 the previous day from
    /// minutemultidaystart and the current day up to minutemultidayend.
    int minutemultidayoption = 0;
    int minutemultidaystart = 450;  ///< minutes after 09:00 (a time after midnight counts from 24:00)
    int minutemultidayend = 120;
    bool minuteremaintime = false;  ///< the minute charts show the time left to the next candle
    /// The minute chart's last shown slot of its shown day; 0 until a minute chart is drawn.
    int minuteendslot = 0;
    bool tooltipalways = false;     ///< the real-time screening's technical pop-up stays shown
    /// The exchange switch of the minute-interval entry: 1 swaps the first two bar lengths
    /// typed; the window's load sets it to 1.
    int minuteseriesswap = 1;
    int eveningviewmode = 1;        ///< evening-session view of the minute chart, 1 to 6
    int minutewindowhour = 0;       ///< hours from 09:00 to the start of the 3- or 6-hour window
    std::int32_t minutetablerow = 0;  ///< last row listed by the minute price tables

    /// Second-stock code handed to kinds 910 to 940 so that they load it without asking;
    /// 0 asks with the stock search window.
    std::int32_t pendingsecondcode = 0;
    bool minutestandardonce = false;  ///< the next minute drawing shows its standard view
    /// The minute charts show the day as it stood at replaytime, the slot replayslot (1 to
    /// the slots of a day) of the shown day: the cursor readout and the replay set them.
    bool replayview = false;
    platform::DateTime replaytime = 0;
    int replayslot = 0;
    /// Set by the live redraws around their drawing: a minute composite chart may take the
    /// line values it kept from its last drawing of the same day instead of evaluating them.
    bool keeplinecache = false;

    // Switches of the upper pane (not saved).
    bool dailychartflipped = false;
    bool pricebandshown = false;
    bool simulationmarksshown = false;
    bool printincolour = false;  ///< the print uses the screen colours
    bool lowerpanefull = false;  ///< the lower pane holds the cursor readout

    // The list being stepped.
    bool personalmode = false;  ///< the side list holds the selected stocks
    bool comparemode = false;   ///< the comparison list is stepped
    platform::DateTime listentrydate = 0;  ///< date given for the chart stock by the list
    platform::DateTime secondlistentrydate = 0;  ///< the same for the second stock
    int serialposition = 0;                ///< 0: no serial list entry is shown
    platform::Table<seriallistentry> seriallist;
    int compareposition = 0;
    int personalposition = 0;
    grouplistsrecord grouplists;  ///< the lists being stepped and the side list showing them

    // Fibonacci time-zone lines of the upper pane: the steps, and the bars to draw and last
    // drawn (-999 none).
    std::array<int, fibonaccicount> fibonaccisteps{};
    std::array<int, fibonaccicount> fibonaccibars{};
    std::array<int, fibonaccicount> fibonaccibarsdrawn{};
    /// Retracement lines over the range from the left edge to the cursor's bar (double
    /// click on Label2) instead of around the cursor's price.
    bool fibonaccimode = false;
    dragstaterecord drag;  ///< the mouse drag under way in either pane

    /// The logon user name that the main window hands over; the caption shows it when set.
    std::string logonusername;

    // Published by the last drawing of the daily chart.
    std::array<platform::Money, 3> dailymavalues{};
    std::array<platform::Money, 2> dailybandvalues{};
    regressionline dailyregression;
    regressionline weeklyregression;
    regressionline monthlyregression;
    dailycaptionsrecord dailycaptions;
    statusbarrecord statusbar;

    // Published by the last drawing of the lower pane.
    /// What the formula evaluations of the drawings met (unknown words, warnings), told
    /// after the draw through findingsteller, which says the same findings once.
    formula::EvaluationFindings drawfindings;
    formula::FindingsTeller findingsteller;
    lowercaptionsrecord lowercaptions;
    latestvaluesrecord latestvalues;
    pricetablepagerecord pricetablepage;
    /// The heights of the weekly or monthly chart's price area and sub-chart area as its
    /// last screen drawing left them (the sub-chart's 0 when it has nothing to show), and
    /// whether its margin-balance sub-chart showed.
    int pricepaneheight = 0;
    int subpaneheight = 0;
    bool marginsubchartshown = false;
    /// The minute chart's price area as its last drawing left it: its height and the pane
    /// y at which it begins, above the volume strip.
    int minutepriceheight = 0;
    int minutepricebase = 0;
    minutechartrecord minutechart;
    /// The name of each composite chart's selected line (1 daily, 2 weekly, 3 monthly, 4 to
    /// 8 minute composite charts 1 to 5 at index chart - 1); empty when no line qualifies.
    std::array<std::string, 8> compositenames;
    captionpressrecord captionpress;
    /// MSFlexGrid1's size in pixels as the window's layout last placed it.
    int pricetablewidth = 0;
    int pricetableheight = 0;
    /// The box widths of the last volume-price drawing, one row per shown bar, in the
    /// pane's units; -999 for a bar without a box.
    platform::Table<std::int32_t> volumepricewidths;

    // The price-band panels: Picture3 beside the upper pane, Picture4 beside the lower.
    bool pricebandpanelshown = false;
    bool lowerbandpanelshown = false;
    std::int32_t pricebandpanelheight = 0;  ///< Picture4's full height, kept for its restore
    /// The share of Picture4's height the monthly panel uses (0.7 when the sub-chart below
    /// it has something to show, else 1).
    double lowerbandpanelshare = 1;

    // Simulation-trade marks of the chart stock.
    platform::Table<simulationsignal> simulationsignals;
    int simulationsignalcount = 0;
    int simulationsignalcursor = 0;

    // Kind found by the last split mark: 1 a split, 0 a consolidation.
    std::uint8_t splitkinddaily = 0;
    std::uint8_t splitkindweekly = 0;
    std::uint8_t splitkindmonthly = 0;
};

extern chartstaterecord chartstate;

/// The mouse drag under way in either pane.
inline dragstaterecord& drag() { return chartstate.drag; }

/// Puts the chart state back as at start-up (tests).
void resetchartstate();

}  // namespace qarn::chart
