#pragma once
// The market graph window graph_Form: one of the six market-analysis views of the last
// ranking run on its picture Picture1, the stock-selection menu the main, chart and stock
// list windows carry (it leads to the chart window), the market-analysis menu and help.
// A child of the main window's workspace, shown maximised; the picture covers the window's
// inner area at every size the window takes. Keys bound to the stock-choice commands run
// them while the picture has the focus.

#include <QMainWindow>

#include <functional>

class QAction;

namespace qarn::platform {
class Canvas;
class QtPicturePane;
}
namespace qarn::picking {
class StockSelectMenu;
}

namespace qarn::analysis {

/// What the window needs of the main window.
struct graphformhost {
    /// True while the main window is minimised.
    std::function<bool()> mainminimised;
    /// Opens the help file at a context number.
    std::function<void(int context)> help;
};

class graph_Form : public QMainWindow {
public:
    explicit graph_Form(graphformhost host, QWidget* parent = nullptr);

    /// 騰落銘柄数 Index 1 to 3 (views 11 to 13) and 売買高・売買代金 Index 1 to 3 (views 21
    /// to 23): when the analysis is that of the newest market day, draws the view and shows
    /// the window; else says so and leaves the window as it was.
    void qarn_marketriseandfall_Click(int index);
    void qarn_marketvolume_Click(int index);
    /// Lays the picture out over the window's inner area and draws the view again; nothing
    /// while the window or the main window is minimised.
    void Form_Resize();
    /// The main window shown again after it was minimised: a layout the window skipped
    /// meanwhile is made now, for the size it has.
    void mainwindowshown();
    /// Draws the view the picture shows once more onto another canvas as large as the
    /// picture, at the unit and in the font and colours the picture was laid out with, not
    /// laid out anew: what the window drew, for a reader of its words.
    void picturedrawon(platform::Canvas& canvas);
    void graph_help_select_Click();
    /// A key with its key-table code and shift state: a bound command other than 0 runs
    /// (the stock-choice ones) and clears both, so the key goes no further.
    void Picture1_KeyDown(int& keycode, int& shift);
    /// 銘柄選択(&F): Index 10, 20, 30 the stock lists, 40 the list window, 50 the stock
    /// search, 60 the selected stocks, 70 the ranking stocks.
    void meigara_mnuselect_Click(int index);
    /// The serial (0) or comparison (1) display groups.
    void groupselect_Click(int groupkind);
    /// History item Index 10 k: the k-th newest shown stock.
    void mnu_memory_select_Click(int index);

    platform::QtPicturePane* Picture1 = nullptr;
    /// A menu item by its control name ("qarn_marketvolume(2)", "graph_help_select",
    /// "meigara_mnuselect(50)", ...); nullptr when there is none.
    QAction* menuitem(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void menusbuild();
    void marketviewchoose(int view);
    void graphdraw();
    void graphshow();
    void graphfront();
    void pickedopen(std::int32_t code);
    QWidget* frame();

    graphformhost host_;
    bool layoutowed_ = false;  ///< a resize came while minimised
    picking::StockSelectMenu* stockmenu_ = nullptr;
};

}  // namespace qarn::analysis
