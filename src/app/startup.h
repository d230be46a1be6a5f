#pragma once
// The start-up: numbered steps from the command line to the stock named on it. Before
// each step its number is kept; an error in any step (before the last) stops the sequence,
// writes qarnerr.txt in the application folder and shows where it is.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qarn::app {

/// What the start-up asks of the windows. The main window implements it; tests use a
/// recording double.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    virtual void statuspanelshide() = 0;
    /// Places the main window as the registry settings just read say (groups 0 and 1).
    virtual void windowplace() = 0;
    /// Shows the background logo window, which brings up the main window.
    virtual void logoshow() = 0;
    /// The logon window, modal; true when the logon passed.
    virtual bool logonshow() = 0;
    virtual void mainwindowfocus() = 0;
    virtual void progressshow() = 0;
    virtual void progresstext(const std::string& text) = 0;
    virtual void progressclose() = 0;
    virtual void busypointer(bool busy) = 0;
    /// The settings file's picture in the background logo window.
    virtual void splashpictureload() = 0;
    /// The windows loaded hidden: the serial display window, then (after the progress
    /// text) the trade journal and the key-assignment dialog.
    virtual void serialformload() = 0;
    virtual void tradeformsload() = 0;
    virtual void mainmenukeycaptions() = 0;
    virtual void historymenusbuild() = 0;
    /// Step 40 and 41: the menus of the price data and market analysis (appmenus) and of the
    /// price check, settings, trade journal and the chart's list files (usermenus).
    virtual void multistartmenusenable(bool appmenus, bool usermenus) = 0;
    /// The system maintenance item and the download program's item made visible.
    virtual void downloadmenusshow() = 0;
    virtual void statusbarshow(bool shown) = 0;
    /// Opens the stock in the chart window.
    virtual void commandlinestockopen(std::int32_t code) = 0;
    /// Shows the settings dialog (when a system file is missing).
    virtual void settingsdialogshow() = 0;
    /// True once the user or a signal asked the program to end while the start-up works:
    /// the start-up then ends after the step at hand, the marker question answered first.
    virtual bool endasked() { return false; }
};

enum class StartupResult {
    completed,
    ended,    // the logon did not pass, or the user chose to end: shut down quietly
    failed,   // the error report was written and shown: shut down
};

/// Progress texts of the start-up.
inline constexpr const char* progressregistry = "レジストリ情報を読み込み中です。";
inline constexpr const char* progresssystem = "システム情報を読み込み中です。";
inline constexpr const char* progresstrades = "取引明細情報を読み込み中です。";
inline constexpr const char* progressranking = "ランキング情報を読み込み中です。";
inline constexpr const char* progressminute = "分足データファイルを作成中です。";
inline constexpr const char* progressramdisk = "ＲＡＭディスクにファイルをコピー中です。";
inline constexpr const char* progressminutefolder = "分足ディレクトリにファイルをコピー中です。";

inline constexpr const char* multistarttitle = "株ぽるてむ（複数起動、異常状態チェック）";
inline constexpr const char* multistartquestion =
    "株ぽるてむが複数起動されてるか、または、株ぽるてむの異常状態です。\r\n"
    "株ぽるてむは複数起動されていますか？\r\n"
    "はい　：そのまま株ぽるてむを使用します。（株価更新不可）\r\n"
    "いいえ：異常状態を回復します。";

/// Runs the start-up. launchfolder is the program's own folder as the platform reports
/// it, written into the error report.
StartupResult startuprun(StartupWindows& windows, const std::string& commandline, const std::string& launchfolder);

/// The step the start-up is at (0 before the first); kept after it ends.
int startupstep();

/// Runs every step of the shutdown, whatever fails, then tells the user what failed.
/// windowkeep puts the main window's place into its settings before they are stored.
/// Returns the failures, one line each.
std::vector<std::string> shutdownrun(const std::function<void()>& windowkeep = {});

}  // namespace qarn::app
