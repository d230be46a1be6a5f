/*
 * Holds the single in-memory copy of the stock master, the small system files and the values of
 * the selected stocks, and puts all of it back to its start state on request. Loaders fill these
 * variables and other code reads them in place, so a change here is seen by the whole program at
 * once. The tables are 1-based, and the valid rows of a file's table are given by a separate count
 * or a header field, not by the table's size. A table and its count therefore have to change
 * together.
 */
#include "store/system_tables.h"

namespace qarn::store {

platform::Table<stockmasterrecord> stockmaster;
// Includes the header row: a stockcount of 4 means three stocks, in rows 2 to 4.
int stockcount = 0;
stockmasterheader masterheader;
platform::Table<int> codeblockcounts(90);
platform::Table<int> industrycounts(450);
platform::Table<int> industrycountsall(450);

platform::Table<stockmasterrecord> otherstockmaster;
stockmasterheader otherstockheader;
int otherstockcount = 0;
int otherstockindex = 0;

int currentstockindex = 0;
std::string currentcompanyname;
int currentlistingcode = 0;
std::int32_t currentstockcode = 0;
int currentstockrank = 0;
int currenttradingunit = 0;
financevalues currentfinance{};
bool currentfinancefound = false;
finance2values currentfinance2{};
// The start value -999 lies outside the 1-based rows, so code that uses this as an index has to
// rule it out first.
int currentaccountrow = -999;
int currentforecastrow = -999;

int secondstockindex = 0;
std::string secondcompanyname;
int secondlistingcode = 0;
std::int32_t secondstockcode = 0;
int secondstockrank = 0;
int secondtradingunit = 0;
financevalues secondfinance{};
bool secondfinancefound = false;
finance2values secondfinance2{};
int secondaccountrow = -999;
int secondforecastrow = -999;

// The looked-up stock carries fewer values than the chart stock and the second stock: it has no
// found flag and no second array of financial values.
int lookupstockindex = 0;
std::string lookupcompanyname;
int lookuplistingcode = 0;
std::int32_t lookupstockcode = 0;
int lookupstockrank = 0;
int lookuptradingunit = 0;
financevalues lookupfinance{};
int lookupaccountrow = -999;
int lookupforecastrow = -999;

int blindmode = 0;

platform::Table<kanaindexrecord> kanaindex;
int kanaindexcount = 0;
platform::Table<int> kanamenucount(999);

stocklistentry deletedlistheader;
platform::Table<stocklistentry> deletedlist;
int deletedcount = 0;
stocklistentry addedlistheader;
platform::Table<stocklistentry> addedlist;
int addedcount = 0;

platform::Table<companyurlrow> companyurllist;
int companyurlcount = 0;
platform::Table<splitlistrow> splitlist;
int splitcount = 0;

platform::Table<financerecord> financetable;
int financecount = 0;
platform::Table<finance2record> finance2table;
int finance2count = 0;
platform::Table<accountrecord> accounttable;
int accountcount = 0;
platform::Table<forecastrecord> forecasttable;
int forecastcount = 0;
platform::Table<tradingunitrow> tradingunitlist;
platform::Table<realtimeworkrecord> realtimeworktable;
int tradingunitcount = 0;

int keycount = 0;
// The load of the key file copies this table and only ever enlarges it, so the minimum of 200 rows
// rests on the size given here.
platform::Table<keyassignrecord> keytable(200);
feeheader feetableheader;
platform::Table<feerecord> feetables;
analysisstaterecord analysisstate;

// The three work lists share one layout; worklistfileof pairs each header and list with its file
// name.
groupworkheader serialworkheader;
platform::Table<groupworkentry> serialworklist;
groupworkheader compareworkheader;
platform::Table<groupworkentry> compareworklist;
groupworkheader personalworkheader;
platform::Table<groupworkentry> personalworklist;
grouptitleheader serialgroupheader;
platform::Table<grouptitlerecord> serialgrouplist;
grouptitleheader comparegroupheader;
platform::Table<grouptitlerecord> comparegrouplist;

// This count, the last number and the cash balance are the three values of the journal's header
// record; tradejournalsave writes them from here.
int tradejournalcount = 0;
int tradejournallastno = 0;
std::int32_t cashbalance = 0;
platform::Table<tradejournalrecord> tradejournal;

// Has to mirror the definitions above: a variable added there without a line here would carry its
// value over from one test to the next. Settings and price tables are not touched.
void resetsystemtables()
{
    stockmaster.clear();
    stockcount = 0;
    // Brings back the member defaults, which are not all zero: headercode, headerslot and
    // formatflag return to 1.
    masterheader = {};
    // The fixed-size tables get their size again instead of being cleared, because their positions
    // are used directly and have to exist before any load.
    codeblockcounts.reset(90);
    industrycounts.reset(450);
    industrycountsall.reset(450);
    otherstockmaster.clear();
    otherstockheader = {};
    otherstockcount = otherstockindex = 0;

    currentstockindex = currentlistingcode = currentstockrank = currenttradingunit = 0;
    currentcompanyname.clear();
    currentstockcode = 0;
    currentfinance = {};
    currentfinancefound = false;
    currentfinance2 = {};
    // Back to -999 and not 0, to match the definitions.
    currentaccountrow = currentforecastrow = -999;
    secondstockindex = secondlistingcode = secondstockrank = secondtradingunit = 0;
    secondcompanyname.clear();
    secondstockcode = 0;
    secondfinance = {};
    secondfinancefound = false;
    secondfinance2 = {};
    secondaccountrow = secondforecastrow = -999;
    lookupstockindex = lookuplistingcode = lookupstockrank = lookuptradingunit = 0;
    lookupcompanyname.clear();
    lookupstockcode = 0;
    lookupfinance = {};
    lookupaccountrow = lookupforecastrow = -999;
    blindmode = 0;

    kanaindex.clear();
    kanaindexcount = 0;
    kanamenucount.reset(999);

    deletedlistheader = addedlistheader = {};
    deletedlist.clear();
    addedlist.clear();
    deletedcount = addedcount = 0;

    companyurllist.clear();
    companyurlcount = 0;
    splitlist.clear();
    splitcount = 0;

    financetable.clear();
    finance2table.clear();
    accounttable.clear();
    forecasttable.clear();
    tradingunitlist.clear();
    realtimeworktable.clear();
    financecount = finance2count = accountcount = forecastcount = tradingunitcount = 0;

    keycount = 0;
    // keytable needs its 200 rows even while keycount is 0.
    keytable.reset(200);
    feetableheader = {};
    feetables.clear();
    analysisstate = {};

    serialworkheader = compareworkheader = personalworkheader = {};
    serialworklist.clear();
    compareworklist.clear();
    personalworklist.clear();
    serialgroupheader = comparegroupheader = {};
    serialgrouplist.clear();
    comparegrouplist.clear();

    tradejournalcount = tradejournallastno = 0;
    cashbalance = 0;
    tradejournal.clear();
}

}  // namespace qarn::store
