/*
 * Holds the single definition of each table and value that the header declares extern, plus one
 * function that returns them to their starting state. The variables are plain namespace-scope
 * globals, so a window or run hands data to the next one by leaving it here. The starting values
 * matter, since several of them, such as 0 or an empty string, mean "none" or "not yet" to
 * readers. A variable added here therefore also needs a line in the reset.
 */
#include "analysis/analysis_tables.h"

namespace qarn::analysis {

RankingRows rankingrows, rankingprimerows, rankingstandardrows, rankinggrowthrows;
std::array<int, 4> rankingmarketcounts{};
int rankingmarketselect = 0;
rankingheader currentrankingheader;

RankingRows rankingworkrows, rankingworkprime, rankingworkstandard, rankingworkgrowth;
rankingheader rankingworkheader;

platform::Table<platform::DateTime> rankfiledates;
int lastrankfilenumber = 0;
std::uint8_t rankingperiod = 0;
std::string rankingloadedfile;
std::int32_t rankingpickedcode = 0;
int rankfilechoice = 0;

int worklistkind = 0;
int stocklistedit = 0;
platform::Table<store::groupworkentry> serialeditlist;
// Kept apart from the table's own size, so code that changes the list has to keep the two in step;
// the same holds for the other list and count pairs here.
int serialeditcount = 0;
platform::Table<store::groupworkentry> compareeditlist;
int compareeditcount = 0;
bool stocklistchanged = false;
bool registeredscreening = false;
std::string rankinglisttitle;
std::string rankinglistdate;
std::string screeninglisttitle;
std::string screeninglistdate;
std::string listtitleline;
std::string listdateline;
std::string listfilepath;
std::string seriallisttitle;
std::string seriallistdate;
std::string comparelisttitle;
std::string comparelistdate;
std::int32_t stocklistpresetcode = 0;
std::int32_t stocklistpickedcode = 0;
int personalpickedposition = 0;
bool groupcomparemode = false;
bool groupchosen = false;
std::string groupchosenpath;
platform::Table<store::groupworkentry> registeredlist;
int registeredcount = 0;

platform::Table<hitdayrecord> hitdaytable;
std::string workresultpath;
// One element more than there are slots, so slot n is used directly as index n and element 0 stays
// spare.
std::array<std::string, screeningslots + 1> slotresultfiles;
std::array<bool, screeningslots + 1> slotchecked{};
bool datefilerun = false;
bool checkanalysisdayfile = false;
std::int16_t runstartdayindex = 0, runstartweekcount = 0, runstartmonthcount = 0;
std::int16_t analysisdaymode = 0;
std::string analysisdaysystem;
std::int16_t marketgraphview = 0;
std::int16_t marketgraphunit = 0;
platform::DateTime newestmarketdate = 0;

void resetanalysistables()
{
    // The loop takes pointers because the tables must be emptied in place; iterating over copies
    // would leave the globals filled.
    for (RankingRows* rows : {&rankingrows, &rankingprimerows, &rankingstandardrows, &rankinggrowthrows,
                              &rankingworkrows, &rankingworkprime, &rankingworkstandard, &rankingworkgrowth}) {
        rows->clear();
    }
    rankingmarketcounts = {};
    rankingmarketselect = 0;
    // Assigning an empty initializer restores the defaults written in the struct, including zeroed
    // item flags and blank titles.
    currentrankingheader = {};
    rankingworkheader = {};
    rankfiledates.clear();
    rankingperiod = 0;
    rankingloadedfile.clear();
    rankingpickedcode = 0;
    lastrankfilenumber = 0;
    rankfilechoice = 0;
    worklistkind = 0;
    stocklistedit = 0;
    serialeditlist.clear();
    // Reset together with its table, otherwise the count would claim entries that no longer exist.
    serialeditcount = 0;
    compareeditlist.clear();
    compareeditcount = 0;
    stocklistchanged = false;
    registeredscreening = false;
    for (std::string* text : {&rankinglisttitle, &rankinglistdate, &screeninglisttitle, &screeninglistdate,
                              &listtitleline, &listdateline, &listfilepath, &groupchosenpath,
                              &seriallisttitle, &seriallistdate, &comparelisttitle, &comparelistdate}) {
        text->clear();
    }
    stocklistpresetcode = stocklistpickedcode = 0;
    personalpickedposition = 0;
    groupcomparemode = groupchosen = false;
    registeredlist.clear();
    registeredcount = 0;
    hitdaytable.clear();
    workresultpath.clear();
    // std::array has no clear, so a fresh value is assigned, which empties all eight strings.
    slotresultfiles = {};
    slotchecked = {};
    datefilerun = false;
    checkanalysisdayfile = false;
    runstartdayindex = runstartweekcount = runstartmonthcount = 0;
    analysisdaymode = 0;
    analysisdaysystem.clear();
    // Zero marks both as not yet set, so the market graph counts as never drawn or laid out.
    marketgraphview = marketgraphunit = 0;
    newestmarketdate = 0;
}

}  // namespace qarn::analysis
