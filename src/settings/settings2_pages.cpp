/*
 * Builds the table that describes the second settings dialog: tabs with their captions, help
 * contexts and frames of fields. Two small builders fill in what the chart frames and the price
 * columns have in common, and makeini2pages puts the results in tab order. The table is built
 * once, on the first call of ini2dialogpages, and both the span and the help lookup read that one
 * copy.
 */
#include "settings/settings2_pages.h"

#include <array>

#include "settings/formula_line_fields.h"

namespace qarn::settings {

namespace {

constexpr CompositeSet minutechartset(std::string_view frame, std::string_view caption, std::string_view set,
                                      std::string_view pricebar, std::string_view flag, bool switchable = true,
                                      int firstline = 1)
{
    return {frame, caption, set, set, "分足複合チャート計算式", pricebar, "分足チャート表示", flag, switchable, 4, 9,
            firstline};
}

/// The minute price-table columns: one control array over both tabs, every row handed to
/// the editor's minute-data list (slot 9).
ItemRows minutecolumns(std::string_view frame, int firstrow, int count)
{
    // Rows count from 0 but keys from 1: the frame starting at row 3 with 9 rows begins at key 4,
    // just after the 3 keys of the first frame.
    return {.frame = frame, .caption = "分足データ", .names = "kabudata1_txt", .formulas = "kabudata2_txt",
            .buttons = "kabudata_cmd", .namekey = "timekoumoku", .formulakey = "timeanalysis", .firstrow = firstrow,
            .count = count, .firstkey = firstrow + 1, .slot = 9};
}

std::array<Page, 16> makeini2pages()
{
    static const std::array chart2{compositeframe(
        minutechartset("Frame1(0)", "分足複合チャート２", "complex5", "complex_dailychart2_check", "yesterdaylineerase2"))};
    static const std::array chart3{compositeframe(
        minutechartset("Frame1(1)", "分足複合チャート３", "complex6", "complex_dailychart3_check", "yesterdaylineerase3"))};
    static const std::array chart4{compositeframe(
        minutechartset("Frame1(2)", "分足複合チャート４", "complex7", "complex_dailychart4_check", "yesterdaylineerase4"))};
    static const std::array chart5{compositeframe(
        minutechartset("Frame1(3)", "分足複合チャート５", "complex8", "complex_dailychart5_check", "yesterdaylineerase5"))};
    static const std::array chart52{compositeframe(minutechartset("chart52Frame", chart52caption(0), "complex9",
                                                             "complex_dailychart52_check", "yesterdaylineerase52",
                                                             false, 7))};
    static const std::array columns1{itemframe(minutecolumns("timedata_Frame(0)", 0, 3))};
    static const std::array columns2{itemframe(minutecolumns("timedata_Frame(1)", 3, 9))};
    // The position here is the tab number that ini2dialoghelpcontext looks up, so moving an entry
    // moves its help too.
    std::array<Page, 16> pages{{
        {"複合チャート５", 400097, chart2},
        {"複合チャート６", 400097, chart3},
        {"複合チャート７", 400097, chart4},
        {"複合チャート８", 400097, chart5},
        {"チャート表示８", 400035, columns1},
        {"複合チャート９", 400097, chart52},
        {"チャート表示９", 0, columns2},
    }};
    // Starts after the seven filled entries; a page added above must raise this number or its
    // caption is overwritten.
    for (std::size_t tab = 7; tab < pages.size(); ++tab) {
        pages[tab].caption = "予備";
    }
    return pages;
}

}  // namespace

std::span<const Page> ini2dialogpages()
{
    static const std::array<Page, 16> pages = makeini2pages();
    return pages;
}

int ini2dialoghelpcontext(int tab) { return pagehelpcontext(ini2dialogpages(), tab, 0); }

const char* chart52caption(int complexchart5_idou)
{
    // The page table is built with 0 and is not rebuilt, so its own caption stays the short one.
    return complexchart5_idou == 1 ? "分足複合チャート５－２（分足チャート移動平均も表示）" : "分足複合チャート５－２";
}

}  // namespace qarn::settings
