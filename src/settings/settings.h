#pragma once
// Every setting of the settings files, each in a global named after its key (a key that
// ends in a blank names its global without the blank; a few keys name other holders, as
// the key tables say). Every part of the program reads these globals directly; the
// readers and writers of ini_sections.h move them to and from the files.

#include <cstdint>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"
#include "settings/setting_value.h"

namespace qarn::settings {

/// The program's own folder, ending in "/"; set first thing at start-up.
extern std::string appfolder;
/// The per-user settings folder, ending in "/": qarn.ini and qarnsim.ini live in it.
extern std::string settingsfolder;

// The keys of qarn.ini ([Bus], the colour sections, [ChartAction], [ChartDisplay],
// [StockRanking]); their kinds, defaults and order are in ini_keys.def.
#define QARN_INI(group, key, holder, kind, rule, dflt, set1, set2) extern holds::kind holder;
#include "settings/ini_keys.def"
#undef QARN_INI

/// The ranking viewer's sort column (0 the code, 1 to 7 an item) and order (0 ascending,
/// otherwise descending), set from "ranksortkey" and "ranksortarray" when [StockRanking] is read.
extern std::int16_t rankviewsortkey;
extern std::int16_t rankviewsortorder;

/// [Tax] of qarn.ini: rates in percent, and the capital-gains method.
struct taxsettingsrecord {
    float torihiki_zeiritu = 0;
    float jyouto_zeiritu = 0;
    float optiontorihiki_zeiritu = 0;
    float syouhi_zeiritu = 0;
    float syotoku_zeiritu = 0;
    float jyumin_zeiritu = 0;
    std::int16_t capitalgain_tax = 0;
};
extern taxsettingsrecord taxsettings;

/// The trading simulator's settings, section "QarnSimulation" of qarnsim.ini.
struct simulationsettingsrecord {
    std::int16_t sim_option = 0;
    std::string sim_buy_title;
    std::string sim_sale_title;
    std::string sim_buy_analysis;
    std::string sim_buy_analysis2;
    std::string sim_buy_analysis3;
    std::string sim_sale_analysis;
    std::string sim_sale_analysis2;
    std::string sim_sale_analysis3;
    platform::DateTime sim_start_date = 0;
    platform::DateTime sim_end_date = 0;
    std::int32_t sim_meigaracode2 = 0;
    std::int16_t sim_analysis_option = 0;
    std::int16_t sim_jyoujyou = 0;
    std::string sim_meigaracode;
    std::int32_t sim_money = 0;
};
extern simulationsettingsrecord simulationsettings;

/// The seven condition slots of the screening group file (rows 1 to 7).
constexpr int screeningslotcount = 7;
extern platform::Table<std::string> screeningtitle;
extern platform::Table<std::string> screeningfile;
extern platform::Table<std::int16_t> screeningcheck;
/// The screening group file that screeninggroupload and screeninggroupsave use.
extern std::string screeninggroupfile;

/// A stored value that later code divides by, as that code must use it: a 0 or a
/// negative value counts as 1 ("trendlineratio", "veawday", "meigaralistshow_number",
/// "pointandfigure_teiritu", the period numbers). The stored value itself is kept.
template <typename Number>
Number usabledivisor(Number stored)
{
    return stored < 1 ? Number{1} : stored;
}

/// Empties every setting of this folder, as at process start (tests).
void resetsettings();

}  // namespace qarn::settings
