#include "app/startup.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/chartdialogs/key_table.h"
#include "app/app_state.h"
#include "app/command_line.h"
#include "app/error_report.h"
#include "app/help.h"
#include "app/history.h"
#include "app/neighbours.h"
#include "app/work_files.h"
#include "chart/chart_state.h"
#include "common/instance_marker.h"
#include "download/waiting_bars.h"
#include "platform/files.h"
#include "store/store_journal.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/record_file.h"
#include "realtime/recording/update_intent.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/finance_files.h"
#include "store/kana_index.h"
#include "store/user_files.h"
#include "store/company_lists.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::app {

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t marketindexcode = 1001;

int currentstep = 0;
/// False when qarn.key was there but could not be read: it is left on disk for the user.
bool keyfileread = true;

/// The start-up was ended on the user's word (not an error).
struct StartupEnded {};

void progress(StartupWindows& windows, const std::string& text)
{
    windows.progresstext(text);
    platform::notifier().yieldToEvents();
}

/// Settings that were unusable or unwritable: a warning, the start-up goes on.
void settingswarn(const settings::SettingsReport& report)
{
    const std::string text = settings::settingsreportmessage(report);
    if (!text.empty()) {
        platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
    }
}

void registryloadwarn(std::initializer_list<std::int16_t> groups)
{
    for (std::int16_t group : groups) {
        settingswarn(registryload(group));
    }
}

bool fileexists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

// ---- Steps ------------------------------------------------------------------------------

void commandlineread(const std::string& commandline)
{
    currentstep = 1;
    const CommandLine parsed = commandlineparse(commandline);
    commandlinecode = parsed.code;
    currentstep = 2;
    commandlinefolder = parsed.folder;
}

void appfolderset()
{
    currentstep = 3;
    settings::appfolder = platform::applicationFolder();
    platform::makeFolders(settings::appfolder);
    helpfilepath = helpfilepathmake(settings::appfolder);
    fs::remove(settings::appfolder + startuperrorfilename);
}

void settingsfolderchoose(StartupWindows& windows)
{
    currentstep = 5;
    currentstep = 6;
    registryloadwarn({0, 100, 200});
    windows.windowplace();
    currentstep = 8;
    registryloadwarn({4});
    if (settings::settingsfolder.empty()) {
        settings::settingsfolder = settings::appfolder;
    }
    currentstep = 801;
    settingsfoldercheck();
    currentstep = 14;
    registryloadwarn({8, 14});
    settingswarn(registrysave(14));
    registryloadwarn({19, 20});
    currentstep = 15;
    windows.logoshow();
    platform::notifier().yieldToEvents();
    currentstep = 16;
    if (logonskip()) {
        if (!commandlinefolder.empty()) {
            settings::settingsfolder = commandlinefolder;
        }
        logonpassed = true;
    } else {
        logonpassed = windows.logonshow();
    }
    windows.mainwindowfocus();
    currentstep = 17;
    if (!logonpassed) {
        throw StartupEnded{};
    }
    chart::chartstate.logonusername = logonusername;  // the chart captions name the user
    startupbusy = true;
    windows.progressshow();
    progress(windows, progressregistry);
    windows.busypointer(true);
}

void settingsfileread(StartupWindows& windows)
{
    currentstep = 18;
    registryloadwarn({1, 3});
    windows.windowplace();
    currentstep = 19;
    common::instancemarkersclaim(settings::appfolder, settings::settingsfolder);
    captionshare = 0.05F;
    savedchartshare = mainchartshare();
    currentstep = 20;
    settings::SettingsReport report = settings::inisectionsload();
    report.merge(settings::minutecompositesettingsload());
    settingswarn(report);
    logopicturefromsettings();
    currentstep = 21;
    windows.splashpictureload();
    currentstep = 22;
    progress(windows, progresssystem);
    if (!fileexists(settings::settingsfolder + "qarn.ini")) {
        settings::SettingsReport written = settings::inisectionssave(0);
        written.merge(settings::minutecompositesettingssave(0));
        if (!written.unwritten.empty()) {
            throw std::runtime_error(settings::settingsreportmessage(written));
        }
    }
}

/// A system file loaded with its question when it cannot be read; none at all on a first
/// start, which leaves its tables empty. No to the question ends the start-up.
void systemfileread(const std::string& file, const std::function<store::LoadChoice()>& load)
{
    if (!fileexists(settings::systemfolder + file)) {
        return;
    }
    if (load() == store::LoadChoice::endprogram) {
        throw StartupEnded{};
    }
}

/// Every change of the store a crash or a kill ended half-way (an import, an edit, a
/// rebuild's swap, a minute roll) is rolled back before the store is read, unless another
/// copy is changing the store and holds it.
void interruptedimportrollback()
{
    currentstep = 22;
    if (settings::systemfolder.empty()) {
        return;
    }
    store::storelock lock;
    if (lock.held()) {
        store::leftjournalsrollback();
    }
}

/// One load of the start-up: its step number, the optional list it reads (empty for a
/// file the start-up cannot go without) and the load itself.
struct SystemLoad {
    int step;
    std::string list;
    std::function<void()> load;
};

/// Names the lists that could not be read in one warning: each was left as it is on disk
/// and is empty for this run.
void unreadablelistswarn(const std::vector<std::string>& lists)
{
    if (lists.empty()) {
        return;
    }
    std::string text = "次のファイルを読めないため、今回は空として扱いました。";
    for (const std::string& list : lists) {
        text += "\n" + list;
    }
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

void systemfilesread(StartupWindows& windows)
{
    interruptedimportrollback();
    const std::string& system = settings::systemfolder;
    const std::string& user = settings::settingsfolder;
    const auto systemfolder = [] { return settings::systemfolder; };
    const auto deleteshow = [] { return int{settings::deleteshow_check}; };
    const auto settingsdialog = [&windows] { windows.settingsdialogshow(); };
    const auto worklist = [&](int list) { return [&user, list] { store::worklistload(user, list); }; };
    const std::vector<SystemLoad> loads = {
        {23, system + "qarn.del", [&] { store::deletedlistload(system); }},
        {24, "",
         [&] {
             systemfileread("qarn.sys", [&] {
                 return store::stockmasterloadasking(systemfolder, deleteshow, settingsdialog);
             });
         }},
        {25, "",
         [&] {
             systemfileread("qarn.ind", [&] {
                 return store::kanaindexloadasking(systemfolder, 0, deleteshow, settingsdialog);
             });
         }},
        {26, system + "qarn.add", [&] { store::addedlistload(system); }},
        {27, user + "qarn.swk", worklist(1)},
        {27, user + "qarn.cwk", worklist(2)},
        {27, user + "qarn.per", worklist(3)},
        {27, user + "qarn.ser", worklist(4)},
        {27, user + "qarn.com", worklist(5)},
        {28, system + "qarn.fee", [&] { store::feetableload(system); }},
        {29, user + "qarn.ana", [&] { store::marketanalysisload(user); }},
        {30, user + "qarn.key",
         [&] {
             keyfileread = false;
             store::keytableload(user);
             keyfileread = true;
         }},
        {31, system + "企業url.txt", [&] { store::companyurlload(system); }},
        {32, system + "株式分割.txt", [&] { store::splitlistload(system); }},
        {33, system + "qarn.fin", [&] { store::financeload(system); }},
        {3300, system + "qarn.fi2", [&] { store::finance2load(system); }},
        {3301, system + "qarn.acc", [&] { store::accountload(system); }},
        {3302, "",
         [] {
             store::startcodescheck(settings::key_second_Text, settings::correlation_meigaracode,
                                    commandlinecode);
         }},
        {3303, system + "qarn.acf", [&] { store::forecastload(system); }},
        {34, "", [] { registryloadwarn({2}); }},
        {35, "", [] { settingswarn(settings::taxiniload()); }},
    };
    std::vector<std::string> unreadable;
    for (const SystemLoad& load : loads) {
        currentstep = load.step;
        if (load.list.empty()) {
            load.load();
            continue;
        }
        try {
            load.load();
        } catch (const std::exception&) {
            unreadable.push_back(load.list);
        }
    }
    unreadablelistswarn(unreadable);
}

void windowsprepare(StartupWindows& windows)
{
    currentstep = 36;
    windows.serialformload();
    progress(windows, progresstrades);
    windows.tradeformsload();
    analysis::keytableprepare(keyfileread);
    currentstep = 37;
    windows.mainmenukeycaptions();
    currentstep = 38;
    historyload(settings::systemfolder, settings::meigaramemory_number);
    historyloaded = true;
    currentstep = 381;
    registryloadwarn({17});
    currentstep = 39;
    windows.historymenusbuild();
}

/// An end asked while the start-up works (the close box, a logout's signal) ends it here, as
/// 終了 would end the program at this point.
void endaskedstop(StartupWindows& windows)
{
    if (windows.endasked()) {
        throw StartupEnded{};
    }
}

/// Another copy holds a folder, or the last run did not end: fewer menus, and the user
/// decides whether this copy takes the folders over.
void multistartcheck(StartupWindows& windows)
{
    currentstep = 40;
    if (!common::ownsappfolder) {
        windows.multistartmenusenable(false, common::ownsuserfolder);
    }
    currentstep = 41;
    if (common::ownsappfolder && common::ownsuserfolder) {
        return;
    }
    const platform::Answer answer =
        platform::notifier().ask(multistarttitle, multistartquestion, platform::MessageIcon::Information,
                                 platform::QuestionButtons::YesNo, platform::Answer::Yes);
    // A logout's signal under the question ends the start-up with the markers as they were,
    // so that the next start asks again.
    endaskedstop(windows);
    if (answer == platform::Answer::No) {
        windows.multistartmenusenable(true, true);
        common::ownsappfolder = true;
        common::ownsuserfolder = true;
    }
}

/// An update of the recording a kill cut short is made whole before anything reads its
/// day files, and today's bars that waited for an import the kill ended go into today's
/// entries, by the copy that owns the data folder only: another copy's quote window may
/// be in the middle of one. With a RAM disk its intent lies there once the folders point
/// to it.
void interruptedrecordingfinish()
{
    if (!common::ownsappfolder || settings::systemfolder.empty()) {
        return;
    }
    try {
        realtime::updateintentreplay();
        download::waitingbarsfinish();
    } catch (const platform::FileError& error) {
        // the intent stands: the quote window makes it again when it opens
        platform::notifier().message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Warning);
    }
}

void datafoldersmake()
{
    for (const datafolderrow& row : datafolderrows()) {
        currentstep = row.step;
        datafoldersensure(row);
    }
}

/// The slot of the market index made the chart (second) stock, loaded up to today; -999
/// when it is not in the stock master (nothing is loaded then). A first start, with no
/// stocks yet, shows no message.
int marketindexload(bool second)
{
    if (store::stockcount <= 1) {
        return -999;
    }
    const int slot = second ? store::secondstockselect(marketindexcode) : store::currentstockselect(marketindexcode);
    if (slot != -999) {
        second ? dailypriceloadsecond(slot, platform::today()) : dailypriceload(slot, platform::today());
    }
    return slot;
}

struct Slots {
    int chart = -999;
    int second = -999;
};

Slots pricesload(StartupWindows& windows)
{
    Slots slots;
    currentstep = 44;
    slots.chart = marketindexload(false);
    currentstep = 45;
    slots.second = marketindexload(true);
    if (store::dailybars.contains(store::newestdayindex)) {
        newestdaydate = store::dailybars[store::newestdayindex].date;
    }
    currentstep = 47;
    windows.downloadmenusshow();
    chartdefaultsloaded = true;
    currentstep = 48;
    registryloadwarn({10});
    if (storedcharttype() == 860) {
        setstoredcharttype(35);
    }
    setcharttype(storedcharttype());
    const std::int32_t secondcode = defaultsecondstockcode();
    if (store::stockmasterrow(secondcode) != -999) {
        slots.second = store::secondstockselect(secondcode);
        dailypriceloadsecond(slots.second, platform::today());
    }
    currentstep = 50;
    registryloadwarn({15});
    currentstep = 51;
    registryloadwarn({13});
    progress(windows, progressranking);
    currentstep = 52;
    rankingfilesprepare();
    currentstep = 55;
    progress(windows, progressminute);
    minutefilesprepare();
    const std::vector<std::pair<int, std::function<void(int)>>> minuteloads = {
        {56, minutebarload}, {561, minutebarloadsecond}, {562, minutebarloadx}, {563, minutebarloady}};
    for (const auto& [step, load] : minuteloads) {
        currentstep = step;
        const int slot = step == 561 ? slots.second : slots.chart;
        if (slot != -999) {
            load(slot);
        }
    }
    return slots;
}

/// The newest margin file is unusable: it is removed, but only by the copy that owns the
/// data folder, so a second copy never deletes what the first one uses.
void marginfilecheck()
{
    currentstep = 58;
    const std::optional<int> slot = marginlastslot(-999);
    if (!slot || *slot != -999) {
        return;
    }
    store::marginvalid = 0;
    if (!common::ownsappfolder) {
        return;
    }
    char number[8];
    std::snprintf(number, sizeof number, "%03d", store::masterheader.newestmarginfile % 1000);
    fs::remove(settings::pricefolder + "qarns" + number + ".dat");
}

void workfilesmake(StartupWindows& windows)
{
    currentstep = 57;
    trendlinefilescreate();
    currentstep = 571;
    realtimeworkfilecreate();
    store::marginvalid = -1;
    marginfilecheck();
    currentstep = 59;
    windows.statusbarshow(settings::statusbar_check == 1);
    currentstep = 591;
    if (!settings::ramdiskfolder.empty()) {
        progress(windows, progressramdisk);
        ramdiskcopyin();
        tickfilescopyin();
        interruptedrecordingfinish();
    } else if (settings::minutefolder != settings::pricefolder) {
        progress(windows, progressminutefolder);
        tickfilescopyin();
    }
    startupbusy = false;
    windows.progressclose();
}

int errornumber(const std::exception& error)
{
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        return system->code().value();
    }
    if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) {
        return 9;  // subscript out of range
    }
    if (dynamic_cast<const std::overflow_error*>(&error) != nullptr) {
        return 6;  // overflow
    }
    return 5;  // invalid call
}

void failurereport(const std::exception& error, const std::string& launchfolder)
{
    const StartupFailure failure{currentstep, errornumber(error), platform::usertext(error)};
    const std::string path = startuperrorreportwrite(failure, launchfolder);
    const std::string text = path.empty() ? "エラー情報を出力できませんでした。\r\n" + startuperrorreporttext(failure, launchfolder)
                                          : startuperrormessage(path);
    platform::notifier().message(startuperrortitle, text, platform::MessageIcon::Error);
}

/// The stock named on the command line, in the chart window.
void commandlinestockshow(StartupWindows& windows)
{
    currentstep = 60;
    if (commandlinecode != 0 && store::stockmasterrow(commandlinecode) != -999 &&
        store::currentstockselect(commandlinecode) != -999) {
        store::newestdayindex = store::headerdaycount(store::masterheader);
        store::displayendindex = store::newestdayindex;
        windows.commandlinestockopen(commandlinecode);
    }
}

}  // namespace

int startupstep() { return currentstep; }

StartupResult startuprun(StartupWindows& windows, const std::string& commandline, const std::string& launchfolder)
{
    currentstep = 0;
    try {
        commandlineread(commandline);
        appfolderset();
        currentstep = 4;
        windows.statuspanelshide();
        settingsfolderchoose(windows);
        settingsfileread(windows);
        systemfilesread(windows);
        windowsprepare(windows);
        multistartcheck(windows);
        endaskedstop(windows);
        interruptedrecordingfinish();
        datafoldersmake();
        pricesload(windows);
        endaskedstop(windows);
        workfilesmake(windows);
    } catch (const StartupEnded&) {
        startupbusy = false;
        windows.progressclose();
        windows.busypointer(false);
        return StartupResult::ended;
    } catch (const std::exception& error) {
        startupbusy = false;
        windows.progressclose();
        windows.busypointer(false);
        failurereport(error, launchfolder);
        return StartupResult::failed;
    }
    commandlinestockshow(windows);
    windows.busypointer(false);
    return StartupResult::completed;
}

}  // namespace qarn::app
