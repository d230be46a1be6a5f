#pragma once
// The chart window's data-acquisition items with their keys: "２０分遅れ株価データ取得"
// (the intraday polling window, modeless, 9050) and "手入力株価セット" (the manual price
// entry, modal, 9060) in その他, and the three real-time windows in リアル株価, each
// modeless: "リアル株価データ取得" (the quote window, 9055), "リアル株価スクリーニング"
// (9058) and "リアル株価ランキング" (9057). The windows belong to later folders and reach
// the chart window through hooks the application installs; an item is usable while its
// hook is set and the open windows let it (acquisition_state.h).

#include <QObject>
#include <array>
#include <functional>

#include "chart/acquisition_state.h"

class QAction;
class QMenu;
class QWidget;

namespace qarn::chart {

/// Opens a modeless window over the chart window; closed runs once it has closed.
using modelesswindowhook = std::function<void(QWidget& parent, std::function<void()> closed)>;

struct acquisitionwindowhooks {
    /// The intraday polling window.
    modelesswindowhook dailyget;
    /// Shows the manual price entry window modally over the chart window.
    std::function<void(QWidget& parent)> realset;
    /// The real-time quote window rss_Form.
    modelesswindowhook rss;
    /// The real-time screening window rssanalysis_Form.
    modelesswindowhook rssanalysis;
    /// The real-time ranking window rssrankselect_Form.
    modelesswindowhook rssrankselect;
};
acquisitionwindowhooks& acquisitionwindows();

class acquisitionitems : public QObject {
public:
    /// Adds the delayed-price items to `other` and the real-time ones to `realtime`, and
    /// binds their keys.
    acquisitionitems(QWidget& chartwindow, QMenu& other, QMenu& realtime);

    void mnu_daily_select_Click();
    void mnu_real_select_Click();
    void mnu_rss_select_Click();
    void mnu_rssanalysis_select_Click();
    void mnu_rssrankselect_select_Click();

private:
    /// Enables the items that can open a window now.
    void usable();
    QAction* add(QMenu& menu, acquisitionitem item, const char* caption, const char* control, int key);
    /// Opens a modeless window of the item.
    void openmodeless(acquisitionitem item, const modelesswindowhook& open);
    static bool hooked(acquisitionitem item);

    QWidget& chartwindow_;
    std::array<QAction*, 5> actions_{};
};

}  // namespace qarn::chart
