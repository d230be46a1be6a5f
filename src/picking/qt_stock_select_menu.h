#pragma once
// The stock-selection menu 銘柄選択(&F) that the main window, the stock list window and the
// chart window each carry. One builder makes it, so the three show the same items with the
// same key names, enabled alike, and one history of shown stocks: every change is shown in
// every menu at once. The main window supplies the history and the key names.

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

#include "picking/menu_source.h"

class QAction;
class QMenu;
class QMenuBar;

namespace qarn::picking {

/// What a window does with the menu's items.
struct StockSelectHandlers {
    std::function<void(int index)> select;     ///< Index 10, 20, 30, 50, 60, 70
    std::function<void(int groupkind)> group;  ///< 0 serial, 1 comparison
    std::function<void(int index)> history;    ///< Index 10 k: the k-th newest stock
};

class StockSelectMenu : public QObject {
    Q_OBJECT
public:
    /// Builds the menu as the first title of the menu bar.
    StockSelectMenu(QMenuBar& menubar, StockSelectHandlers handlers);
    ~StockSelectMenu() override;

    QMenu* menu() const { return menu_; }
    /// An item by its control name: "meigara_mnu", "meigara_mnuselect(10)" to "(80)",
    /// "mnu_serial_select", "mnu_compare_select", "mnu_memory_select(1)", "(10)", "(20)", ...
    QAction* item(const QString& name) const;

    /// Runs the item of a stock-choice command (1000, 1100, 1200, 1300, 1310, 1320, 1400,
    /// 1500) as its menu item does; false for any other command.
    bool keycommandrun(int command);

    /// Shows the history, the key names and which pickers are there.
    void refresh();
    void refresh(const std::vector<HistoryEntry>& history);

private:
    QAction* additem(QMenu* into, const QString& name, const char* caption);
    void historyitemsensure(int count);
    void historyshow(const std::vector<HistoryEntry>& entries);
    void keycaptionsshow();
    void pickersenable();

    QMenu* menu_ = nullptr;
    QMenu* historymenu_ = nullptr;
    StockSelectHandlers handlers_;
    int historyitems_ = 0;
};

/// The number of history items each menu carries from now on (the history's largest size).
void historyitemsset(int count);
/// Refreshes every stock-selection menu: after the history, the key table or a picker changed.
void stockselectmenusrefresh();
/// The stock of history item Index 10 k, the k-th newest; 0 when there is none.
std::int32_t historyentrycode(int index);

}  // namespace qarn::picking
