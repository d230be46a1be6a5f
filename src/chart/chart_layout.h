#pragma once
// The chart window's layout: the place, size and font of every control from the chart
// window's client size, the upper block's share and the caption strip's share, and the
// status bar's font from the main window's inner width, in twips.
// The window applies it; nothing here touches a widget.

#include <array>
#include <cstdint>

namespace qarn::chart {

struct statusbarrecord;

/// Which list the side list shows, with its count and the shown position (0: none).
enum class sidelistkind { serial, compare, selected };

/// What the captions need at the readable floor, in twips, and the price table while it is
/// shown: the smallest size of the window follows from them (the layout's font rule gives
/// every caption and pane no less there).
struct captionneeds {
    double beforetitle = 0;   ///< the widest text before the title, in its room of 4u (a market section)
    double lineheight = 0;    ///< the height the side list's title needs for its line
    double captionwidth = 0;  ///< CW at which the widest caption fills no more than its share of it
    double pricetablewidth = 0;  ///< the price table's width its page's texts need; 0 while it is not shown
};

struct chartlayoutinputs {
    double width = 0;   ///< W: the chart window's client width
    double height = 0;  ///< H: its client height
    /// The main window's inner width (its workspace), which the status bar spans; 0 where
    /// the chart window stands alone, when its own width stands in.
    double workspacewidth = 0;
    bool minimised = false;
    float mainchartshare = 0.5f;   ///< s
    float captionshare = 0.05f;    ///< c
    bool toolbarshown = true;
    double toolbarheight = 0;      ///< the toolbar's smallest height, when shown
    bool sidelistshown = true;
    int sidelistrowsshown = 32;    ///< n: rows the side list shows at once
    sidelistkind listkind = sidelistkind::serial;
    int listcount = 0;             ///< stocks (pairs for the comparison group) in the list
    int listposition = 0;          ///< 1-based position of the shown entry, 0 for none
    /// What the captions need at the readable floor (none by default). A side list's title
    /// whose share of the strip is lower than its line takes its line's height, and a unit
    /// that would leave the captions less than their width gives way to them.
    captionneeds needs;
};

struct placement {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    int fontsize = 0;
    bool visible = true;
};

struct chartlayout {
    bool complete = false;  ///< false: the guard stopped it (minimised, no room)
    int toolbarheight = 0;  ///< T
    bool toolbarvisible = true;
    bool upperblockvisible = true;  ///< Label1 to Label5 and Picture1
    bool lowerblockvisible = true;  ///< Label6 to Label12 and Picture2
    int pricetablerows = 10;        ///< R
    int layoutunit = 1;             ///< u
    int sidewidth = 0;              ///< L
    double captionwidth = 0;        ///< CW
    double statusbarfontsize = 0;

    std::array<placement, 13> labels;  ///< Label0 to Label12
    placement picture1, picture2, picture3, picture4;
    double picture1scalewidth = 0, picture3scalewidth = 0;

    placement pricetable;  ///< MSFlexGrid1, at its final height
    double pricetableheaderheight = 0;
    placement pricescroll;  ///< VScroll1

    bool sidelistvisible = false;  ///< Label0, MSFlexGrid_List and VScroll_List
    placement sidelist, sidescroll;
    int sidelistrows = 0;
    std::array<int, 3> sidelistcolumns{};
    double sidelistrowheight = 0;
    int selectionfirstrow = 0, selectionlastrow = 0;
};

/// The smallest font, in points, that the chart window's texts and the status bar's readouts
/// keep where the room would give them less: smaller, they no longer read.
inline constexpr int readablefontsize = 7;

/// The font rule: the smaller of max(nearest(a k), 2) and max(nearest(b k), 2). The layout
/// holds the captions', panes' and side list's fonts at readablefontsize at the least.
int layoutfont(double a, double b, double k);

/// The status bar's font in points from the main window's inner width in twips: a
/// fifteenth of it in hundreds of twips.
double statusbarfontsize(double workspacewidth);

/// The smallest client height: the toolbar's, and below it the height whose layout unit gives
/// the text before the title its room.
double chartsmallestheight(const captionneeds& needs, double toolbarheight);
/// The smallest client width, whatever the height: the captions' width they need (the price
/// table's, while it is shown, where it needs more), and the side strip and the margins (and
/// the table's scroll bar) of the unit that gives the text before the title its room.
double chartsmallestwidth(const captionneeds& needs, bool sidelistshown);

/// Computes the layout. A run stopped by the guard gives only the visibility of the two
/// blocks, the toolbar's visibility and R; the caller keeps everything else as it was.
chartlayout chartwindowlayout(const chartlayoutinputs& in);

/// The status bar as a complete layout leaves it: its font, fifteen blanks in panels 1 and
/// 2, the readout names followed by eleven blanks in panels 3 to 9; panel 10 untouched.
void statusbarlayout(const chartlayout& layout, statusbarrecord& bar);

}  // namespace qarn::chart
