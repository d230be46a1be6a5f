/*
 * Holds the start-up and shutdown state as plain globals with fixed initial values, and one
 * function that puts those values back.
 */
#include "app/app_state.h"

namespace qarn::app {

std::int32_t commandlinecode = 0;
std::string commandlinefolder;
std::string helpfilepath;
bool startupbusy = false;
bool logonpassed = false;
std::string logonusername;
std::string unreachedsettingsfolder;
int logonfailures = 0;
float captionshare = 0;
float savedchartshare = 0;
platform::DateTime newestdaydate = 0;
bool chartdefaultsloaded = false;
std::int16_t webpricesource = 0;
std::set<std::int16_t> loadedregistrygroups;
bool historyloaded = false;

void resetappstate()
{
    // The initial values are repeated here by hand. A global added above, or one given another
    // default, must be changed here too, or state would carry over from one test to the next.
    commandlinecode = 0;
    commandlinefolder.clear();
    helpfilepath.clear();
    startupbusy = false;
    logonpassed = false;
    logonusername.clear();
    unreachedsettingsfolder.clear();
    logonfailures = 0;
    captionshare = 0;
    savedchartshare = 0;
    newestdaydate = 0;
    chartdefaultsloaded = false;
    webpricesource = 0;
    loadedregistrygroups.clear();
    historyloaded = false;
}

}  // namespace qarn::app
