#pragma once
// The tables of the analysis subsystems: the ranking rows (loaded from a ranking file and
// the work copies of a ranking run) and the stock lists of the stock-list window.

#include <array>
#include <cstdint>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"
#include "store/system_tables.h"

namespace qarn::analysis {

// ---- Ranking rows ------------------------------------------------------------------------

/// Record 1 of a ranking file.
struct rankingheader {
    std::int16_t rowcount = 0;  // stock rows in the file
    platform::DateTime analysisdate = 0;
    std::uint8_t period = 0;  // 0 daily, 1 weekly, 2 monthly
    std::array<std::int16_t, 7> itemactive{};  // items 1 to 7: -1 when the item's formula is set
    std::array<std::string, 7> itemtitle;      // items 1 to 7: the first five characters of the name
    std::array<std::uint8_t, 55> reserved{};
};

/// One stock's row of a ranking file.
struct rankingrecord {
    std::int32_t code = 0;
    std::int16_t rownumber = 0;
    std::string name;
    /// Value 0 is the code as a number, values 1 to 7 the results of ranking items 1 to 7.
    std::array<double, 8> values{};
    /// Element k: the rank of item k among all rows and within the stock's market.
    std::array<std::int16_t, 8> rankall{};
    std::array<std::int16_t, 8> rankprime{};
    std::array<std::int16_t, 8> rankstandard{};
    std::array<std::int16_t, 8> rankgrowth{};
};

using RankingRows = platform::Table<rankingrecord>;

/// The rows of the loaded ranking file: all markets, then プライム, スタンダード and グロース.
extern RankingRows rankingrows, rankingprimerows, rankingstandardrows, rankinggrowthrows;
/// Rows in the プライム, スタンダード and グロース sets, and rows loaded in total.
extern std::array<int, 4> rankingmarketcounts;
/// The set the ranking sorts and searches work on: 0 all markets, 1 プライム, 2 スタンダード,
/// 3 グロース.
extern int rankingmarketselect;
/// The header last read or written by a ranking operation.
extern rankingheader currentrankingheader;

/// The work copies a ranking run sorts item by item to hand out the ranks.
extern RankingRows rankingworkrows, rankingworkprime, rankingworkstandard, rankingworkgrowth;
/// The header of the run's ranking file; its rowcount bounds rankingworkrows.
extern rankingheader rankingworkheader;

/// The generation list: entry n + 1 the analysis date of generation n (rankmaxfilecount
/// entries), the number of the last generation listed (0 when there is none), and the
/// ranking viewer's choice among generations 0 to lastrankfilenumber and then qarn.rnk.
extern platform::Table<platform::DateTime> rankfiledates;
extern int lastrankfilenumber;
extern int rankfilechoice;
/// The period of a ranking run: 0 daily, 1 weekly, 2 monthly. The price-update window sets
/// it before a run and back to 0 afterwards.
extern std::uint8_t rankingperiod;
/// The name of the ranking file loaded last ("" before any), and the stock picked in the
/// ranking viewer (0 none).
extern std::string rankingloadedfile;
extern std::int32_t rankingpickedcode;

// ---- Stock lists of the stock-list window ------------------------------------------------

/// The list the stock-list window shows: 0 or 3 the selected stocks, 1 the serial display
/// list, 2 the comparison display list, 4 the stocks registered for the real-time ranking
/// and screening.
extern int worklistkind;
/// How the window was opened: 0 on the work lists, 1 on the stocks of the serial or
/// comparison display file being revised, 2 for viewing.
extern int stocklistedit;

/// The stocks of the serial and comparison display files being revised.
extern platform::Table<store::groupworkentry> serialeditlist;
extern int serialeditcount;
extern platform::Table<store::groupworkentry> compareeditlist;
extern int compareeditcount;
/// True once the selected stocks or a revised display file changed while the window is open.
extern bool stocklistchanged;
/// The stocks registered for the real-time ranking and screening.
extern platform::Table<store::groupworkentry> registeredlist;
extern int registeredcount;
/// In kind 4: true for the screening-registered stocks, false for the ranking-registered.
extern bool registeredscreening;
/// The title and date texts of the ranking- and screening-registered stock files.
extern std::string rankinglisttitle;
extern std::string rankinglistdate;
extern std::string screeninglisttitle;
extern std::string screeninglistdate;
/// The title and date texts of the serial and comparison display files being revised.
extern std::string seriallisttitle;
extern std::string seriallistdate;
extern std::string comparelisttitle;
extern std::string comparelistdate;
/// The list file the user chose to register the list as: "T:" + title, "D:" + date, path.
extern std::string listtitleline;
extern std::string listdateline;
extern std::string listfilepath;
/// Set by the stock-list window's opener: the code put in its code box (0 none). Set by
/// the window: the code picked in kind 0 (0 none) and its entry index minus 1.
extern std::int32_t stocklistpresetcode;
extern std::int32_t stocklistpickedcode;
extern int personalpickedposition;

/// The group window: serial (false) or comparison (true) groups, set by its opener; whether
/// a row was chosen there, and the chosen row's list file.
extern bool groupcomparemode;
extern bool groupchosen;
extern std::string groupchosenpath;

// ---- Screening ----------------------------------------------------------------------------

/// Condition slots of the screening window.
constexpr int screeningslots = 7;

/// One stock's record of qarnana.day: rows[0] the day index, rows[1] the week index and
/// rows[2] the month index of the date on which condition slot k (1 to 7) found the stock;
/// entry 0 unused, 0 no date recorded, -999 a date that is not a trading day.
struct hitdayrecord {
    std::array<std::array<std::int16_t, 8>, 3> rows{};
};
/// The records by data slot 1 to stockcount, sized by the reset of hitdayfileput.
extern platform::Table<hitdayrecord> hitdaytable;

/// Between the screening window and the run: the work list of the last run's condition
/// file when its location names one ("" otherwise), each slot's work list ([n], "" none),
/// whether slot n is checked ([n]), and the date-list flags of the window.
extern std::string workresultpath;
extern std::array<std::string, screeningslots + 1> slotresultfiles;
extern std::array<bool, screeningslots + 1> slotchecked;
extern bool datefilerun;
extern bool checkanalysisdayfile;
/// The chart stock's newest day index, weekly and monthly bar counts when the window's run
/// started.
extern std::int16_t runstartdayindex, runstartweekcount, runstartmonthcount;

/// The date-list dialog's mode (0 analysis, 1 price update, 2 redisplay, 3 real-time
/// analysis) and, for mode 3, the trading-system number as typed.
extern std::int16_t analysisdaymode;
extern std::string analysisdaysystem;

/// The market graph's view last drawn (0 until the first drawing) and its unit length in
/// twips (0 until the first layout, then at least 1).
extern std::int16_t marketgraphview;
extern std::int16_t marketgraphunit;
/// The date of the market index's newest daily bar on or before today, found by the first
/// market-analysis choice of a run that finds one (0 until then).
extern platform::DateTime newestmarketdate;

/// Empties every table and value above (tests).
void resetanalysistables();

}  // namespace qarn::analysis
