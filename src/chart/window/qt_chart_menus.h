#pragma once
// The chart window's stock menu 銘柄選択(&F) (the stock lists, the stock search, the
// groups, the selected and ranking stocks, the history of shown stocks) and the display
// switches of its view menu (trend lines, point-and-figure box size, simulation marks,
// price scale). The windows that some items open come with later parts of the program:
// those items are there, disabled, until the window's hook is installed.

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qarn::picking {
class StockSelectMenu;
}

namespace qarn::chart {

class chart_Form;

/// The fixed price-scale dialog, modal over the chart window; its folder installs it, and
/// "株価目盛りの設定(&S)... " stays disabled until then.
std::function<void(QWidget& parent)>& fixscalewindow();
/// The key-assignment dialog, modal over the chart window; "キー割り当て(&K)... " and its
/// key stay disabled until its folder installs it.
std::function<void(QWidget& parent)>& keycodewindow();

class chartmenus : public QObject {
    Q_OBJECT

public:
    chartmenus(chart_Form& form, QMenuBar& menubar);
    ~chartmenus() override;

    /// 銘柄選択(&F): Index 10 code lists, 20 industry lists, 30 kana lists, 40 the list
    /// window as it stands, 50 the stock search, 60 the selected stocks, 70 the ranking
    /// stocks; 57 and 80 only open their sub-menus.
    void meigara_mnuselect_Click(int index);
    /// The group window for serial or comparison groups, then the group's first entry.
    void mnu_serial_select_Click();
    void mnu_compare_select_Click();
    /// History item Index 10 k: the k-th newest stock of the history, no list-entry mark.
    void mnu_memory_select_Click(int index);

    /// An item by its control name and Index: "meigara_mnu" (the menu itself),
    /// "meigara_mnuselect" 10 to 80, "mnu_serial_select", "mnu_compare_select", "mnu_trend"
    /// 1 to 4 (表示, 表示延長, 非表示, 削除), "pandfnehaba" 1 to 10, "simdateview" 1 and 2,
    /// "view_chart" 14. nullptr when there is none.
    QAction* action(const std::string& name, int index = 0) const;
    /// Checks 表示 or 表示延長 while the trend lines are shown, as the settings say.
    void trendlinechecks();

private:
    void buildstockmenu(QMenuBar& menubar);
    void buildviewmenus(QMenuBar& menubar);
    QAction* additem(QMenu* menu, const char* caption, const std::string& name, int index);
    void groupchosenopen(int groupkind);
    void pickedopen(std::int32_t code);

    chart_Form& form_;
    picking::StockSelectMenu* stockmenu_ = nullptr;
    std::map<std::pair<std::string, int>, QAction*> actions_;
};

}  // namespace qarn::chart
