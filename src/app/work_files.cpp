/*
 * Tests for folders and files on disk and supplies what is missing. When settingsfoldercheck falls
 * back to the application folder it leaves the displaced path in unreachedsettingsfolder, which
 * folderchoicesave later reads. The file creators take their record count from store::stockcount,
 * so that must be set before they run.
 */
#include "app/work_files.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/app_state.h"
#include "app/neighbours.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"

namespace qarn::app {

namespace {

namespace fs = std::filesystem;

bool folderexists(const std::string& folder)
{
    // With an error_code, a path that cannot be examined gives false instead of an exception.
    std::error_code error;
    return fs::is_directory(folder, error);
}

/// A file of count zero records, written only when it is missing.
void zerofilecreate(const std::string& path, std::size_t recordlength)
{
    std::error_code error;
    if (fs::exists(path, error)) {
        return;
    }
    // A negative count would turn into a huge unsigned number, so it is held at 0. Ten stocks with
    // 320-byte records give 3200 zero bytes; no stocks give an empty file.
    const auto count = static_cast<std::size_t>(std::max(store::stockcount, 0));
    const auto written = platform::writeFileAtomically(path, std::string(count * recordlength, '\0'));
    if (!written) {
        throw std::runtime_error(written.reason());
    }
}

}  // namespace

bool settingsfoldercheck()
{
    if (folderexists(settings::settingsfolder)) {
        return true;
    }
    platform::notifier().message(
        platform::programtitle,
        "初期設定パス：" + settings::settingsfolder + "\r\nに接続できません。今回はアプリケーションパス：" +
            settings::appfolder + "\r\nを使用します。",
        platform::MessageIcon::Warning);
    // The old path has to be kept before the next line overwrites it.
    unreachedsettingsfolder = settings::settingsfolder;
    settings::settingsfolder = settings::appfolder;
    return false;
}

settings::SettingsReport folderchoicesave()
{
    if (unreachedsettingsfolder.empty()) {
        return registrysave(4);
    }
    // The user's folder stands in settingsfolder only during the save; the folder in use is put
    // back afterwards.
    const std::string used = std::exchange(settings::settingsfolder, unreachedsettingsfolder);
    settings::SettingsReport report = registrysave(4);
    settings::settingsfolder = used;
    return report;
}

const std::vector<datafolderrow>& datafolderrows()
{
    static const std::vector<datafolderrow> rows = {
        {42, "nikkei/", {"nikkei", "nikkei/database", "nikkei/company", "nikkei/finance", "nikkei/guide"}},
        {43, "yahoo/", {"yahoo"}},
        {431, "tick/", {"simulation", "tick"}},
        {432, "rank/", {"rank"}},
    };
    return rows;
}

void datafoldersensure(const datafolderrow& row)
{
    // Only the test folder decides, and its name is joined on directly, so appfolder must end with
    // a separator.
    if (folderexists(settings::appfolder + row.testfolder)) {
        return;
    }
    for (const std::string& folder : row.folders) {
        platform::makeFolders(settings::appfolder + folder);
    }
}

void trendlinefilescreate()
{
    zerofilecreate(settings::systemfolder + "qarn.lin", trendlinerecordlength);
    zerofilecreate(settings::systemfolder + "qarnt.lin", trendlinerecordlength);
}

void realtimeworkfilecreate()
{
    zerofilecreate(store::realtimeworkpath(), store::realtimeworkrecordlength);
    // The table is reset even when the file already existed.
    store::realtimeworktable.reset(static_cast<std::size_t>(std::max(store::stockcount, 0)));
}

}  // namespace qarn::app
