#pragma once
// A tab caption that blinks without moving the tab strip. A tab bar lays its tabs out anew
// whenever a caption is set, which scrolls the strip back to the current tab, away from
// the tab under the pointer; so a caption is set only when it changes, and the dark phase
// of a blink keeps the caption and draws it invisibly.

#include <QColor>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

namespace qarn::realtime {

/// Shows `caption` on the tab; an empty caption while `steady` is not (the dark phase of a
/// blink) shows `steady` in a transparent colour, in the same place.
inline void tabcaptionshow(QTabWidget& tabs, int tab, const QString& caption, const QString& steady)
{
    const bool dark = caption.isEmpty() && !steady.isEmpty();
    const QString& shown = dark ? steady : caption;
    if (tabs.tabText(tab) != shown) {
        tabs.setTabText(tab, shown);
    }
    // Set alike or not, the colour repaints the tab strip: only a change is set.
    const QColor colour = dark ? QColor(Qt::transparent) : QColor();
    if (tabs.tabBar()->tabTextColor(tab) != colour) {
        tabs.tabBar()->setTabTextColor(tab, colour);
    }
}

}  // namespace qarn::realtime
