#pragma once
// The chart window's toolbar on screen: the 26 buttons of Toolbar1 with their tool tips and
// pressed states, the mouse-down that notes the modifiers held, and the continuous-paging
// timer chart_move_Timer. What a button does lives in chart_toolbar.h.

#include <QObject>
#include <QTimer>

#include <array>

#include "chart/chart_toolbar.h"

class QAction;
class QToolBar;

namespace qarn::chart {

class chart_Form;

class charttoolbar : public QObject {
public:
    charttoolbar(chart_Form& form, QToolBar& toolbar, QObject* parent);

    /// Shows button 1 to 26 pressed or raised.
    void setpressed(int button, bool pressed);
    /// Switches chart_move_Timer on (with the interval of daymovetimer) or off.
    void setmovetimer(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Button 1 to 26; a separator for 3, 16, 19, 22 and 24.
    QAction* button(int index) const { return buttons_[static_cast<std::size_t>(index - 1)]; }
    void click(int button, bool pressed);

    chart_Form& form_;
    std::array<QAction*, toolbarbuttoncount> buttons_{};
    QTimer timer_{this};
};

}  // namespace qarn::chart
