/*
 * Takes price files through a numbered import and reports where it stopped. priceupdatecommand
 * sets the two shared path globals for each file and calls priceupdaterun, which holds the store
 * lock, undoes leftovers of an earlier run and calls runsteps. Each step stores its number in the
 * runresult before it starts, so a report names the step that threw. Failures up to the store
 * import end the run and set failed; those inside aftercommit are reported but leave failed false
 * and let the run go on.
 */
#include "download/price_update_run.h"

#include <filesystem>

#include "analysis/analysis_tables.h"
#include "common/text_split.h"
#include "download/converters.h"
#include "download/csv_update.h"
#include "download/delisting.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/stock_lookup.h"

namespace qarn::download {

updatesteps updatestephooks;

namespace fs = std::filesystem;

std::string importreportpath() { return settings::appfolder + "qarnuerr.txt"; }

namespace {

void runstep(const std::function<void()>& step)
{
    if (step) {
        step();
    }
}

// Every part is followed by a slash, so a file name can be appended directly; a path that splits
// into a single part gives an empty string.
std::string folderof(const std::string& path)
{
    common::TextParts parts = common::textsplit(path, "/");
    std::string folder;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        folder += parts[static_cast<long long>(i)] + "/";
    }
    return folder;
}

std::string yymmdd(platform::DateTime date)
{
    platform::CalendarDate day = platform::calendarDate(date);
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", day.year % 100, day.month, day.day);
    return text;
}

/// Step 10 after the conversion: the file's date and the names of its kept copies. The
/// lines read, which the CSV pass and the store import take instead of reading the file
/// again.
std::vector<std::string> readdateline(runresult& result)
{
    std::vector<std::string> lines = readtextlines(importfilepath);
    std::string first = lines.empty() ? std::string() : lines[0];
    std::string datetext;
    // The length alone decides: a first line of 6 or 8 characters must then be a valid date, or
    // requiredlinedate throws and the run ends at step 10. Any other first line dates the file
    // today.
    if (isdateline(first)) {
        // The digits stay as written, so 20240306 gives K20240306.txt, while an undated file
        // imported that day gives K240306.txt.
        datetext = first;
        result.filedate = requiredlinedate(first, 1);
    } else {
        result.filedate = platform::today();
        datetext = yymmdd(result.filedate);
    }
    result.savedcopypath = settings::datasave_dir + "K" + datetext + ".txt";
    result.foldercopypath = chosenfolder + "K" + datetext + ".txt";
    return lines;
}

void replacefile(const std::string& from, const std::string& to, bool move)
{
    std::error_code error;
    // copy_file without an overwrite option fails on an existing target, hence the removal first.
    // The two paths must differ, since the source itself would otherwise be deleted;
    // keepimportedfile compares them before each call.
    fs::remove(to, error);
    if (move) {
        fs::rename(from, to, error);
    } else {
        fs::copy_file(from, to, error);
    }
    if (error) {
        throw importfailure(errfileaccess, "ファイルを移動できません。（" + from + "）");
    }
}

/// Step 70: the imported file becomes K<date>.txt in the datasave folder, and by its
/// layout a copy or the chosen file itself takes that name in the chosen file's folder.
void keepimportedfile(const updateoptions& options, const runresult& result)
{
    platform::makeFolders(settings::datasave_dir);
    if (importfilepath != result.savedcopypath) {
        replacefile(importfilepath, result.savedcopypath, true);
    }
    const std::string& layout = options.layout;
    // These two layouts get a copy in the chosen file's folder, the two named below leave that
    // folder alone, and any other layout has the chosen file itself renamed.
    if (layout == "Zuvodezu形式" || layout == "Ｙａｈｏｏ形式") {
        if (result.foldercopypath != result.savedcopypath) {
            replacefile(result.savedcopypath, result.foldercopypath, false);
        }
    } else if (layout != "Ｋｙａｓ形式" && layout != "無尽蔵形式") {
        if (result.foldercopypath != chosenfilepath) {
            replacefile(chosenfilepath, result.foldercopypath, true);
        }
    }
}

void loadmarketindex()
{
    int slot = store::currentstockselect(1001);
    if (slot != -999) {
        store::dailypriceloadbare(slot, platform::today());
    }
}

/// Writes the import report; false when it could not be written.
bool writereport(const runresult& result, int number, const std::string& text)
{
    std::string report;
    auto line = [&report](const std::string& label, const std::string& value) { report += label + value + "\r\n"; };
    line("株ぽるてむエラーＮＯ：", std::to_string(result.step));
    line("エラー番号：", std::to_string(number));
    line("エラー文字列：", text);
    line("株価更新用ファイル：", importfilepath);
    line("削除銘柄管理ファイル：", settings::systemfolder + "qarn.del");
    line("取引明細ファイル：", settings::meisai_file);
    // Both paths stay empty until readdateline has set them, so a failure during the conversion
    // leaves these lines out.
    if (!result.savedcopypath.empty()) {
        line("ZUVODEZUフォーマットセーブファイル：", result.savedcopypath);
    }
    if (!result.foldercopypath.empty()) {
        line("元の株価フォーマットセーブファイル：", result.foldercopypath);
    }
    line("ランダム形式ディレクトリ：", settings::pricefolder);
    line("リアルタイムランダム形式ディレクトリ：", settings::minutefolder);
    return platform::writeFileAtomically(importreportpath(), platform::cp932FromUtf8Replacing(report)).ok();
}

/// Where the message sends the user for the failure: the report, or the failure itself when
/// the report could not be written.
std::string reportpointer(bool written, const std::string& text)
{
    return written ? "株価更新中のエラー情報が" + importreportpath() + "に出力されています。"
                   : "株価更新中のエラー情報を出力できませんでした。\r\n" + text;
}

void reportfailure(runresult& result, int number, const std::string& text, int restored)
{
    result.failed = true;
    std::string message = reportpointer(writereport(result, number, text), text);
    if (result.step <= 10) {
        message = "株価更新用ファイルが見つかりません。\r\n" + message;
    }
    if (restored == 1) {
        message += "\r\n株価データは更新前の状態に戻しました。";
    } else if (restored == -1) {
        message += "\r\n株価データを更新前の状態に戻せませんでした。バックアップフォルダ（" + settings::backupfolder +
                   "）のファイルから戻してください。";
    }
    platform::notifier().message("株ぽるてむ（株価更新中のエラー）", message, platform::MessageIcon::Error);
}

/// Runs steps that follow the store's change: their failure is their own, reported with
/// its step, and leaves the imported prices standing.
template <typename Steps>
void aftercommit(runresult& result, Steps steps)
{
    // An exception ends only the steps passed in this call: a failure at 50 skips 60 but 70 still
    // follows, while one at 70 skips 80.
    try {
        steps();
    } catch (const std::exception& error) {
        int number = errfileaccess;
        if (const auto* failure = dynamic_cast<const importfailure*>(&error)) {
            number = failure->number();
        }
        bool written = writereport(result, number, platform::usertext(error));
        platform::notifier().message("株ぽるてむ（株価更新中のエラー）",
                                     "株価データは更新しましたが、その後の処理でエラーが発生しました。\r\n" +
                                         reportpointer(written, platform::usertext(error)),
                                     platform::MessageIcon::Error);
    }
}

void runsteps(const updateoptions& options, platform::DateTime& newestdaydate, runresult& result)
{
    result.step = 10;
    if (auto converter = converterof(options.layout)) {
        converter();
    }
    const std::vector<std::string> lines = readdateline(result);
    showupdateday(result.filedate);
    showprogressbar(true);
    if (options.csvupdate) {
        result.step = 20;
        csvupdate(lines);
    }
    if (options.storeupdate) {
        // A file no newer than the newest stored day holds corrections. With 6 March as the newest
        // day, files of 5 or 6 March take step 35 and one of 7 March takes step 30.
        if (newestdaydate >= result.filedate) {
            result.step = 35;
            loadmarketindex();
            storeddayimport(lines);
        } else {
            result.step = 30;
            // The delisting count belongs to the new day: both stand or neither.
            newdayimport(lines, newestdaydate, [&result] {
                // Set inside the callback, so a failure in the delisting count is reported as 40
                // and still passes through newdayimport.
                result.step = 40;
                delistingcheck();
            });
            aftercommit(result, [&options, &result] {
                result.step = 50;
                runstep(updatestephooks.tradejournalload);
                if (options.ranking) {
                    analysis::rankingperiod = 0;
                    result.step = 60;
                    runstep(updatestephooks.rankanalysisrun);
                    runstep(updatestephooks.rankfilerotate);
                }
            });
        }
    }
    // These steps also run when no store update was asked for, and the sync does not depend on
    // keepfile.
    aftercommit(result, [&options, &result] {
        result.step = 70;
        if (options.keepfile) {
            keepimportedfile(options, result);
        }
        result.step = 80;
        runstep(updatestephooks.minutefilessync);
    });
    platform::notifier().beep();
}

}  // namespace

runresult priceupdaterun(const updateoptions& options, platform::DateTime& newestdaydate)
{
    runresult result;
    store::storelock lock;
    // Returns before touching the report or the shared state, which may be in use by the run that
    // holds the lock; step stays 0.
    if (!lock.held()) {
        result.failed = true;
        platform::notifier().message(platform::programtitle,
                                     "ほかの株価更新が実行中です。終わってから株価更新してください。",
                                     platform::MessageIcon::Warning);
        return result;
    }
    // Whatever an earlier run left half-done goes back before anything is read: what
    // memory held of the store may have come from it.
    if (leftchangesrollback()) {
        // The caller's date may describe a day the rollback has just removed, and the choice
        // between steps 30 and 35 rests on it.
        newestdaydate = neweststoredday();
    }
    chosenfolder = folderof(importfilepath);
    std::error_code ignored;
    fs::remove(importreportpath(), ignored);
    // This list is shared between runs; without clearing it, lines refused in one file would be
    // listed again for the next.
    refusedlines.clear();
    try {
        // importfailure is caught first because it is itself a std::exception; the general handler
        // would lose its number and its restored state.
        runsteps(options, newestdaydate, result);
    } catch (const importfailure& failure) {
        reportfailure(result, failure.number(), platform::usertext(failure), failure.restored);
    } catch (const std::exception& error) {
        reportfailure(result, errfileaccess, platform::usertext(error), 0);
    }
    if (!refusedlines.empty()) {
        // The existing report is already in code page 932, so it stays as bytes and only the added
        // lines are converted. When no failure wrote a report, the list starts a new file.
        std::string report = platform::readFileBytes(importreportpath()).value_or("");
        for (const std::string& line : refusedlines) {
            report += platform::cp932FromUtf8Replacing("読み飛ばした行：" + line) + "\r\n";
        }
        if (!platform::writeFileAtomically(importreportpath(), report)) {
            platform::notifier().message(platform::programtitle,
                                         "読み飛ばした行を" + importreportpath() + "に出力できませんでした。",
                                         platform::MessageIcon::Warning);
        }
    }
    return result;
}

bool priceupdatecommand(const updateoptions& options, const std::string& filebox, bool listfile,
                        platform::DateTime& newestdaydate)
{
    std::vector<std::string> files{filebox};
    if (listfile) {
        try {
            files = readtextlines(filebox);
        } catch (const importfailure&) {
            platform::notifier().message(platform::programtitle, "株価更新用の別ファイル（updatefile.txt）が見つかりません。",
                                         platform::MessageIcon::Error);
            return false;
        }
    }
    // The result of each run is not looked at, so a failed file does not stop the next.
    // newestdaydate carries over, which makes the order matter: with only older days stored, 6
    // March then 7 March are two new days, but in reverse the 6 March file is treated as
    // corrections.
    for (const std::string& file : files) {
        importfilepath = file;
        chosenfilepath = file;
        priceupdaterun(options, newestdaydate);
    }
    showtask("株価更新");
    showprogressbar(false);
    platform::notifier().beep();
    if (reservationactive == 0) {
        platform::notifier().message("株ぽるてむ（株価更新終了）", "株価更新が終了しました。",
                                     platform::MessageIcon::Information);
    }
    return true;
}

}  // namespace qarn::download
