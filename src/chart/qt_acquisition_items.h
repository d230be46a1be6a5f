#pragma once
// The chart window's two data-acquisition items, "２０分遅れ株価データ取得" (the intraday
// polling window, modeless) and "手入力株価セット" (the manual price entry, modal), with
// their keys 9050 and 9060. The windows belong to a later folder and reach the chart
// window through hooks the application installs; an item is usable while its hook is set
// and neither window is open. Opening either disables every acquisition item, the
// real-time ones included; closing enables the two again, while the real-time items stay
// disabled until their windows exist.

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace qarn::chart {

struct acquisitionwindowhooks {
    /// Opens the intraday polling window over the chart window; closed runs once it has
    /// closed.
    std::function<void(QWidget& parent, std::function<void()> closed)> dailyget;
    /// Shows the manual price entry window modally over the chart window.
    std::function<void(QWidget& parent)> realset;
};
acquisitionwindowhooks& acquisitionwindows();

class acquisitionitems : public QObject {
public:
    /// Adds the two items to the menu and binds their keys.
    acquisitionitems(QWidget& chartwindow, QMenu& menu);

    void mnu_daily_select_Click();
    void mnu_real_select_Click();

private:
    /// Enables the two items that can open a window now.
    void usable();

    QWidget& chartwindow_;
    QAction* daily_ = nullptr;
    QAction* real_ = nullptr;
    bool windowopen_ = false;
};

}  // namespace qarn::chart
