/*
 * Copies system files into the old folder and deletes page work files, both by fixed lists of
 * names. Each name is handled alone: a copy or deletion that reports a failure leaves its reason
 * in housekeepingfailures and the loop goes on to the next.
 */
#include "download/download_backups.h"

#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "download/web_download_state.h"
#include "download/web_pages.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

// The names are joined to the folder texts as they stand, so systemfolder and appfolder must end
// in a separator.
void filesbackup(std::initializer_list<const char*> names)
{
    std::string folder = settings::appfolder + "old/";
    // A folder that cannot be made shows up below, as a failed copy for each source that exists.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const char* name : names) {
        std::string source = settings::systemfolder + name;
        if (!std::filesystem::exists(source)) {
            continue;  // the copy of an earlier run stays
        }
        platform::WriteResult copied = platform::copyFileKeepingTime(source, folder + name);
        if (!copied) {
            housekeepingfailures.push_back(std::string(name) + "のバックアップができませんでした。" + copied.reason());
        }
    }
}

}  // namespace

void financefilesbackup() { filesbackup({"qarn.fin", "企業url.txt"}); }

void systemfilesbackup()
{
    filesbackup({"銘柄情報.txt", "qarn.ind", "qarn.sys", "株式分割.txt", "qarn.acc", "qarn.acf"});
}

void workfilescleanup()
{
    for (const char* name : {"gyos_00_00_01.htm", "yahoodate.htm", "kabugetmeigara.txt", "fundamental.txt",
                             "yahoodata.txt", "yahoodatax.txt", "SaveYahooHtm.txt", "ZaimuHtm.txt",
                             "SaveZaimuHtm.txt", "yahoonewmeigarax.txt", "yahoonewmeigara.txt",
                             "meigarabunkatsu.txt", "accountdata.txt", "accountdatax.txt", "yahooday.txt",
                             "yahoodayx.txt", "usaday1.htm", "gurikai.txt"}) {
        std::error_code error;
        // Removing a file that is not there sets no error, so work files that were never written
        // are passed over silently.
        std::filesystem::remove(workfilepath(name), error);
        if (error) {
            housekeepingfailures.push_back(std::string(name) + "を削除できませんでした。" + error.message());
        }
    }
}

}  // namespace qarn::download
