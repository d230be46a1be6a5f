#pragma once
// The stock master and the small system files in memory: loaded at start-up, replaced as a
// whole by every load, read in place by the rest of the program.

#include <array>
#include <cstdint>
#include <string>

#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/table.h"
#include "store/fields.h"

namespace qarn::store {

// ---- Stock master qarn.sys --------------------------------------------------------------

/// Record 1 of qarn.sys.
struct stockmasterheader {
    std::int32_t headercode = 1;
    std::int16_t headerslot = 1;
    std::int16_t firstblockfile = 0;
    std::int16_t lastblockfile = 0;
    std::int16_t daysinlastblock = 0;
    std::int16_t firstmarginfile = 0;
    std::int16_t newestmarginfile = 0;
    std::int16_t formatflag = 1;
};

/// One stock of qarn.sys.
struct stockmasterrecord {
    std::int32_t code = 0;
    std::int16_t dataslot = 0;
    std::int16_t listingcode = 0;
    std::int16_t listingtype = 0;
    std::int16_t sectorcode = 0;
    std::int16_t stockrank = 0;
    std::string companyname;  // as read, blanks included
    std::int16_t deletedflag = 0;  // -1 deleted
    platform::storedtext storedname = {};  // the name's bytes as read, written back while companyname is unchanged
};

/// Row 1 is the header read as a stock (code 1, slot 1); the stocks stand in rows 2 to
/// stockcount, ascending by code.
extern platform::Table<stockmasterrecord> stockmaster;
extern int stockcount;
extern stockmasterheader masterheader;
/// Stocks per code block of the stock list menus, positions 1 to 90.
extern platform::Table<int> codeblockcounts;
/// Stocks per industry and market, positions 1 to 450: listed (or all, when deleted
/// stocks are shown) and every stock.
extern platform::Table<int> industrycounts;
extern platform::Table<int> industrycountsall;

/// A second master read from another folder, as stored.
extern platform::Table<stockmasterrecord> otherstockmaster;
extern stockmasterheader otherstockheader;
extern int otherstockcount;
extern int otherstockindex;

// ---- The chart stock, the second stock and the looked-up stock -------------------------

using financevalues = std::array<float, 9>;
/// The field of financevalues that holds the stock's trading unit (1000 in the defaults).
constexpr std::size_t financeunitfield = 8;
using finance2values = std::array<float, 18>;

extern int currentstockindex;
extern std::string currentcompanyname;
extern int currentlistingcode;
extern std::int32_t currentstockcode;
extern int currentstockrank;
extern int currenttradingunit;
extern financevalues currentfinance;
/// False when the stock has no financial record and currentfinance holds the defaults.
extern bool currentfinancefound;
extern finance2values currentfinance2;
extern int currentaccountrow;
extern int currentforecastrow;

extern int secondstockindex;
extern std::string secondcompanyname;
extern int secondlistingcode;
extern std::int32_t secondstockcode;
extern int secondstockrank;
extern int secondtradingunit;
extern financevalues secondfinance;
extern bool secondfinancefound;
extern finance2values secondfinance2;
extern int secondaccountrow;
extern int secondforecastrow;

extern int lookupstockindex;
extern std::string lookupcompanyname;
extern int lookuplistingcode;
extern std::int32_t lookupstockcode;
extern int lookupstockrank;
extern int lookuptradingunit;
extern financevalues lookupfinance;
extern int lookupaccountrow;
extern int lookupforecastrow;

/// -1 while the chart window hides the names of the stocks it shows.
extern int blindmode;

// ---- Kana index qarn.ind ---------------------------------------------------------------

struct kanaindexrecord {
    std::string name;     // 50 bytes on disk
    std::string reading;  // half-width katakana, 50 bytes on disk
    std::int32_t code = 0;
    std::int16_t masterindex = 0;
    platform::storedtext storedname = {};     // as read, written back while name is unchanged
    platform::storedtext storedreading = {};  // the same for reading
};

/// Rows 1 to kanaindexcount, in reading order between loads.
extern platform::Table<kanaindexrecord> kanaindex;
extern int kanaindexcount;
/// Stocks per market and kana initial: position 100 x market + cell, 1 to 999.
extern platform::Table<int> kanamenucount;

// ---- Added and deleted lists qarn.add, qarn.del -----------------------------------------

struct stocklistentry {
    std::int32_t code = 0;  // in the header: the number of entries
    std::string name;
    std::int16_t delistcheck1 = 0;
    std::int16_t delistcheck2 = 0;
    platform::storedtext storedname = {};  // as read, written back while name is unchanged
};

extern stocklistentry deletedlistheader;
extern platform::Table<stocklistentry> deletedlist;
extern int deletedcount;
extern stocklistentry addedlistheader;
extern platform::Table<stocklistentry> addedlist;
extern int addedcount;

// ---- Company URL and stock-split lists ---------------------------------------------------

struct companyurlrow {
    std::int32_t code = 0;
    std::string url;  // at most 80 characters
};

struct splitentry {
    float ratio = 0;                  // new shares per old share
    platform::DateTime rightsdate = 0;  // last trading day with rights
};

struct splitlistrow {
    std::int32_t code = 0;
    /// The splits, newest rights date first; entries = splits.size().
    platform::Table<splitentry> splits;
};

extern platform::Table<companyurlrow> companyurllist;
extern int companyurlcount;
extern platform::Table<splitlistrow> splitlist;
extern int splitcount;

// ---- Financial files and the trading-unit list ------------------------------------------

/// A stock code followed by N 32-bit floats (qarn.fin: 9, qarn.fi2: 18).
template <std::size_t N>
struct codevaluesrecord {
    std::int32_t code = 0;
    std::array<float, N> values{};
};
using financerecord = codevaluesrecord<9>;
using finance2record = codevaluesrecord<18>;

/// A record kept byte for byte as stored (qarn.acc, qarn.acf): no text field in it.
struct rawcoderecord {
    std::int32_t code = 0;
    Bytes bytes;
};
using accountrecord = rawcoderecord;
using forecastrecord = rawcoderecord;

struct tradingunitrow {
    std::int32_t code = 0;
    std::int16_t unit = 0;
};

extern platform::Table<financerecord> financetable;
extern int financecount;
extern platform::Table<finance2record> finance2table;
extern int finance2count;
extern platform::Table<accountrecord> accounttable;
extern int accountcount;
extern platform::Table<forecastrecord> forecasttable;
extern int forecastcount;
extern platform::Table<tradingunitrow> tradingunitlist;
extern int tradingunitcount;

// ---- Key, fee and analysis-state files, work lists ---------------------------------------

struct keyassignrecord {
    std::int16_t shiftstate = 0;
    std::int16_t keycode = 0;
    std::int16_t commandindex = 0;
    std::int16_t commandcode = 0;
};

extern int keycount;
/// At least 200 rows; rows 1 to keycount are valid.
extern platform::Table<keyassignrecord> keytable;

struct feeheader {
    std::int16_t feetablecount = 0;
    std::int16_t feetablechoice = 0;
};

/// One broker's fee table; element 0 of every array is unused.
struct feerecord {
    std::string brokername;
    std::array<float, 7> daikin{};
    std::array<float, 7> feeritu{};
    std::array<float, 7> addryoukin{};
    std::array<float, 3> minmaxfee{};
    std::array<float, 4> addryoukin2{};
};

extern feeheader feetableheader;
extern platform::Table<feerecord> feetables;

struct analysisstaterecord {
    platform::DateTime analysisdate = 0;
    std::uint8_t analysisperiod = 0;
    std::array<std::int16_t, 4> sectionrise{};
    std::array<std::int16_t, 4> sectionfall{};
    std::array<std::int16_t, 51> industryrise{};
    std::array<std::int16_t, 51> industryfall{};
    std::array<std::int16_t, 22> bandrise{};
    std::array<std::int16_t, 22> bandfall{};
    std::array<platform::Money, 4> sectionvolume{};
    std::array<platform::Money, 51> industryvolume{};
    std::array<platform::Money, 22> bandvolume{};
    std::array<platform::Money, 4> sectionvalue{};
    std::array<platform::Money, 51> industryvalue{};
    std::array<platform::Money, 22> bandvalue{};
};

extern analysisstaterecord analysisstate;

struct groupworkentry {
    std::int32_t code = 0;
    platform::DateTime date = 0;  // registration date
};

struct groupworkheader {
    std::int16_t count = 0;
    std::int16_t layoutflag = 0;
    std::array<std::uint8_t, 8> reserved{};  // kept as read, written back unchanged
};

struct grouptitlerecord {
    std::int16_t titlelength = 0;
    std::string title;
    std::int16_t filenamelength = 0;
    std::string filename;
};

struct grouptitleheader {
    std::int16_t count = 0;
    std::array<std::uint8_t, 202> reserved{};  // kept as read, written back unchanged
};

extern groupworkheader serialworkheader;
extern platform::Table<groupworkentry> serialworklist;
extern groupworkheader compareworkheader;
extern platform::Table<groupworkentry> compareworklist;
extern groupworkheader personalworkheader;
extern platform::Table<groupworkentry> personalworklist;
extern grouptitleheader serialgroupheader;
extern platform::Table<grouptitlerecord> serialgrouplist;
extern grouptitleheader comparegroupheader;
extern platform::Table<grouptitlerecord> comparegrouplist;

// ---- Trade journal ----------------------------------------------------------------------

struct tradejournalrecord {
    std::int16_t tradeno = 0;
    std::int16_t localno = 0;
    platform::DateTime tradedate = 0;
    std::int32_t stockcode = 0;
    std::string stockname;
    float price = 0;
    float shares = 0;
    std::int16_t tradekind = 0;
    platform::DateTime latestdate = 0;
    float latestclose = 0;
    std::int16_t taxmethod = 0;
    std::int16_t feetable = 0;
};

extern int tradejournalcount;
extern int tradejournallastno;
extern std::int32_t cashbalance;
extern platform::Table<tradejournalrecord> tradejournal;

// ---- Real-time work file qarn.rtw --------------------------------------------------------

/// One record of qarn.rtw per data slot: the stock's tick-run count, then five 32-bit
/// values the real-time side keeps.
struct realtimeworkrecord {
    float tickrun = 0;
    std::array<std::int32_t, 5> values{};
};
/// One row per stock master row (1 to stockcount), loaded from qarn.rtw.
extern platform::Table<realtimeworkrecord> realtimeworktable;

/// Empties every table and value above (tests).
void resetsystemtables();

}  // namespace qarn::store
