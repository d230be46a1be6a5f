/*
 * Gives the app code one set of free functions over the settings, store, analysis and realtime
 * folders. Nearly all are plain forwards; registryload also records the group, and
 * rankingfilesprepare makes two calls in order. The setting accessors work directly on the globals
 * of qarn::settings, so a setter changes memory only and registrysave is the separate call that
 * writes a group.
 */
#include "app/neighbours.h"

#include "analysis/ranking/ranking_formula_reader.h"
#include "analysis/ranking/ranking_order.h"
#include "app/app_state.h"
#include "realtime/feed/feed_program.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/margin_files.h"
#include "store/minute_loader.h"
#include "store/minute_upkeep.h"
#include "store/ramdisk_copy.h"

namespace qarn::app {

settings::SettingsReport registryload(std::int16_t group)
{
    // Recorded before the load, so a group whose load reports a failure is still listed as read.
    loadedregistrygroups.insert(group);
    return settings::registrygroupload(group);
}

settings::SettingsReport registrysave(std::int16_t group) { return settings::registrygroupsave(group); }

bool logonskip() { return settings::qarninidirnocheck != 0; }
// Stores -1 for true, while logonskip accepts any nonzero value: a loaded 1 also skips, and
// setting true again turns it into -1.
void setlogonskip(bool skip) { settings::qarninidirnocheck = skip ? -1 : 0; }
std::string logopicture() { return settings::LogoPicture; }
// Overwrites the path group 0 loaded, so it must come after that load; logopicture() then returns
// the settings file's path.
void logopicturefromsettings() { settings::LogoPicture = settings::picture_file; }
float mainchartshare() { return settings::mainchartshare; }
std::int16_t storedcharttype() { return settings::startcharttype; }
void setstoredcharttype(std::int16_t kind) { settings::startcharttype = kind; }
std::int16_t charttype() { return settings::charttype; }
void setcharttype(std::int16_t kind) { settings::charttype = kind; }
std::int32_t defaultsecondstockcode() { return settings::secondstockcode; }
std::string downloadprogramfolder() { return settings::VurizizApppath; }

// The store:: qualifier matters in these forwards: without it the same-named function here would
// call itself.
void dailypriceload(int dataslot, double date) { store::dailypriceload(dataslot, date); }
void dailypriceloadsecond(int dataslot, double date) { store::dailypriceloadsecond(dataslot, date); }
void minutebarload(int dataslot) { store::minutebarload(dataslot); }
void minutebarloadsecond(int dataslot) { store::minutebarloadsecond(dataslot); }
void minutebarloadx(int dataslot) { store::minutebarloadx(dataslot); }
void minutebarloady(int dataslot) { store::minutebarloady(dataslot); }
std::optional<int> marginlastslot(int fallback) { return store::marginlastslot(fallback); }

void minutefilesprepare() { store::minutefilesprepare(); }
void ramdiskcopyin() { store::ramdiskcopyin(); }
void ramdiskcopyback(const std::string& ramdiskfolder) { store::ramdiskcopyback(ramdiskfolder); }
void tickfilescopyin() { store::tickfilescopyin(); }
void tickfilescopyback() { store::tickfilescopyback(); }

void rankingfilesprepare()
{
    analysis::rankingfilesprepare();
    analysis::rankingreaderinstall();
}
void feedprocessend() { realtime::feedprocessend(); }

}  // namespace qarn::app
