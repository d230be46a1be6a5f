#include "platform/qt_focus_in_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <vector>

namespace qarn::platform {

namespace {

/// A part of the content along one side: from `first`, `length` pixels.
struct Span {
    int first;
    int length;
};

Span across(const QRect& rect) { return {rect.left(), rect.width()}; }
Span down(const QRect& rect) { return {rect.top(), rect.height()}; }

/// Where a view of `view` pixels that starts at `start` starts once it shows `whole`, or, where
/// `whole` is longer than it, as much of it as it holds with `focus` among it; moved as little
/// as that takes.
int viewstart(int start, int view, Span whole, Span focus)
{
    if (whole.length <= view) {
        return std::clamp(start, whole.first + whole.length - view, whole.first);
    }
    start = std::clamp(start, whole.first, whole.first + whole.length - view);
    if (focus.length > view) {
        return focus.first;
    }
    return std::clamp(start, focus.first + focus.length - view, focus.first);
}

/// The areas that scroll the widgets they hold by pixels (the workspace's children among
/// them), which the control lies in, the innermost first.
std::vector<QAbstractScrollArea*> scrollareasof(QWidget& control)
{
    std::vector<QAbstractScrollArea*> areas;
    for (QWidget* holder = control.parentWidget(); holder != nullptr && !holder->isWindow();
         holder = holder->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(holder);
        if ((qobject_cast<QScrollArea*>(holder) != nullptr || qobject_cast<QMdiArea*>(holder) != nullptr) &&
            area->viewport()->isAncestorOf(&control)) {
            areas.push_back(area);
        }
    }
    return areas;
}

/// The rectangle in the viewport's coordinates, less what the widgets between clip of it.
QRect inviewport(const QWidget& control, const QRect& rect, const QWidget& viewport)
{
    QRect clipped(control.mapTo(&viewport, rect.topLeft()), rect.size());
    for (const QWidget* holder = control.parentWidget(); holder != &viewport; holder = holder->parentWidget()) {
        clipped &= QRect(holder->mapTo(&viewport, QPoint(0, 0)), holder->size());
    }
    return clipped;
}

/// The label a user reads the control by: the one whose buddy it is, else the nearest label
/// before it on its line, beside it in the same holder.
const QLabel* captionof(const QWidget& control)
{
    const QWidget* holder = control.parentWidget();
    const QLabel* before = nullptr;
    const int line = control.geometry().center().y();
    for (const QLabel* label : holder->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->isVisible()) {
            continue;
        }
        if (label->buddy() == &control) {
            return label;
        }
        const QRect place = label->geometry();
        if (place.top() <= line && line <= place.bottom() && place.right() < control.x() &&
            (before == nullptr || place.right() > before->geometry().right())) {
            before = label;
        }
    }
    return before;
}

/// Where the keyboard is within the control: the chosen tab of a tab bar, the cursor of a
/// text, else the whole control.
QRect focuspart(const QWidget& control)
{
    if (const auto* bar = qobject_cast<const QTabBar*>(&control); bar != nullptr && bar->currentIndex() >= 0) {
        return bar->tabRect(bar->currentIndex());
    }
    const QRect cursor = control.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (cursor != control.QWidget::inputMethodQuery(Qt::ImCursorRectangle).toRect() && control.rect().intersects(cursor)) {
        return cursor & control.rect();
    }
    return control.rect();
}

void scrollby(QScrollBar& bar, int pixels)
{
    if (pixels != 0) {
        bar.setValue(bar.value() + pixels);
    }
}

void areascroll(QAbstractScrollArea& area, QWidget& control)
{
    const QWidget& viewport = *area.viewport();
    QRect whole = inviewport(control, control.rect(), viewport);
    const QRect focus = inviewport(control, focuspart(control), viewport);
    if (const QLabel* caption = captionof(control)) {
        const QRect read = whole | inviewport(*caption, caption->rect(), viewport);
        if (read.width() <= viewport.width() && read.height() <= viewport.height()) {
            whole = read;
        }
    }
    scrollby(*area.horizontalScrollBar(), viewstart(0, viewport.width(), across(whole), across(focus)));
    scrollby(*area.verticalScrollBar(), viewstart(0, viewport.height(), down(whole), down(focus)));
}

constexpr char keyboardhad[] = "qarnKeyboardHad";

class FocusInView : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            focusfollow(static_cast<QWidget&>(*watched), static_cast<QFocusEvent&>(*event).reason());
        } else if (event->type() == QEvent::Hide && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->isWindow()) {
            watched->setProperty(keyboardhad, QVariant());
        }
        return false;
    }

private:
    static void focusfollow(QWidget& control, Qt::FocusReason reason)
    {
        QWidget& window = *control.window();
        const bool given = reason == Qt::ActiveWindowFocusReason && window.property(keyboardhad).toBool();
        window.setProperty(keyboardhad, true);
        if (given || scrollareasof(control).empty()) {
            return;
        }
        // Once the move's own events have run: a page just chosen is laid out by then, and
        // a scroll area's own scroll to the control's cursor has been made.
        QMetaObject::invokeMethod(
            &control,
            [control = QPointer<QWidget>(&control)] {
                if (control != nullptr && QApplication::focusWidget() == control) {
                    focusinview(*control);
                }
            },
            Qt::QueuedConnection);
    }
};

}  // namespace

void focusinview(QWidget& control)
{
    for (QAbstractScrollArea* area : scrollareasof(control)) {
        areascroll(*area, control);
    }
}

void focusinviewkeep(QApplication& application)
{
    const QString name = QStringLiteral("qarnFocusInView");
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) == nullptr) {
        auto* rule = new FocusInView(&application);
        rule->setObjectName(name);
        application.installEventFilter(rule);
    }
}

}  // namespace qarn::platform
