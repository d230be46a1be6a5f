#pragma once
// Every window a menu item of the main window or of the chart window opens, as one table of
// named rows, and the road that opens a row's window and acts on it while it is shown (a
// modal one before its item returns).
//
//     class MyRoad : public testing::WindowRoad {};
//     TEST_F(MyRoad, EachWindow) {
//         begin();
//         for (const WindowRow& row : windowrows) {
//             visit(row, [&](QWidget& shown) { ... });
//             closesettle();
//         }
//     }

#include <functional>
#include <set>
#include <span>
#include <string_view>

#include "support/controls_whole.h"
#include "support/main_window_road.h"

class QAction;
class QWidget;

namespace qarn::testing {

/// How the window stands to the program: a modal dialog, a window of its own beside the
/// others, or a child of the main window's workspace.
enum class WindowKind { modal, modeless, workspace };

struct WindowRow {
    const char* name;
    const char* item;     ///< the menu item's control name
    bool chartmenu;       ///< an item of the chart window's menus, else of the main window's
    WindowKind kind;
    const char* button;   ///< the caption of the button that closes it; nullptr for none
    bool escape;          ///< Esc closes it
    bool asksonopen = false;  ///< its opening asks a question first, answered いいえ
};

inline constexpr WindowRow windowrows[] = {
    // The main window's menus.
    {"StockListByCode", "meigara_mnuselect(10)", false, WindowKind::workspace, nullptr, false},
    {"StockListByIndustry", "meigara_mnuselect(20)", false, WindowKind::workspace, nullptr, false},
    {"StockListByName", "meigara_mnuselect(30)", false, WindowKind::workspace, nullptr, false},
    {"StockSearch", "meigara_mnuselect(50)", false, WindowKind::modal, "終了", true},
    {"SerialGroups", "mnu_serial_select", false, WindowKind::modal, "終了", true},
    {"CompareGroups", "mnu_compare_select", false, WindowKind::modal, "終了", true},
    {"SelectedStocks", "meigara_mnuselect(60)", false, WindowKind::modal, "終了", true},
    {"RankingStocks", "meigara_mnuselect(70)", false, WindowKind::modal, "終了", true},
    {"PriceUpdate", "kabuka_update", false, WindowKind::modal, "終了", true},
    {"PriceConversion", "kabuka_translate", false, WindowKind::modal, "終了", true},
    {"Screening", "kabuka_checkselect(1)", false, WindowKind::modal, "終了", true},
    {"Verification", "kabuka_checkselect(2)", false, WindowKind::modal, "終了", true},
    {"Simulation", "kabuka_checkselect(3)", false, WindowKind::modal, "終了", true},
    {"Settings", "qarn_ini", false, WindowKind::modal, "終了", true},
    {"Settings2", "qarn_ini2", false, WindowKind::modal, "終了", true},
    {"Trades", "qarn_trans", false, WindowKind::modal, "終了", true},
    {"RiseAndFallBySection", "qarn_marketriseandfall(1)", false, WindowKind::workspace, nullptr, false},
    {"RiseAndFallByIndustry", "qarn_marketriseandfall(2)", false, WindowKind::workspace, nullptr, false},
    {"RiseAndFallByPrice", "qarn_marketriseandfall(3)", false, WindowKind::workspace, nullptr, false},
    {"VolumeBySection", "qarn_marketvolume(1)", false, WindowKind::workspace, nullptr, false},
    {"VolumeByIndustry", "qarn_marketvolume(2)", false, WindowKind::workspace, nullptr, false},
    {"VolumeByPrice", "qarn_marketvolume(3)", false, WindowKind::workspace, nullptr, false},
    {"UserMaintenance", "user_maintenance(1)", false, WindowKind::modal, "終了", true},
    {"SystemMaintenance", "system_maintenance(2)", false, WindowKind::modal, "終了", true},
    {"Version", "qarn_helpindex(2)", false, WindowKind::modal, "OK", true},
    // The chart window, and its menus.
    {"ChartWindow", "mnu_memory_select(10)", false, WindowKind::workspace, nullptr, false},
    {"SecondStockDaily", "mnu_chart(910)", true, WindowKind::modal, "終了", true},
    {"SecondStockSpread", "mnu_chart(920)", true, WindowKind::modal, "終了", true},
    {"SecondStockRatio", "mnu_chart(930)", true, WindowKind::modal, "終了", true},
    {"SecondStockSpreadData", "mnu_chart(940)", true, WindowKind::modal, "終了", true},
    {"PriceScale", "view_chart(14)", true, WindowKind::modal, "ｷｬﾝｾﾙ", true},
    {"SerialFileChoice", "mnu_meigaraserialfile0", true, WindowKind::modal, "終了", true},
    {"CompareFileChoice", "mnu_meigaracompfile0", true, WindowKind::modal, "終了", true},
    {"SerialFileMake", "mnu_meigarafilemake(1)", true, WindowKind::modal, "終了", true},
    {"CompareFileMake", "mnu_meigarafilemake(2)", true, WindowKind::modal, "終了", true},
    {"PersonalFileMake", "mnu_meigarafilemake(3)", true, WindowKind::modal, "終了", true},
    {"SerialFileRevision", "mnu_meigarafilerevision(1)", true, WindowKind::modal, "終了", true},
    {"CompareFileRevision", "mnu_meigarafilerevision(2)", true, WindowKind::modal, "終了", true},
    {"PersonalFileRevision", "mnu_meigarafilerevision(3)", true, WindowKind::modal, "終了", true},
    {"Accounts", "mnu_account_select", true, WindowKind::modal, "終了", true},
    {"Note", "mnu_note_select", true, WindowKind::modal, "終了", true},
    {"KeyCodes", "mnu_key_select", true, WindowKind::modal, "キャンセル", true},
    {"ManualPrices", "mnu_real_select", true, WindowKind::modal, "終了", true},
    {"DelayedPrices", "mnu_daily_select", true, WindowKind::modeless, "終了", false, true},
    {"Quotes", "mnu_rss_select", true, WindowKind::modeless, "終了", false},
    {"RealtimeScreening", "mnu_rssanalysis_select", true, WindowKind::modeless, "終了", false},
    {"RealtimeRanking", "mnu_rssrankselect_select", true, WindowKind::modeless, "終了", true},
};

/// A modal window that a window of the table opens by a gesture of its own: its row names the
/// table's window it is opened from.
struct InnerWindow {
    const char* name;
    const char* within;
    void (*open)(QWidget& within);
};

/// 分析日設定 over 株価チェック.
std::span<const InnerWindow> innerwindows();

/// Opens 分析日設定 as Shift+Ctrl and a right click on the window's label does.
void analysisdaysclick(QWidget& within, const char* label);

/// The chart window's captions laid one over another on purpose: Label11 and Label12 span
/// the place of Label8 (Label12 that of Label11 too), the caption with a text on top.
inline const StackedPairs chartcaptionsstacked = {{"Label11", "Label8"}, {"Label12", "Label8"}, {"Label12", "Label11"}};

/// The row of the table by its name; a row of that name must be there.
const WindowRow& windowrow(std::string_view name);

/// The frame a user moves, sizes and closes: the workspace's child window around it, or itself.
QWidget& frameof(QWidget& window);

class WindowRoad : public MainWindowRoad {
protected:
    /// Starts the program on the chart of the first stock, on a trading day, with a market
    /// analysis of the newest day for the market graph's views.
    void begin();

    /// Lets events run as the program's event loop does once a close is handled: a window
    /// that deletes itself on close is deleted, then what its deletion deletes in turn.
    static void closesettle();

    /// The row's menu item, nullptr when its menu is not there.
    QAction* itemof(const WindowRow& row);

    /// Opens the row's item and acts on its window as `act` does; false when no window came.
    bool visit(const WindowRow& row, const std::function<void(QWidget&)>& act);
    /// Opens the window the inner window is opened from, then the inner window over it, and
    /// acts on it as `act` does (before its gesture returns); false when it did not come.
    bool visit(const InnerWindow& inner, const std::function<void(QWidget&)>& act);

private:
    /// The window the item opened: the workspace's topmost shown child, or a window shown
    /// now that was not before.
    QWidget* opened(const WindowRow& row, const std::set<QWidget*>& before);
};

}  // namespace qarn::testing
