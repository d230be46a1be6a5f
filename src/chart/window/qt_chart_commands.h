#pragma once
// The chart window's commands wired into chart_Form: its keys go through the key table,
// its menu bar gets the stepping, list and display menus, the side list shows the list
// being stepped, and the serial display window's timer drives the automatic display.

#include <QObject>
#include <QPointer>

#include <functional>

#include "chart/command_host.h"

class QKeyEvent;
class QMenuBar;

namespace qarn::chart {

class chart_Form;
class charttoolbar;
class serial_Form;

class chartcommands : public QObject, public commandhost {
public:
    chartcommands(chart_Form& form, QMenuBar& menubar);
    ~chartcommands() override;

    /// The key-down of the chart window: true when the key table handled the key.
    bool keypress(const QKeyEvent& event);
    serial_Form& serialform();

    void chartopen(std::int32_t code) override;
    void chartopendate(std::int32_t code, platform::DateTime date) override;
    void minuteseriesload(int dataslot) override;
    void secondminuteseriesload(int dataslot) override;
    void pairdraw() override;
    void pairmenuchecks() override;
    void chartredraw() override;
    void dailychartdraw() override;
    bool serialdisplayshow() override;
    bool autodisplayrunning() override;
    void autodisplaytimer(bool on, int intervalms) override;
    void sidelistchanged() override;
    void openaddress(const std::string& address) override;
    void help(int context) override;
    void toolbarbutton(int button, bool pressed) override;
    void sidelistview(bool shown) override;
    void otherchartspage(int keycode, bool scrolling) override;
    void chartmovetimer(bool on) override;

protected:
    /// The mouse in either pane and the keys in the lower pane go to the panes' handlers.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildmenus(QMenuBar& menubar);
    void fileandfront(const std::function<void()>& command);
    /// 作成 (edit 0) and 修正 (edit 1) of list kind 1 to 3: the stock-list window, then this
    /// window in front.
    void worklistwindow(int kind, int edit);

    chart_Form& form_;
    QPointer<serial_Form> serialform_;  ///< the start-up's, or the chart window's own
    charttoolbar* toolbar_ = nullptr;
    QObject* upperpane_ = nullptr;
    QObject* lowerpane_ = nullptr;
    commandhost* previous_ = nullptr;
};

}  // namespace qarn::chart
