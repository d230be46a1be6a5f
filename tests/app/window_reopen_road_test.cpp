// Every window a menu item of the main window or of the chart window opens, closed each way a
// user closes it and opened again: by its frame's close box, its own 終了, 閉じる or キャンセル,
// Esc and the window manager's close. Each time it comes back whole (its title, its texts and
// pictures, its size and place) and takes a key; then the next item of the table, its
// neighbour in the menus, opens after it.

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <optional>
#include <vector>

#include "platform/qt_keyboard_rules.h"
#include "platform/qt_picture_pane.h"
#include "support/window_road.h"

namespace qarn::testing {
namespace {

/// The ways a user closes a window.
enum class Shut {
    frame,    ///< the close box of its title bar, or of its frame in the workspace
    button,   ///< its own 終了, 閉じる or キャンセル
    escape,   ///< Esc
    manager,  ///< the window manager's close of a window of its own
};

/// What a user sees of a window: its title, its texts, its size and its place.
struct Face {
    QString title;
    QRect place;
    QStringList texts;
    bool operator==(const Face&) const = default;
    friend void PrintTo(const Face& face, std::ostream* out)
    {
        *out << face.title.toStdString() << " at " << face.place.x() << "," << face.place.y() << " "
             << face.place.width() << "x" << face.place.height() << ": " << face.texts.join(" | ").toStdString();
    }
};

/// What a control shows of its own: a text, a grid's length, a picture's drawing.
std::optional<QString> shows(QWidget& control)
{
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        return button->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        return combo->currentText();
    }
    if (auto* box = qobject_cast<QLineEdit*>(&control); box != nullptr && !qobject_cast<QComboBox*>(box->parentWidget())) {
        return box->text();
    }
    if (auto* grid = qobject_cast<QTableWidget*>(&control)) {
        return QStringLiteral("%1 rows").arg(grid->rowCount());
    }
    if (auto* picture = dynamic_cast<platform::QtPicturePane*>(&control)) {
        const QImage& drawn = picture->image();
        return QStringLiteral("picture %1").arg(qHashBits(drawn.constBits(), static_cast<std::size_t>(drawn.sizeInBytes())));
    }
    return std::nullopt;
}

Face faceof(QWidget& window)
{
    Face face{window.windowTitle(), frameof(window).geometry(), {}};
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisible()) {
            if (const std::optional<QString> shown = shows(*control)) {
                face.texts << *shown;
            }
        }
    }
    return face;
}

QAbstractButton* buttonof(QWidget& window, const char* caption)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().remove(QLatin1Char('&')).startsWith(QString::fromUtf8(caption))) {
            return button;
        }
    }
    return nullptr;
}

std::vector<Shut> waysofclosing(const WindowRow& row)
{
    std::vector<Shut> ways{Shut::frame};
    if (row.button != nullptr) {
        ways.push_back(Shut::button);
    }
    if (row.escape) {
        ways.push_back(Shut::escape);
    }
    if (row.kind != WindowKind::workspace) {
        ways.push_back(Shut::manager);
    }
    return ways;
}

const char* nameof(Shut way)
{
    switch (way) {
    case Shut::frame: return "its close box";
    case Shut::button: return "its button";
    case Shut::escape: return "Esc";
    case Shut::manager: return "the window manager";
    }
    return "";
}

class WindowReopenRoad : public WindowRoad {
protected:
    static void shut(QWidget& shown, Shut way, const WindowRow& row)
    {
        switch (way) {
        case Shut::frame:
            frameof(shown).close();
            break;
        case Shut::button:
            if (QAbstractButton* button = buttonof(shown, row.button)) {
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                ADD_FAILURE() << "no button " << row.button;
            }
            break;
        case Shut::escape: {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr && shown.isAncestorOf(focus) ? focus : &shown, Qt::Key_Escape);
            break;
        }
        case Shut::manager: {
            QCloseEvent close;
            QApplication::sendEvent(shown.windowHandle(), &close);
            break;
        }
        }
    }

    /// A key typed into the window: the focus goes on within it (by Ctrl+Tab from a text area
    /// that types tabs).
    static void use(QWidget& shown)
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* typed = focus != nullptr && shown.isAncestorOf(focus) ? focus : &shown;
        QTest::keyClick(typed, Qt::Key_Tab, platform::tabtypes(*typed) ? Qt::ControlModifier : Qt::NoModifier);
        settle();
        EXPECT_TRUE(QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() == shown.window())
            << "the focus left it";
    }

    /// Opens the window, takes its face, closes it the way given and sees it gone.
    Face visitandshut(const WindowRow& row, Shut way)
    {
        Face face;
        visit(row, [&](QWidget& shown) {
            settle();
            face = faceof(shown);
            QPointer<QWidget> frame = &frameof(shown);
            shut(shown, way, row);
            closesettle();
            if (!frame.isNull() && frame->isVisible()) {
                ADD_FAILURE() << "still open after " << nameof(way);
                frame->close();  // the walk goes on
                closesettle();
            }
        });
        return face;
    }
};

TEST_F(WindowReopenRoad, EveryWindowComesBackWholeAfterEachWayOfClosingIt)
{
    begin();
    for (const WindowRow& row : windowrows) {
        SCOPED_TRACE(row.name);
        const std::vector<Shut> ways = waysofclosing(row);
        const Face first = visitandshut(row, ways.front());
        for (Shut way : ways) {
            SCOPED_TRACE(nameof(way));
            EXPECT_EQ(visitandshut(row, way), first);
        }
        visit(row, [&](QWidget& shown) {
            EXPECT_EQ(faceof(shown), first);
            use(shown);
            shut(shown, Shut::frame, row);
        });
        closesettle();
    }
}

}  // namespace
}  // namespace qarn::testing
