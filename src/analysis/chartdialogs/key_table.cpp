/*
 * Holds the fixed lists behind key assignment, the commands and the default keys, and brings the
 * key table in memory up to the present key list. keytableprepare takes store::keycount as the
 * number of rows read, walks the rows and sets commands through bind, which pairs a code with its
 * position in the command list. Once keycount equals store::keynamecount, a further call changes
 * nothing.
 */
#include "analysis/chartdialogs/key_table.h"

#include <algorithm>
#include <array>

#include "chart/key_commands.h"
#include "store/key_captions.h"
#include "store/system_tables.h"
#include "store/user_files.h"

namespace qarn::analysis {

namespace {

// The dialog's order, which groups the commands by menu rather than by code.
constexpr std::array<std::int16_t, 150> listedcodes = {
    0,     1000,  1100,  1200,  1300,  1310,  1320,  1400,  1500,  2000,  2010,  2020,  2030,
    2100,  2110,  2120,  2200,  2210,  2220,  2300,  2400,  2500,  2600,  2700,  2800,  2900,
    3000,  3100,  3200,  3300,  3400,  3410,  3420,  3430,  3500,  3510,  3520,  3530,  3550,
    3570,  3580,  3590,  3592,  3594,  3600,  3700,  3800,  3900,  5000,  5010,  5100,  5110,
    5120,  5200,  5210,  5220,  5230,  5240,  5250,  5300,  5310,  5320,  5330,  5340,  5350,
    5370,  5373,  5375,  5380,  5400,  5405,  5410,  5415,  5420,  5425,  5430,  5435,  5440,
    5445,  5450,  5455,  5490,  5501,  5502,  5503,  5504,  5505,  5506,  5507,  5508,  5509,
    5500,  5600,  5601,  6000,  6010,  6020,  6100,  6110,  6120,  6200,  6210,  6220,  6300,
    6310,  6400,  6410,  7000,  7100,  7200,  7300,  7400,  7500,  7600,  7700,  8000,  9055,
    9057,  9058,  9000,  9060,  9050,  9070,  9080,  9100,  10000, 10010, 20000, 20010, 20020,
    20100, 20110, 20120, 20200, 20300, 20400, 20500, 20600, 20700, 20800, 20900, 21000, 21100,
    21200, 21300, 21400, 22000, 22100, 22200, 22300,
};

struct defaultbinding {
    std::string_view key;
    std::int16_t code;
};

// Keys are matched by spelling, so each text must equal what store::keyname gives for that key. A
// code missing from listedcodes would be bound with position 0.
constexpr std::array<defaultbinding, 33> defaultbindings = {{
    {"F1", 9100},        {"F2", 2100},        {"F3", 2200},        {"F4", 3550},
    {"←", 20000},        {"→", 20100},        {"Shift+F1", 2000},  {"Shift+F2", 2010},
    {"Shift+F3", 2020},  {"Shift+F4", 2030},  {"Shift+←", 21000},  {"Shift+→", 21100},
    {"Ctrl+F2", 2110},   {"Ctrl+F3", 2210},   {"Ctrl+N", 2300},    {"Ctrl+C", 2400},
    {"Ctrl+E", 2500},    {"Ctrl+R", 2600},    {"Ctrl+S", 2700},    {"Ctrl+V", 2800},
    {"Ctrl+K", 2900},    {"Ctrl+I", 3000},    {"Ctrl+J", 3100},    {"Ctrl+A", 3200},
    {"Ctrl+G", 3300},    {"Ctrl+B", 3400},    {"Ctrl+P", 3410},    {"Ctrl+F", 3420},
    {"Ctrl+X", 3430},    {"Ctrl+O", 3500},    {"Ctrl+Q", 3510},    {"Ctrl+T", 3520},
    {"Ctrl+U", 3530},
}};

// The keys whose defaults the 100-key table lacked: it had no arrow keys.
constexpr std::array<std::string_view, 4> arrowdefaults = {"←", "→", "Shift+←", "Shift+→"};

// Gives 0, the code of "（なし）", for a key without a default.
std::int16_t defaultcode(std::string_view key)
{
    const auto found = std::find_if(defaultbindings.begin(), defaultbindings.end(),
                                    [&](const defaultbinding& binding) { return binding.key == key; });
    return found == defaultbindings.end() ? 0 : found->code;
}

// Sets code and position together so that they agree: 2000 gets position 9. A code the list lacks
// is kept, with position 0.
void bind(store::keyassignrecord& row, std::int16_t code)
{
    row.commandcode = code;
    row.commandindex = static_cast<std::int16_t>(keycommandposition(code));
}

}  // namespace

const std::vector<keycommandentry>& keycommandlist()
{
    // Built on the first call and then kept. The entries follow listedcodes one for one, so a
    // result of keycommandposition can index this list.
    static const std::vector<keycommandentry> list = [] {
        std::vector<keycommandentry> entries;
        for (const std::int16_t code : listedcodes) {
            entries.push_back({code, chart::keycommandtitle(code)});
        }
        return entries;
    }();
    return list;
}

int keycommandposition(std::int16_t code)
{
    const auto found = std::find(listedcodes.begin(), listedcodes.end(), code);
    return found == listedcodes.end() ? 0 : static_cast<int>(found - listedcodes.begin());
}

void keytableprepare(bool writefile)
{
    const int read = store::keycount;
    if (read != 0 && read != 100 && read != 116) {
        return;
    }
    if (store::keytable.size() < static_cast<std::size_t>(store::keynamecount)) {
        store::keytable.resize(static_cast<std::size_t>(store::keynamecount));
    }
    // Rows count from 1. Shift state and key code are renewed even for rows that were read, since
    // the key list and not the file decides them.
    for (int row = 1; row <= store::keynamecount; ++row) {
        store::keyassignrecord& record = store::keytable[row];
        const store::keyfields fields = store::keyrowfields(row);
        record.shiftstate = fields.shiftstate;
        record.keycode = fields.keycode;
        const std::string_view key = store::keyname(row);
        // With 116 rows read, rows 1 to 116 keep their commands and 117 to 122 are unbound; with
        // 100, the unbinding starts at row 101.
        if (read == 0) {
            bind(record, defaultcode(key));
        } else if (row > read) {
            bind(record, 0);
        }
        // Has to follow the unbinding, which would otherwise clear an arrow key's row past 100
        // again.
        if (read == 100 && std::find(arrowdefaults.begin(), arrowdefaults.end(), key) != arrowdefaults.end()) {
            bind(record, defaultcode(key));
        }
    }
    // Set before the save, so that memory holds a complete table even if keytablesave throws.
    store::keycount = store::keynamecount;
    if (writefile) {
        store::keytablesave();
    }
}

}  // namespace qarn::analysis
