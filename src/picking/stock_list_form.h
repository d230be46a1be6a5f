#pragma once
// The stock list window mnu_Form: one list of stocks at a time as pairs of code and name,
// four pairs to a row, under a caption; its own menus switch between the lists and lead
// to the stock search, the groups, the selected stocks, the ranking stocks and the
// history. A click on a code or a name opens that stock in the chart window.
//
// The main window hosts the window as a child of its multi-document area: it installs a
// host with stocklistwindowhostset, which receives the window when it is created. Closing
// the window ends it; the next use creates it anew with an empty grid, while the list
// state (stocklistkind, stocklistindex) stays.

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <map>

#include "picking/stock_list_contents.h"

class QAction;
class QMenu;
class QScrollBar;
class QTableWidget;

namespace qarn::picking {

class StockSelectMenu;

class mnu_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit mnu_Form(QWidget* parent = nullptr);

    /// Fills the grid with the list and sets the caption, the list state and the menus.
    void stocklistshow(const StockList& list);
    /// Sizes grid and scroll bar to the window and sets colours, widths, heights and font.
    void stocklistgridlayout();
    /// Shows the four list menus of a kind (1 code blocks, 2 industries, 3 readings).
    void stocklistmenushow(int kind);

    /// Each activation: hides the chart readout of the status bar and takes the keys.
    void Form_Activate();
    /// The stock-selection menu (Index 10 to 80).
    void meigara_mnuselect_Click(int index);
    void mnu_serial_select_Click();
    void mnu_compare_select_Click();
    /// History item Index 10 k: the k-th newest shown stock.
    void mnu_memory_select_Click(int index);
    void meigara_mnuhelp_select_Click();
    /// A press on a grid cell; row 0 is the header row.
    void MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column);
    void VScroll1_Change();
    /// A key with its key-table code and shift state; true when a command took it.
    bool Picture1_KeyDown(int keycode, int shift);

    /// The stock-selection menu, which shows the history and the key names.
    StockSelectMenu& stockmenu() const { return *stockmenu_; }
    /// The list menu of a kind (1 to 3) and market (1, 2, 3, 9).
    QMenu* listmenu(int kind, int market) const;

    QTableWidget* MSFlexGrid1() const { return grid_; }
    QScrollBar* VScroll1() const { return scroll_; }
    /// Rows of the grid, the header row included.
    int gridrowcount() const;
    /// The text of a grid cell; row 0 is the header row.
    QString celltext(int row, int column) const;

    /// Shows the window (and its host) in front; hides it.
    void listshow();
    void listhide();
    void listfront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void menusbuild();
    void listmenusbuild();
    void listmenu(int kind, int market, QMenu* menu);
    QWidget* host();
    void pairsplace(const StockList& list);
    void rowsizeset();

    QWidget* client_ = nullptr;
    QWidget* Picture1_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    StockSelectMenu* stockmenu_ = nullptr;
    std::map<int, QMenu*> listmenus_;  // 10 x kind + market
};

/// The stock list window, created (hidden) on first use.
mnu_Form& stocklistwindow();
/// True while the window exists.
bool stocklistwindowexists();
/// The main window's host: called with each newly created stock list window.
void stocklistwindowhostset(std::function<void(mnu_Form&)> host);

/// The list fillers: fill the window's grid with the list of the menu index (creating
/// the window when needed). They neither show nor hide a window.
void stocklistbycode(int index);
void stocklistbyindustry(int index);
void stocklistbykana(int index);
/// Fills the list of the kind (10 code blocks, 20 industries, 30 readings) shown last,
/// or the kind's first list when another kind was shown.
void stocklistrefill(int kind);
/// The stock menu's list items: Index 10, 20, 30 refill the list of that kind as
/// stocklistrefill does, 40 keeps the list; then the list window is shown and the chart
/// window hidden.
void stocklistmenushow(int index);

}  // namespace qarn::picking
