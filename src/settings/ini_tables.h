#pragma once
// The key tables of the settings files: which key lies in which section of which file, in
// file order, with its global, kind, default and standard sets.

#include <span>
#include <string_view>
#include <vector>

#include "settings/setting_value.h"

namespace qarn::settings {

/// The reader and writer that handle a row.
enum class IniGroup : std::uint8_t {
    Bus,
    MenuColor,
    ChartCommonColor,
    ChartAction,
    ChartDisplay,
    StockRanking,
    MinuteComposite,  // in [ChartDisplay], with a reader and writer of their own
    Tax,
    Simulation,       // qarnsim.ini
    ScreeningGroup,   // the screening group file
};

/// How a row's default is formed, or when the row is read.
enum class IniRule : std::uint8_t {
    plain,
    app,       // default and sets are file names below appfolder
    settings,  // default and sets are file names below settingsfolder
    veawday,   // default veaw_number * 60 + 60
    moveday,   // default (move_number + 1) * veawday / 2
    readlast,  // read after the other rows of its group, written where it stands
};

struct IniSetting {
    IniGroup group;
    std::string_view section;
    Setting setting;
    IniRule rule = IniRule::plain;
    const char* set1 = nullptr;  // written by save mode 1; nullptr: that mode skips the row
    const char* set2 = nullptr;  // written by save mode 2
};

/// qarn.ini's rows, [Tax] included, in file order within each group.
std::span<const IniSetting> inisettingrows();
std::span<const IniSetting> simulationsettingrows();
/// Built at each call: they point at the rows of screeningtitle, screeningfile, screeningcheck.
std::vector<IniSetting> screeninggrouprows();

}  // namespace qarn::settings
