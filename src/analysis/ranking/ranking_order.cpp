/*
 * Ranks the price ranking rows by each active item, over all stocks and within each market, and
 * keeps earlier results as numbered generation files. rankorderset reads the current file, has
 * rankrowsheld fill and rank the sets, writes the file back and only then sorts for display. The
 * work sets are re-sorted for every item, while rankingrows stays in code order to receive the
 * ranks. rankfilerotate shifts the generations up by one to make room for the current file as
 * generation 0.
 */
#include "analysis/ranking/ranking_order.h"

#include <array>
#include <filesystem>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_sorts.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

constexpr std::array<const char*, 4> marketwords = {"全市場", "プライム", "スタンダード", "グロース"};
constexpr std::array<const char*, 8> widedigits = {"０", "１", "２", "３", "４", "５", "６", "７"};

void showprogress(const rankingview& view, int count, int total)
{
    if (view.progress) {
        // The lower bound of 1 avoids a division by zero when there are no rows. The share is cut,
        // not rounded: 3 of 8 shows 37.
        const float share = static_cast<float>(count) / static_cast<float>(std::max(total, 1)) * 100.0F;
        view.progress(std::clamp(static_cast<int>(share), 0, 100));
    }
}

std::array<std::int16_t, 8>& rankfield(rankingrecord& row, int market)
{
    switch (market) {
    case 0: return row.rankall;
    case 1: return row.rankprime;
    case 2: return row.rankstandard;
    default: return row.rankgrowth;
    }
}

RankingRows& workset(int market)
{
    switch (market) {
    case 0: return rankingworkrows;
    case 1: return rankingworkprime;
    case 2: return rankingworkstandard;
    default: return rankingworkgrowth;
    }
}

}  // namespace

void showstatus(const std::function<void(const std::string&)>& control, const std::string& text)
{
    if (control) {
        control(text);
    }
}

void rankingrowsreset()
{
    for (RankingRows* rows : {&rankingrows, &rankingprimerows, &rankingstandardrows, &rankinggrowthrows,
                              &rankingworkrows, &rankingworkprime, &rankingworkstandard, &rankingworkgrowth}) {
        rows->reset(static_cast<std::size_t>(store::stockcount));
    }
    rankingmarketcounts = {};
}

namespace {

/// The rows a header bounds within the stock master: an older file's count past the
/// master's end stops at its last entry.
int boundedrowcount(const rankingheader& header)
{
    // Row i needs master entry i + 1, so the limit is stockcount - 1: with stockcount 4000 a
    // header count of 4100 becomes 3999. The inner max keeps the upper bound from going below 0
    // while the master is empty.
    return std::clamp<int>(header.rowcount, 0, std::max(store::stockcount - 1, 0));
}

std::filesystem::path generationpath(int number) { return rankingfilepath(rankgenerationname(number)); }

void copygeneration(const std::filesystem::path& from, const std::filesystem::path& to)
{
    platform::replaceFile(to, rankingfilebytes(from));
}

/// Generations 0, 1, ... that exist, stopping at the first gap or at rankmaxfilecount.
int generationcount()
{
    int count = 0;
    // Files 0, 1 and 3 give a count of 2, since the gap at 2 ends the walk.
    while (count < settings::rankmaxfilecount && platform::fileExists(generationpath(count))) {
        ++count;
    }
    return count;
}

}  // namespace

// Needs rankingrows in master order, because the market of row i - 1 is taken from master entry i.
// It must therefore run before any sort of rankingrows, and with a rowcount in rankingworkheader
// that stays within the master.
void rankingsetsfill()
{
    rankingmarketcounts = {};
    for (int i = 2; i <= rankingworkheader.rowcount + 1; ++i) {
        const rankingrecord& row = rankingrows[i - 1];
        rankingworkrows[i - 1] = row;
        const int market = rankingmarketof(store::stockmaster[i].listingcode);
        const int at = ++rankingmarketcounts[market - 1];
        rankingloadedset(market)[at] = row;
        workset(market)[at] = row;
        ++rankingmarketcounts[3];
    }
}

// Sorts the work set of each market by each active item and writes every position j back as a rank
// to the row of rankingrows that rownumber names. This needs rankingrows in the order those
// numbers refer to, so only the work sets are sorted here. Equal values get different, consecutive
// ranks, and inactive items keep the ranks they had.
void rankassign(const rankingview& view)
{
    for (int market = 0; market <= 3; ++market) {
        const int count = market == 0 ? rankingworkheader.rowcount : rankingmarketcounts[market - 1];
        for (int k = 1; k <= 7; ++k) {
            if (rankingworkheader.itemactive[k - 1] == 0) {
                continue;
            }
            showstatus(view.caption, std::string("株ぽるてむ（") + marketwords[market] + "株価ランキング" + widedigits[k] +
                                   "順位セット）");
            // rankingworksort takes no market argument, so the market is selected before the call
            // and set back to 0 after the loops.
            rankingmarketselect = market;
            rankingworksort(k, 1);
            const RankingRows& sorted = workset(market);
            for (int j = 1; j <= count; ++j) {
                showstatus(view.label, std::to_string(sorted[j].code));
                showprogress(view, j, count);
                // A rownumber outside the held rows is skipped instead of writing past them.
                if (rankingrows.contains(sorted[j].rownumber)) {
                    rankfield(rankingrows[sorted[j].rownumber], market)[k] = static_cast<std::int16_t>(j);
                }
                if (view.yield) {
                    view.yield();
                }
            }
        }
    }
    rankingmarketselect = 0;
}

void rankorderset(const rankingview& view)
{
    rankingrowsreset();
    {
        // The inner block ends the reader's hold on the file before rankingfilereplace puts a new
        // one at the same path.
        platform::RecordFile file(rankingfilepath(currentrankingfile), rankingrecordlength, platform::FileAccess::read);
        currentrankingheader = decodeRankingHeader(file.read(1));
        const int rowcount = boundedrowcount(currentrankingheader);
        for (int i = 2; i <= rowcount + 1; ++i) {
            rankingrows[i - 1] = decodeRankingRecord(file.read(store::stockmaster[i].dataslot));
        }
    }
    rankrowsheld(view);
    // The file is written while the rows are still in code order, because rankingfilereplace
    // assigns slots by row position. Sorting for display first would store rows under other
    // stocks' records.
    rankingfilereplace(currentrankingfile, currentrankingheader, rankingrows);
    rankingmarketselect = 0;
    rankingrowsort(settings::ranksortkey, settings::ranksortarray);
}

void rankrowsheld(const rankingview& view)
{
    showstatus(view.caption, "株ぽるてむ（株価ランキング順位セット）");
    showprogress(view, 0, 1);
    if (view.progressshown) {
        view.progressshown(true);
    }
    rankingworkheader = currentrankingheader;
    // Only the work copy gets the bounded count; currentrankingheader keeps the count it had.
    rankingworkheader.rowcount = static_cast<std::int16_t>(boundedrowcount(currentrankingheader));
    rankingsetsfill();
    if (rankingworkheader.rowcount > 0) {
        store::currentstockselect(store::stockmaster[rankingworkheader.rowcount + 1].code);
    }
    rankingmarketselect = 0;
    // rankingsetsfill needed the rows as they were read; from here rankassign needs them in code
    // order, so these steps cannot be swapped.
    rankingrowsort(0, 0);
    rankassign(view);
}

void rankgenerationslist()
{
    rankfiledates.reset(static_cast<std::size_t>(std::max<int>(settings::rankmaxfilecount, 0)));
    const int found = generationcount();
    for (int n = 0; n < found; ++n) {
        rankfiledates[n + 1] = rankingheaderread(rankgenerationname(n)).analysisdate;
    }
    // With five files found the last number is 4 and the choice is entry 5. With none found they
    // are 0 and 1.
    lastrankfilenumber = std::max(found - 1, 0);
    rankfilechoice = lastrankfilenumber + 1;
}

void rankingfilesprepare()
{
    rankingfileload(currentrankingfile);
    rankgenerationslist();
    // Without the check on the current file, a missing one would be copied as an empty generation
    // 0, since rankingfilebytes reads it as "".
    if (generationcount() == 0 && platform::fileExists(rankingfilepath(currentrankingfile))) {
        copygeneration(rankingfilepath(currentrankingfile), generationpath(0));
    }
    currentrankingheader = rankingheaderread(currentrankingfile);
}

void rankfilerotate()
{
    int count = generationcount();
    if (count > 0) {
        const platform::DateTime newest = rankingheaderread(rankgenerationname(0)).analysisdate;
        // When generation 0 has no date or the same date as the current file, nothing is shifted
        // and only generation 0 is overwritten, so repeated runs for one date do not fill the
        // list.
        if (newest == 0 || newest == rankingheaderread(currentrankingfile).analysisdate) {
            count = 0;
        }
    }
    // Works from the top down so that each target is free before the next move. With two
    // generations, 1 goes to 2, 0 goes to 1, and the current file is copied to 0.
    for (int n = count; n >= 0; --n) {
        if (n == 0) {
            copygeneration(rankingfilepath(currentrankingfile), generationpath(0));
        } else if (n == count) {
            // Once rankmaxfilecount generations exist, the target number lies just past the listed
            // ones and may already be there, so this step replaces the file instead of renaming
            // onto it.
            copygeneration(generationpath(n - 1), generationpath(n));
            std::filesystem::remove(generationpath(n - 1));
        } else {
            std::filesystem::rename(generationpath(n - 1), generationpath(n));
        }
    }
    rankgenerationslist();
    currentrankingheader = rankingheaderread(currentrankingfile);
}

}  // namespace qarn::analysis
