// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/system_tables.h"

#include "support/controls_whole.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <vector>

namespace qarn::testing {

namespace {

/// What the scope shows, in its own coordinates: all of a scroll area's content; all of a
/// window, and of a child of the workspace only what lies inside the workspace.
QRect scopearea(QWidget& scope)
{
    QRect area = scope.rect();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(scope.parentWidget())) {
        area &= placein(*sub->mdiArea()->viewport(), scope);
    }
    return area;
}

}  // namespace

QRect placein(const QWidget& widget, const QWidget& other)
{
    return QRect(other.mapFromGlobal(widget.mapToGlobal(QPoint(0, 0))), widget.size());
}

QWidget& scopeof(const QWidget& widget, QWidget& window)
{
    for (QWidget* holder = widget.parentWidget(); holder != nullptr && holder != &window;
         holder = holder->parentWidget()) {
        for (QWidget* above = holder->parentWidget(); above != nullptr; above = above->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(above); scroll != nullptr && scroll->widget() == holder) {
                return *holder;
            }
        }
    }
    return window;
}

QRect shownpart(const QWidget& widget, QWidget& scope)
{
    QRect part = placein(widget, scope);
    for (const QWidget* holder = widget.parentWidget(); holder != nullptr && holder != &scope;
         holder = holder->parentWidget()) {
        part &= placein(*holder, scope);
    }
    return part & scopearea(scope);
}

std::string controllabel(const QWidget& widget)
{
    QString name = widget.objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(widget.metaObject()->className());
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        name += QStringLiteral(" \"%1\"").arg(label->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        name += QStringLiteral(" \"%1\"").arg(button->text());
    }
    return name.toStdString();
}

QRect buttontextroom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    return button.style()->subElementRect(contents, &option, &button);
}

std::string rectext(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

namespace {

/// A control that a composite control makes and places itself (the box of a combo, the
/// cells of a grid, the buttons of a tool bar or a tab bar, the bars of a scroll area),
/// whose place is its own affair.
bool partofacomposite(const QWidget& widget, const QWidget& window)
{
    const QWidget* inner = &widget;
    for (const QWidget* holder = widget.parentWidget(); holder != nullptr && holder != &window;
         inner = holder, holder = holder->parentWidget()) {
        if (const auto* scroll = qobject_cast<const QScrollArea*>(holder)) {
            if (scroll->viewport() == inner && scroll->widget() != nullptr && scroll->widget()->isAncestorOf(&widget)) {
                continue;  // the content of the area, laid out by the window
            }
            return true;
        }
        if (qobject_cast<const QComboBox*>(holder) || qobject_cast<const QAbstractSpinBox*>(holder) ||
            qobject_cast<const QAbstractScrollArea*>(holder) || qobject_cast<const QToolBar*>(holder) ||
            qobject_cast<const QTabBar*>(holder) || qobject_cast<const QMenuBar*>(holder) ||
            qobject_cast<const QMdiSubWindow*>(holder)) {
            return true;
        }
    }
    return false;
}

bool checkedcontrol(const QWidget& widget)
{
    return qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

/// Where the label's text puts ink, in the label's coordinates: the text painted as the label
/// paints it, in its font and alignment, on a picture with room around the label, and the
/// pixels it covered found (a font's line stands taller than its glyphs, and the metrics of
/// a glyph are not its ink); a null rectangle for a label without a visible text.
QRect inkof(const QLabel& label)
{
    const QString text = label.text();
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const int around = 2 * QFontMetrics(label.font()).height();
    QImage picture(label.width() + 2 * around, label.height() + 2 * around, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    const int wrap = label.wordWrap() ? Qt::TextWordWrap : 0;
    painter.drawText(room.translated(around, around), static_cast<int>(label.alignment()) | wrap | Qt::TextDontClip, text);
    painter.end();
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) > 96) {  // past the faint edge of the smoothing
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink.translated(-around, -around);
}

/// A control as a user sees it, in its parent's coordinates.
struct SeenControl {
    QWidget* control;
    qsizetype stacking;  ///< its place among its siblings, from the bottom up
    QRect ink;    ///< where a label's text puts ink, in the label's coordinates
    QRect shown;  ///< what a user sees of it: the ink of a label's text, else the whole control
    QRect cover;  ///< what it hides of those below it: only the ink of a transparent label
};

SeenControl seenof(QWidget& control)
{
    const qsizetype stacking = control.parentWidget()->children().indexOf(&control);
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (label == nullptr) {
        return {&control, stacking, {}, control.geometry(), control.geometry()};
    }
    const QRect ink = inkof(*label);
    const QRect shown = ink.translated(control.pos());
    const bool transparent = label->frameShape() == QFrame::NoFrame && !label->autoFillBackground();
    return {&control, stacking, ink, shown, transparent ? shown : control.geometry()};
}

/// Why the control's text does not fit it; empty when it does.
std::string textcut(const SeenControl& seen)
{
    const QWidget& control = *seen.control;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->textFormat() == Qt::RichText) {
            return {};
        }
        if (label->wordWrap() && !label->text().isEmpty()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height() ? "needs " + std::to_string(needed) + " px of height" : std::string();
        }
        const QRect& ink = seen.ink;
        const QRect room = label->contentsRect();
        if (!ink.isNull() && !room.contains(ink)) {
            return "puts ink at " + rectext(ink) + " past " + rectext(room);
        }
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        if (button->text().isEmpty() || qobject_cast<const QToolButton*>(button)) {
            return {};
        }
        QString text = button->text();
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
        const QFontMetrics metrics(button->font());
        const int wide = metrics.horizontalAdvance(text) + (button->icon().isNull() ? 0 : button->iconSize().width());
        const int room = buttontextroom(*button).width();
        if (wide > room || metrics.height() > button->height()) {
            return "needs " + std::to_string(wide) + " px of " + std::to_string(room);
        }
    }
    return {};
}

/// Two places overlap where they share more than a line of pixels: controls set edge to
/// edge in twips may share the pixel their edges round to.
bool overlap(const QRect& one, const QRect& other)
{
    const QRect both = one & other;
    return both.width() > 1 && both.height() > 1;
}

/// The control lies whole within what the window shows (or what its scroll area holds),
/// and its text fits it.
void checkcontrol(QWidget& window, const SeenControl& seen)
{
    const QWidget& control = *seen.control;
    QWidget& scope = scopeof(control, window);
    const QRect place = placein(control, scope);
    EXPECT_EQ(shownpart(control, scope), place) << controllabel(control) << " at " << rectext(place)
                                               << " is cut by the edge of what "
                                               << (&scope == &window ? "the window shows" : "its scroll area holds");
    const std::string cut = textcut(seen);
    EXPECT_TRUE(cut.empty()) << controllabel(control) << " at " << rectext(place) << ": its text is cut, it " << cut;
}

bool stackedonpurpose(const StackedPairs& stacked, const QWidget& one, const QWidget& other)
{
    for (const auto& [upper, lower] : stacked) {
        if ((one.objectName() == QLatin1String(upper) && other.objectName() == QLatin1String(lower)) ||
            (one.objectName() == QLatin1String(lower) && other.objectName() == QLatin1String(upper))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void expectcontrolswhole(QWidget& window, const StackedPairs& stacked)
{
    std::map<QWidget*, std::vector<SeenControl>> byparent;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || partofacomposite(*control, window)) {
            continue;
        }
        const SeenControl seen = seenof(*control);
        byparent[control->parentWidget()].push_back(seen);
        if (checkedcontrol(*control)) {
            checkcontrol(window, seen);
        }
    }
    for (const auto& [parent, siblings] : byparent) {
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            for (std::size_t j = i + 1; j < siblings.size(); ++j) {
                const bool above = siblings[i].stacking > siblings[j].stacking;
                const SeenControl& upper = above ? siblings[i] : siblings[j];
                const SeenControl& lower = above ? siblings[j] : siblings[i];
                if (!stackedonpurpose(stacked, *upper.control, *lower.control)) {
                    EXPECT_FALSE(overlap(lower.shown, upper.cover))
                        << controllabel(*upper.control) << " at " << rectext(upper.cover) << " lies over "
                        << controllabel(*lower.control) << " at " << rectext(lower.shown);
                }
            }
        }
    }
}

}  // namespace qarn::testing
