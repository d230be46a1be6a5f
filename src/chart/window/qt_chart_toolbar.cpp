#include "chart/window/qt_chart_toolbar.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "common/qt_window_helpers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

// The buttons' faces: short signs in place of pictures; the tool tips say what they do.
constexpr std::array<const char*, toolbarbuttoncount> faces = {
    "検", "印", nullptr, "◀", "▶", "前", "次", "連前", "連次", "比前", "比次", "選前", "選次",
    "◁", "▷", nullptr, "①", "②", nullptr, "リ", "自", nullptr, "⇅", nullptr, "HP", "IR",
};

/// Holds back the drawing of the main window while a button's action runs, but never
/// across a window that the action opens (a message box, a picker): a frozen main window
/// would keep the closed box painted on the chart.
class updatelock : public QObject {
public:
    explicit updatelock(QWidget* window) : window_(window), was_(window->updatesEnabled())
    {
        window_->setUpdatesEnabled(false);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~updatelock() override { release(); }
    updatelock(const updatelock&) = delete;
    updatelock& operator=(const updatelock&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched != window_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            release();
        }
        return false;
    }

private:
    void release()
    {
        if (!held_) {
            return;
        }
        held_ = false;
        QCoreApplication::instance()->removeEventFilter(this);
        if (window_ != nullptr) {
            window_->setUpdatesEnabled(was_);
        }
    }

    QPointer<QWidget> window_;
    bool was_;
    bool held_ = true;
};

}  // namespace

charttoolbar::charttoolbar(chart_Form& form, QToolBar& toolbar, QObject* parent) : QObject(parent), form_(form)
{
    toolbar.setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar keeps the system's button colours, not the chart colours of its parent.
    toolbar.setPalette(QApplication::palette());
    toolbar.setAutoFillBackground(true);
    toolbar.installEventFilter(this);
    const auto& tips = toolbartooltips();
    for (int index = 1; index <= toolbarbuttoncount; ++index) {
        const std::size_t i = static_cast<std::size_t>(index - 1);
        if (tips[i] == nullptr) {
            buttons_[i] = toolbar.addSeparator();
            continue;
        }
        QAction* action = toolbar.addAction(QString::fromUtf8(faces[i]));
        action->setToolTip(QString::fromUtf8(tips[i]));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, index](bool pressed) { click(index, pressed); });
        if (QWidget* widget = toolbar.widgetForAction(action)) {
            widget->installEventFilter(this);
        }
        buttons_[i] = action;
    }
    setpressed(20, settings::ChartList != 0);
    setpressed(23, chartstate.dailychartflipped);
    timer_.setObjectName("chart_move_Timer");
    connect(&timer_, &QTimer::timeout, this, [this] { form_.run(chart_move_Timer_Timer); });
}

void charttoolbar::setpressed(int button, bool pressed)
{
    if (button >= 1 && button <= toolbarbuttoncount) {
        this->button(button)->setChecked(pressed);
    }
}

void charttoolbar::setmovetimer(bool on)
{
    if (on) {
        timer_.start(chartmovetimerinterval());
    } else {
        timer_.stop();
    }
}

bool charttoolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        Toolbar1_MouseDown(common::shiftstate(static_cast<QMouseEvent*>(event)->modifiers()));
    }
    return QObject::eventFilter(watched, event);
}

// The click has already toggled the button; its pressed state is the action's to decide.
void charttoolbar::click(int button, bool pressed)
{
    setpressed(button, !pressed);
    const updatelock lock(form_.window());
    form_.run([button] { Toolbar1_ButtonClick(button); });
}

}  // namespace qarn::chart
