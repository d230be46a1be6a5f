#include "store/ramdisk_copy.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/instance_marker.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_upkeep.h"
#include "store/system_tables.h"

namespace qarn::store {

std::string savedsystemfolder;
std::string savedpricefolder;
std::string savedminutefolder;

namespace {

/// True from a completed copy-in until the folders are pointed home again.
bool switched = false;
/// The RAM-disk folder in use when the settings dialog opened.
std::string ramdiskatopen;

/// One file of the copy set: its home folder and name; block files come home even when
/// their home file is missing (a block started during the run).
struct CopyItem {
    std::string home;
    std::string name;
    bool blockfile = false;
};

std::string numbered(const char* stem, int number, const char* digits)
{
    char text[32];
    std::snprintf(text, sizeof text, digits, number);
    return stem + std::string(text) + ".dat";
}

/// The minute-bar day files of numbers 1 .. minutefilecount in the home folder.
std::vector<CopyItem> minutecopyset(const std::string& minute)
{
    std::vector<CopyItem> items;
    for (int n = 1; n <= settings::minutefilecount; ++n) {
        for (std::string_view extension : minutedayextensions) {
            items.push_back({minute, minutefilepath("", n, extension)});
        }
    }
    return items;
}

/// The number of the last block file of a kind that the RAM disk holds on from `last`: one
/// started there since the header in memory was read counts too (today's first bar past a
/// block's hundredth day, a new margin file, an import, all of which a kill kept from coming
/// home when the next start read the header at home).
int lastblockheld(const std::string& ramdisk, const char* stem, int last)
{
    while (!ramdisk.empty() && last < 999 && platform::fileExists(ramdisk + numbered(stem, last + 1, "%03d"))) {
        ++last;
    }
    return last;
}

/// The files the RAM disk holds, in the order they are copied, with the block and day
/// numbers as they stand now and the block files past them that the RAM disk holds.
std::vector<CopyItem> copyset(const std::string& system, const std::string& price, const std::string& minute,
                              const std::string& ramdisk)
{
    static const char* const systemfiles[] = {
        "qarn.add", "qarn.del", "qarn.ind", "qarn.sys", "qarn.acc", "qarn.acf", "qarn.fin",
        "qarn.fi2", "qarn.lin", "qarnt.lin", "qarn.rtw", "qarn.fee", "qarn.mem", "qarnana.day",
        "株式分割.txt", "企業url.txt", "銘柄情報.txt", "rsspri.txt"};
    std::vector<CopyItem> items;
    for (const char* name : systemfiles) {
        items.push_back({system, name});
    }
    items.push_back({settings::settingsfolder, "qarn.rsl"});
    items.push_back({system, "qarn.ssl"});
    const int lastblock = lastblockheld(ramdisk, "qarn", masterheader.lastblockfile);
    for (int n = masterheader.firstblockfile; n <= lastblock; ++n) {
        items.push_back({price, numbered("qarn", n, "%03d"), true});
    }
    const int lastmargin = lastblockheld(ramdisk, "qarns", masterheader.newestmarginfile);
    for (int n = 1; n <= lastmargin; ++n) {
        items.push_back({price, numbered("qarns", n, "%03d"), true});
    }
    const std::vector<CopyItem> minutes = minutecopyset(minute);
    items.insert(items.end(), minutes.begin(), minutes.end());
    return items;
}

/// Copies `from` over `to` when `to` is missing or older; never over a newer file.
void copyifnewer(const std::string& from, const std::string& to)
{
    if (!platform::fileExists(to) || filewritetime(from) > filewritetime(to)) {
        copyover(from, to);
    }
}

/// Copies each file of the items that `folder` holds over its home file where the home
/// file is older (or, for a block file, missing).
void copyhome(const std::vector<CopyItem>& items, const std::string& folder)
{
    for (const CopyItem& item : items) {
        const std::string home = item.home + item.name;
        const std::string copy = folder + item.name;
        if (samefilepath(home, copy) || !platform::fileExists(copy)) {
            continue;
        }
        if (platform::fileExists(home) ? filewritetime(home) < filewritetime(copy) : item.blockfile) {
            copyover(copy, home);
        }
    }
}

void pointfolders(const homefolders& folders)
{
    settings::systemfolder = folders.system;
    settings::pricefolder = folders.price;
    settings::minutefolder = folders.minute;
}

homefolders livefolders() { return {settings::systemfolder, settings::pricefolder, settings::minutefolder}; }

homefolders savedfolders() { return {savedsystemfolder, savedpricefolder, savedminutefolder}; }

void pointhome()
{
    pointfolders(savedfolders());
    switched = false;
}

// ---- Tick files ---------------------------------------------------------------------

std::string tickfolder() { return settings::appfolder + "tick/"; }

bool csvname(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.size() > 4 && lower.ends_with(".csv");
}

/// Names of the .csv files directly in a folder, in name order.
std::vector<std::string> csvfiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && csvname(name)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// The folder the tick recording writes into while the program runs; empty when the
/// tick files stay in the tick folder.
std::string tickworkingfolder()
{
    if (!settings::ramdiskfolder.empty()) {
        return settings::ramdiskfolder;
    }
    return settings::minutefolder != settings::pricefolder ? settings::minutefolder : std::string();
}

/// The question asked before tick files are copied when the application folder lies on
/// another drive than the system's. A folder without a drive letter is on the system's
/// file tree. False when the user answers anything but Yes.
bool tickcopyconfirmed(const std::vector<std::string>& found)
{
    const std::string& app = settings::appfolder;
    const std::size_t colon = app.find(':');
    const bool otherdrive = colon != std::string::npos && app.substr(0, colon) != "C";
    if (!otherdrive || found.empty() || tickworkingfolder().empty()) {
        return true;
    }
    const std::string text = "アプリケーションパスは" + app + "です。\r\nこのままＴＩＣＫデータをコピーしますか？";
    return platform::notifier().ask(platform::programtitle, text, platform::MessageIcon::Information,
                                    platform::QuestionButtons::YesNo, platform::Answer::Yes) ==
           platform::Answer::Yes;
}

}  // namespace

std::string tickfilefolder()
{
    const std::string working = tickworkingfolder();
    return !working.empty() && common::ownsappfolder ? working : tickfolder();
}

void ramdiskcopyin()
{
    const std::string& ramdisk = settings::ramdiskfolder;
    if (ramdisk.empty() || switched) {
        return;
    }
    for (const CopyItem& item : copyset(settings::systemfolder, settings::pricefolder, settings::minutefolder, ramdisk)) {
        const std::string source = item.home + item.name;
        const std::string target = ramdisk + item.name;
        if (platform::fileExists(source) && !samefilepath(source, target)) {
            copyifnewer(source, target);
        }
    }
    savedsystemfolder = settings::systemfolder;
    savedpricefolder = settings::pricefolder;
    savedminutefolder = settings::minutefolder;
    pointfolders({ramdisk, ramdisk, ramdisk});
    switched = true;
}

void ramdiskcopyback(const std::string& folder)
{
    if (folder.empty() || savedsystemfolder.empty() || savedpricefolder.empty() ||
        savedminutefolder.empty() || !common::ownsappfolder) {
        return;
    }
    pointhome();
    copyhome(copyset(savedsystemfolder, savedpricefolder, savedminutefolder, folder), folder);
    minutefilessync();
    fulldayminutesync();
}

std::string ramdiskhomepath(const std::string& path)
{
    const std::string& ramdisk = settings::ramdiskfolder;
    if (ramdisk.empty() || savedsystemfolder.empty() || !path.starts_with(ramdisk)) {
        return path;
    }
    const std::string name = path.substr(ramdisk.size());
    if (csvname(name) && name.find('/') == std::string::npos) {
        return tickfolder() + name;
    }
    for (const CopyItem& item : copyset(savedsystemfolder, savedpricefolder, savedminutefolder, ramdisk)) {
        if (item.name == name) {
            return item.home + name;
        }
    }
    return path;
}

void ramdiskfoldersrepoint()
{
    if (switched && !settings::ramdiskfolder.empty()) {
        const std::string& ramdisk = settings::ramdiskfolder;
        pointfolders({ramdisk, ramdisk, ramdisk});
    }
}

void ramdiskminutecopyback()
{
    if (settings::ramdiskfolder.empty() || savedminutefolder.empty()) {
        return;
    }
    copyhome(minutecopyset(savedminutefolder), settings::ramdiskfolder);
}

void tickfilescopyin()
{
    const std::vector<std::string> names = csvfiles(tickfolder());
    if (!tickcopyconfirmed(names)) {
        return;
    }
    const std::string working = tickworkingfolder();
    if (working.empty() || !common::ownsappfolder) {
        return;
    }
    for (const std::string& name : names) {
        copyifnewer(tickfolder() + name, working + name);
    }
}

void tickfilescopyback()
{
    const std::string working = tickworkingfolder();
    const std::vector<std::string> names = working.empty() ? std::vector<std::string>() : csvfiles(working);
    if (!tickcopyconfirmed(names)) {
        return;
    }
    if (working.empty() || !common::ownsappfolder) {
        return;
    }
    for (const std::string& name : names) {
        copyifnewer(working + name, tickfolder() + name);
    }
}

homefolders ramdisksettingsopened()
{
    ramdiskatopen = settings::ramdiskfolder;
    return switched ? savedfolders() : livefolders();
}

void ramdisksettingsclosed(const homefolders& edited)
{
    const std::string before = ramdiskatopen;
    const std::string& now = settings::ramdiskfolder;
    if (switched && now == before && edited == savedfolders()) {
        // Nothing changed: the files in use stay in use.
    } else if (switched) {
        platform::Hourglass hourglass;
        pointhome();
        ramdiskcopyback(before);
        pointfolders(edited);
        ramdiskcopyin();
    } else {
        pointfolders(edited);
        if (!now.empty()) {
            platform::Hourglass hourglass;
            ramdiskcopyin();
        }
    }
    minutefilesprepare();
    tickfilescopyin();
}

void resetramdisk()
{
    savedsystemfolder.clear();
    savedpricefolder.clear();
    savedminutefolder.clear();
    switched = false;
    ramdiskatopen.clear();
}

}  // namespace qarn::store
