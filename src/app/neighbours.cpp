#include "app/neighbours.h"

#include "app/app_state.h"
#include "settings/settings.h"

namespace qarn::app {

// Settings: the registry groups are being built in the settings folder; until they land
// the groups read and write nothing, the logon is skipped (the stored default) and the
// chart defaults keep their built-in values.

namespace {
bool skiplogon = true;
std::int16_t startkind = 40;
std::int16_t currentkind = 0;
}  // namespace

settings::SettingsReport registryload(std::int16_t group)
{
    loadedregistrygroups.insert(group);
    return {};
}

settings::SettingsReport registrysave(std::int16_t) { return {}; }

bool logonskip() { return skiplogon; }
void setlogonskip(bool skip) { skiplogon = skip; }
void logopicturefromsettings() {}
std::string logopicture() { return settings::appfolder + "bmp/qarn.bmp"; }
float mainchartshare() { return 0.5F; }
std::int16_t storedcharttype() { return startkind; }
void setstoredcharttype(std::int16_t kind) { startkind = kind; }
std::int16_t charttype() { return currentkind; }
void setcharttype(std::int16_t kind) { currentkind = kind; }
std::int32_t defaultsecondstockcode() { return 1001; }
std::string downloadprogramfolder() { return settings::appfolder; }

// Price data: waiting for the daily, minute, margin and RAM-disk loaders of the store.
void dailypriceload(int, double) {}
void dailypriceloadsecond(int, double) {}
void minutefilesprepare() {}
void minutebarload(int) {}
void minutebarloadsecond(int) {}
void minutebarloadx(int) {}
void minutebarloady(int) {}
std::optional<int> marginlastslot(int) { return std::nullopt; }
void ramdiskcopyin() {}
void ramdiskcopyback(const std::string&) {}
void tickfilescopyin() {}
void tickfilescopyback() {}

// Waiting for the ranking files (analysis), the feed program (real-time) and the chart
// window's paging (chart).
void rankingfilesprepare() {}
void feedprocessend() {}
void chartopen(std::int32_t) {}
void chartstockmenu(int) {}
void chartserialgroup() {}
void chartcomparegroup() {}
void chartpageback() {}
void chartpageforward() {}
void chartstepback() {}
void chartstepforward() {}

}  // namespace qarn::app
