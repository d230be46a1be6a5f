#pragma once
// The chart window chart_Form: a child of the main window that fills its inner area, with
// the toolbar, the caption labels, the upper and lower picture panes with their price-band
// panels, the price table with its scroll bar, the side stock list, and the menus of the
// chart kinds, the views, the window placement and the print. It is the chartwindowhost of
// the chart procedures: every menu reaches them, and after each the window shows the check
// marks and the captions they leave.
//
// The main window creates it (as a child of its MDI area), hands it the history of shown
// stocks and the stock search through the hooks below, and opens stocks with openstock.

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "common/chart_source.h"

class QAction;
class QFont;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPagedPaintDevice;
class QPrinter;
class QScrollBar;
class QTableWidget;
class QToolBar;

namespace qarn::platform {
class QtPicturePane;
}

namespace qarn::chart {

class chartmenus;

/// The rows one line of text puts ink on, from the top of its line, and the line's height.
struct inkrows {
    int top = 0;
    int bottom = -1;
    int line = 0;
};

class chart_Form : public QWidget, public chartwindowhost {
    Q_OBJECT

public:
    explicit chart_Form(QWidget* parent = nullptr);
    ~chart_Form() override;

    // ---- What the main window hands in -----------------------------------------------
    /// Puts a code into the history of shown stocks (historyadd of the main window).
    std::function<void(std::int32_t)> onhistoryadd;
    /// The stock-code entry window, modal, opened with the digit typed: the text entered,
    /// empty when cancelled.
    std::function<std::string(const std::string&)> onstockcodeentry;
    /// The printer dialog: false when cancelled. By default the platform's print dialog,
    /// which offers printing to a PDF file when no printer is installed.
    std::function<bool(QPrinter&)> printerdialog;
    /// The stock search window, modal, asked for the second stock: the code picked, 0 for
    /// none. By default the stock search of the stock lists.
    std::function<std::int32_t()> onpicksecondstock;
    /// Called whenever the layout, the activation or a drawing has changed
    /// chartstate.statusbar: the main window shows its status bar from it.
    std::function<void()> onstatusbarchanged;
    /// The text typed into an input box (title, prompt, default); empty when cancelled.
    std::function<std::string(const std::string&, const std::string&, const std::string&)> inputbox;

    /// Opens the stock as the menus of the program do: paging focus on the upper pane,
    /// the window laid out, chartopen, the window shown; the hourglass meanwhile.
    void openstock(std::int32_t code);

    // ---- The window's events ----------------------------------------------------------
    /// The stock-selection menu's handlers, which the main window's own menu uses too.
    chartmenus& stockmenus() const { return *menus_; }

    void Form_Load();
    void Form_Activate();
    /// Writes the names of the assigned keys into the captions of the keyed menu items.
    void chartmenukeycaptions();
    void Form_Resize();
    /// The main window's workspace took a new size: the status bar, which spans the main
    /// window, follows it even while the restored chart window keeps its own size.
    void workspaceresized();
    /// A key pressed anywhere in the window, before its controls see it: the stock-code
    /// entry for a digit, else the key table's command. True when the key was used.
    bool Form_KeyDown(const QKeyEvent& event);

    // ---- Menus ------------------------------------------------------------------------
    void view_full_Click(int index);
    void view_ratio_Click(int index);
    void view_day_Click(int index);
    void view_revision_Click(int index);
    void mnu_windowselect_Click(int index);
    void mnu_print_select_Click();

    /// The menu item of a check-marked chart menu; nullptr when there is none.
    QAction* chartmenuaction(chartmenu menu, int index) const;
    /// The items of the view menus by their name ("view_full", "view_ratio", "view_day",
    /// "view_revision", "mnu_windowselect") and index.
    QAction* viewmenuaction(const std::string& menu, int index) const;
    QAction* printaction() const { return printaction_; }

    /// Runs a chart procedure, then shows the check marks and captions it left.
    void run(const std::function<void()>& procedure);

    // chartwindowhost
    chartpanes upperpanes() override;
    chartpanes lowerpanes() override;
    void setpricetablescroll(int maximum, int value) override;
    void menuchecksupdate() override;
    void showchartwindow() override;
    void bringtofront() override;
    std::int32_t picksecondstock() override;
    void historyadd(std::int32_t code) override;
    void label10show(const std::string& caption) override;
    void drawingsshow() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sethooks();
    void keypreviewinstall();
    void statusbarshow();
    void buildcontrols();
    void buildmenus();
    QMenu* chartkindmenu(QMenuBar* bar);
    QAction* addchartaction(QMenu* menu, const QString& caption, chartmenu group, int index);
    QAction* addviewaction(QMenu* menu, const QString& caption, const std::string& group, int index,
                           std::function<void(int)> handler);
    /// The main window's workspace that holds the window; nullptr where it stands alone.
    QWidget* workspace() const;
    inkrows inkof(const QFont& font, const QString& text);
    captionneeds captionneedsmeasure();
    /// Gives the window the smallest size at which its captions stand whole.
    void smallestsizekeep();
    void applylayout();
    void applycolours();
    void placecontrols(const chartlayout& layout);
    /// Applies the caption records the drawings wrote to the labels and the caption.
    void showcaptions();
    void pricetablepageshow();
    std::vector<int> pricetablefont(const pricetablepagerecord& page, int room);
    void pricetableneedkeep(const std::vector<int>& floorneeds);
    std::vector<int> pricetablewidthsinside(std::vector<int> widths) const;
    std::vector<int> pricetableneeds(const pricetablepagerecord& page, const QFont& font) const;
    void captionfit(std::size_t number);
    void showcaption(std::size_t number, const captionlabel& caption);
    void printpage(QPagedPaintDevice& device);
    QString printname() const;
    void viewchecks(const std::string& group, int index);

    QMenuBar* menubar_ = nullptr;
    chartmenus* menus_ = nullptr;
    QWidget* client_ = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::array<QLabel*, 13> labels_{};
    std::array<int, 13> labelfonts_{};  ///< the layout's font size of each caption label
    platform::QtPicturePane* Picture1 = nullptr;
    platform::QtPicturePane* Picture2 = nullptr;
    platform::QtPicturePane* Picture3 = nullptr;
    platform::QtPicturePane* Picture4 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    int tablefontsize_ = 0;  ///< the grid's font size by the layout, lowered for a page that needs room
    bool tablecoverspane_ = false;  ///< the price table hid Picture2, to be shown for the next chart
    double pricetableneed_ = 0;  ///< the width in twips the price table's page needs at the readable floor
    QScrollBar* VScroll1 = nullptr;
    QTableWidget* MSFlexGrid_List = nullptr;
    QScrollBar* VScroll_List = nullptr;
    QAction* printaction_ = nullptr;
    std::map<std::pair<chartmenu, int>, QAction*> chartactions_;
    std::map<std::pair<std::string, int>, QAction*> viewactions_;
    chartwindowhost* previoushost_ = nullptr;
    const common::chartsource* previoussource_ = nullptr;
    class chartcommands* commands_ = nullptr;  ///< the key, list and stepping commands
    std::map<std::pair<QString, int>, inkrows> inks_;  ///< by text and font size
};

}  // namespace qarn::chart
