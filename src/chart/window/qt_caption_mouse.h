#pragma once
// The chart window's caption labels Label0 to Label12 as controls: their presses,
// releases and double clicks go to the caption handlers, which reach the window (the
// legend pop-up, the pop-up menus, the calendar and the modal windows) through the host
// installed here.

#include <QWidget>
#include <functional>

namespace qarn::chart {

class chart_Form;

/// The modal windows a caption opens over the chart window; the windows' own folders set
/// them. Unset, the press does nothing.
struct captionwindowhooks {
    std::function<void(QWidget& parent)> notewindow;
    std::function<void(QWidget& parent)> accountwindow;
};
captionwindowhooks& captionwindows();

/// The financial results window of the chart stock (pagingfocus 1), as the menu item and
/// its key open it; nothing while its hook is unset.
void chartaccountwindow();

/// The stock note of the stock of pagingfocus, as the menu item and its key open it;
/// nothing while its hook is unset.
void chartnotewindow();

/// Wires the caption labels of the window to their handlers and installs its host.
void installcaptionmouse(chart_Form& form);

}  // namespace qarn::chart
