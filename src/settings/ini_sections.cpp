/*
 * Moves settings between the globals and three text files: qarn.ini, qarnsim.ini and the file
 * named by screeninggroupfile. A load or save opens one IniFile, walks a table of IniSetting rows
 * and returns a SettingsReport. Loading passes the stored text through settingfromtext and falls
 * back to a default when it will not convert; saving collects texts with put and replaces the file
 * once with commit. Some defaults are computed from globals that earlier rows have just filled, so
 * row order matters. The paths come from settingsfolder and screeninggroupfile, which have to be
 * set before a call.
 */
#include "settings/ini_sections.h"

#include <initializer_list>
#include <span>

#include "platform/numbers.h"
#include "settings/ini_file.h"
#include "settings/ini_tables.h"
#include "settings/settings.h"

namespace qarn::settings {

namespace {

// The folder and the file name are joined with nothing between them, so appfolder and
// settingsfolder have to end in a separator.
std::string expand(const IniSetting& row, std::string_view text)
{
    switch (row.rule) {
    case IniRule::app: return appfolder + std::string(text);
    case IniRule::settings: return settingsfolder + std::string(text);
    default: return std::string(text);
    }
}

// The default that a missing key reads as; two [ChartAction] defaults follow the keys
// read before them. The product is taken in 32 bits so that no stored value overflows it.
std::string iniDefaultText(const IniSetting& row)
{
    switch (row.rule) {
    // With veaw_number 3 this gives 3 * 60 + 60 = 240.
    case IniRule::veawday: return std::to_string(veaw_number * 60 + 60);
    case IniRule::moveday:
        // With move_number 0 and barsshown 240 this is 1 * 240 / 2 = 120. Both globals must
        // already hold this file's values, or the default follows older ones.
        return platform::formatSingle(static_cast<float>((move_number + 1) * std::int32_t{barsshown}) / 2.0f);
    default: return expand(row, row.setting.fallback);
    }
}

std::string reportName(const IniSetting& row)
{
    return "[" + std::string(row.section) + "] " + std::string(row.setting.key);
}

// A missing key comes back as the fallback and converts like stored text, so it is not reported. A
// key is reported when its text cannot be decoded or converted, or when a derived default itself
// does not convert.
void readRow(const IniFile& ini, const IniSetting& row, SettingsReport& report)
{
    const std::string fallback = iniDefaultText(row);
    std::optional<std::string> stored = ini.get(row.section, row.setting.key, fallback);
    if (stored && settingfromtext(row.setting, *stored)) {
        return;
    }
    report.replaced.push_back(reportName(row));
    if (!settingfromtext(row.setting, fallback)) {
        settingfromtext(row.setting, row.setting.fallback);  // a derived default out of range
    }
}

// An unreadable file gives every key its default; the user hears of it with the keys.
void noteUnreadable(const IniFile& ini, SettingsReport& report)
{
    if (ini.unreadable()) {
        report.replaced.push_back(ini.path().string() + "（読み込めません）");
    }
}

// Reads the rows of the groups in table order, the rows marked readlast after the others.
void readRows(const IniFile& ini, std::span<const IniSetting> rows, std::initializer_list<IniGroup> groups,
              SettingsReport& report)
{
    auto wanted = [&](const IniSetting& row) {
        for (IniGroup group : groups) {
            if (row.group == group) {
                return true;
            }
        }
        return false;
    };
    for (bool last : {false, true}) {
        for (const IniSetting& row : rows) {
            if (wanted(row) && (row.rule == IniRule::readlast) == last) {
                readRow(ini, row, report);
            }
        }
    }
}

// Modes 1 and 2 write the set's text and leave the globals as they are. A row without set1 is
// skipped in both modes, and a row with set1 needs set2 too, because only set1 is tested.
void writeRows(IniFile& ini, std::span<const IniSetting> rows, IniGroup group, std::int16_t mode,
               SettingsReport& report)
{
    for (const IniSetting& row : rows) {
        if (row.group != group) {
            continue;
        }
        if (mode == 0) {
            ini.put(row.section, row.setting.key, settingtotext(row.setting), report);
        } else if ((mode == 1 || mode == 2) && row.set1 != nullptr) {
            ini.put(row.section, row.setting.key, expand(row, mode == 1 ? row.set1 : row.set2), report);
        }
    }
}

SettingsReport loadGroups(std::initializer_list<IniGroup> groups)
{
    SettingsReport report;
    IniFile ini(qarninipath());
    noteUnreadable(ini, report);
    readRows(ini, inisettingrows(), groups, report);
    return report;
}

// writeRows sends the standard sets to the file without touching any global, so these four are
// brought in line here. The numbers agree with the derived default: 3 * 60 + 60 is 240.
void afterChartActionSave(std::int16_t mode)
{
    if (mode == 1 || mode == 2) {
        veaw_number = 3;
        barsshown = 240;
        trendlineratio = 1;
        move_number = 0;
    }
}

void afterRankingLoad()
{
    rankviewsortkey = ranksortkey;
    rankviewsortorder = ranksortarray;
}

// A mode other than 0, 1 or 2 puts nothing, so commit leaves the file alone.
SettingsReport saveGroups(std::initializer_list<IniGroup> groups, std::int16_t mode)
{
    SettingsReport report;
    IniFile ini(qarninipath());
    for (IniGroup group : groups) {
        writeRows(ini, inisettingrows(), group, mode, report);
        if (group == IniGroup::ChartAction) {
            afterChartActionSave(mode);
        }
    }
    ini.commit(report);
    return report;
}

constexpr std::initializer_list<IniGroup> mainSections = {
    IniGroup::Bus,          IniGroup::MenuColor,    IniGroup::ChartCommonColor,
    IniGroup::ChartAction,  IniGroup::ChartDisplay, IniGroup::StockRanking,
};

// Reads the rows in plain table order whatever their group; a readlast mark has no effect here.
SettingsReport loadFile(const std::filesystem::path& file, std::span<const IniSetting> rows)
{
    SettingsReport report;
    IniFile ini(file);
    noteUnreadable(ini, report);
    for (const IniSetting& row : rows) {
        readRow(ini, row, report);
    }
    return report;
}

SettingsReport saveFile(const std::filesystem::path& file, std::span<const IniSetting> rows)
{
    SettingsReport report;
    IniFile ini(file);
    for (const IniSetting& row : rows) {
        ini.put(row.section, row.setting.key, settingtotext(row.setting), report);
    }
    ini.commit(report);
    return report;
}

}  // namespace

SettingsReport businiload() { return loadGroups({IniGroup::Bus}); }
SettingsReport businisave(std::int16_t mode) { return saveGroups({IniGroup::Bus}, mode); }
SettingsReport menucoloriniload() { return loadGroups({IniGroup::MenuColor}); }
SettingsReport menucolorinisave(std::int16_t mode) { return saveGroups({IniGroup::MenuColor}, mode); }
SettingsReport chartcoloriniload() { return loadGroups({IniGroup::ChartCommonColor}); }
SettingsReport chartcolorinisave(std::int16_t mode) { return saveGroups({IniGroup::ChartCommonColor}, mode); }
SettingsReport chartactioniniload() { return loadGroups({IniGroup::ChartAction}); }
SettingsReport chartactioninisave(std::int16_t mode) { return saveGroups({IniGroup::ChartAction}, mode); }
SettingsReport chartdisplayiniload() { return loadGroups({IniGroup::ChartDisplay}); }
SettingsReport chartdisplayinisave(std::int16_t mode) { return saveGroups({IniGroup::ChartDisplay}, mode); }

SettingsReport rankinginiload()
{
    SettingsReport report = loadGroups({IniGroup::StockRanking});
    afterRankingLoad();
    return report;
}

SettingsReport rankinginisave(std::int16_t mode) { return saveGroups({IniGroup::StockRanking}, mode); }

SettingsReport inisectionsload()
{
    SettingsReport report;
    IniFile ini(qarninipath());
    noteUnreadable(ini, report);
    for (IniGroup group : mainSections) {
        // One call per group keeps the listed order and reads a group's readlast rows before the
        // next group starts; a single call with all six would hold them back to the very end.
        readRows(ini, inisettingrows(), {group}, report);
    }
    afterRankingLoad();
    return report;
}

SettingsReport inisectionssave(std::int16_t mode) { return saveGroups(mainSections, mode); }

SettingsReport minutecompositesettingsload() { return loadGroups({IniGroup::MinuteComposite}); }

SettingsReport minutecompositesettingssave(std::int16_t mode)
{
    return saveGroups({IniGroup::MinuteComposite}, mode);
}

SettingsReport taxiniload() { return loadGroups({IniGroup::Tax}); }
SettingsReport taxinisave() { return saveGroups({IniGroup::Tax}, 0); }

SettingsReport simulationiniload()
{
    return loadFile(settingsfolder + "qarnsim.ini", simulationsettingrows());
}

SettingsReport simulationinisave()
{
    return saveFile(settingsfolder + "qarnsim.ini", simulationsettingrows());
}

// The rows are a temporary vector that lives until the call returns, long enough for the span.
// Registry group 11 fills screeninggroupfile, so it has to be loaded first for the stored name to
// apply.
SettingsReport screeninggroupload() { return loadFile(screeninggroupfile, screeninggrouprows()); }
SettingsReport screeninggroupsave() { return saveFile(screeninggroupfile, screeninggrouprows()); }

}  // namespace qarn::settings
