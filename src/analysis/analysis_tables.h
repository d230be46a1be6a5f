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

// ---- Stock lists of the stock-list window ------------------------------------------------

/// The list the stock-list window shows: 0 or 3 the selected stocks, 1 the serial display
/// list, 2 the comparison display list, 4 the stocks registered for the real-time ranking
/// and screening.
extern int worklistkind;
/// How the window was opened: 0 on the work lists, 1 on the stocks of the serial or
/// comparison display file being revised, 2 for viewing.
extern int stocklistedit;

/// The stocks of the serial display file being revised.
extern platform::Table<store::groupworkentry> serialfilelist;
extern int serialfilecount;
/// The stocks registered for the real-time ranking and screening.
extern platform::Table<store::groupworkentry> registeredlist;
extern int registeredcount;

/// Empties every table and value above (tests).
void resetanalysistables();

}  // namespace qarn::analysis
