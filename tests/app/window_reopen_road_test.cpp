// Every window a menu item of the main window or of the chart window opens, closed each way a
// user closes it and opened again: by its frame's close box, its own 終了, 閉じる or キャンセル,
// Esc and the window manager's close. Each time it comes back whole (its title, its texts and
// pictures, its size and place) and takes a key; then the next item of the table, its
// neighbour in the menus, opens after it.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/system_tables.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "platform/qt_picture_pane.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

/// The ways a user closes a window.
enum class Shut {
    frame,    ///< the close box of its title bar, or of its frame in the workspace
    button,   ///< its own 終了, 閉じる or キャンセル
    escape,   ///< Esc
    manager,  ///< the window manager's close of a window of its own
};

/// How the window stands to the program: a modal dialog, a window of its own beside the
/// others, or a child of the main window's workspace.
enum class Kind { modal, modeless, workspace };

struct WindowRow {
    const char* name;
    const char* item;     ///< the menu item's control name
    bool chartmenu;       ///< an item of the chart window's menus, else of the main window's
    Kind kind;
    const char* button;   ///< the caption of the button that closes it; nullptr for none
    bool escape;          ///< Esc closes it
    bool asksonopen = false;  ///< its opening asks a question first, answered いいえ
    bool asksafteruse = false;  ///< a key typed changes what it holds: its close asks, いいえ
};

constexpr WindowRow windowrows[] = {
    // The main window's menus.
    {"StockListByCode", "meigara_mnuselect(10)", false, Kind::workspace, nullptr, false},
    {"StockListByIndustry", "meigara_mnuselect(20)", false, Kind::workspace, nullptr, false},
    {"StockListByName", "meigara_mnuselect(30)", false, Kind::workspace, nullptr, false},
    {"StockSearch", "meigara_mnuselect(50)", false, Kind::modal, "終了", true},
    {"SerialGroups", "mnu_serial_select", false, Kind::modal, "終了", true},
    {"CompareGroups", "mnu_compare_select", false, Kind::modal, "終了", true},
    {"SelectedStocks", "meigara_mnuselect(60)", false, Kind::modal, "終了", true},
    {"RankingStocks", "meigara_mnuselect(70)", false, Kind::modal, "終了", true},
    {"PriceUpdate", "kabuka_update", false, Kind::modal, "終了", true},
    {"PriceConversion", "kabuka_translate", false, Kind::modal, "終了", true},
    {"Screening", "kabuka_checkselect(1)", false, Kind::modal, "終了", true},
    {"Verification", "kabuka_checkselect(2)", false, Kind::modal, "終了", true},
    {"Simulation", "kabuka_checkselect(3)", false, Kind::modal, "終了", true},
    {"Settings", "qarn_ini", false, Kind::modal, "終了", true},
    {"Settings2", "qarn_ini2", false, Kind::modal, "終了", true},
    {"Trades", "qarn_trans", false, Kind::modal, "終了", true},
    {"RiseAndFallBySection", "qarn_marketriseandfall(1)", false, Kind::workspace, nullptr, false},
    {"RiseAndFallByIndustry", "qarn_marketriseandfall(2)", false, Kind::workspace, nullptr, false},
    {"RiseAndFallByPrice", "qarn_marketriseandfall(3)", false, Kind::workspace, nullptr, false},
    {"VolumeBySection", "qarn_marketvolume(1)", false, Kind::workspace, nullptr, false},
    {"VolumeByIndustry", "qarn_marketvolume(2)", false, Kind::workspace, nullptr, false},
    {"VolumeByPrice", "qarn_marketvolume(3)", false, Kind::workspace, nullptr, false},
    {"UserMaintenance", "user_maintenance(1)", false, Kind::modal, "終了", true},
    {"SystemMaintenance", "system_maintenance(2)", false, Kind::modal, "終了", true},
    {"Version", "qarn_helpindex(2)", false, Kind::modal, "OK", true},
    // The chart window, and its menus.
    {"ChartWindow", "mnu_memory_select(10)", false, Kind::workspace, nullptr, false},
    {"SecondStockDaily", "mnu_chart(910)", true, Kind::modal, "終了", true},
    {"SecondStockSpread", "mnu_chart(920)", true, Kind::modal, "終了", true},
    {"SecondStockRatio", "mnu_chart(930)", true, Kind::modal, "終了", true},
    {"SecondStockSpreadData", "mnu_chart(940)", true, Kind::modal, "終了", true},
    {"PriceScale", "view_chart(14)", true, Kind::modal, "ｷｬﾝｾﾙ", true},
    {"SerialFileChoice", "mnu_meigaraserialfile0", true, Kind::modal, "終了", true},
    {"CompareFileChoice", "mnu_meigaracompfile0", true, Kind::modal, "終了", true},
    {"SerialFileMake", "mnu_meigarafilemake(1)", true, Kind::modal, "終了", true},
    {"CompareFileMake", "mnu_meigarafilemake(2)", true, Kind::modal, "終了", true},
    {"PersonalFileMake", "mnu_meigarafilemake(3)", true, Kind::modal, "終了", true},
    {"SerialFileRevision", "mnu_meigarafilerevision(1)", true, Kind::modal, "終了", true},
    {"CompareFileRevision", "mnu_meigarafilerevision(2)", true, Kind::modal, "終了", true},
    {"PersonalFileRevision", "mnu_meigarafilerevision(3)", true, Kind::modal, "終了", true},
    {"Accounts", "mnu_account_select", true, Kind::modal, "終了", true},
    {"Note", "mnu_note_select", true, Kind::modal, "終了", true, false, true},
    {"KeyCodes", "mnu_key_select", true, Kind::modal, "キャンセル", true},
    {"ManualPrices", "mnu_real_select", true, Kind::modal, "終了", true},
    {"DelayedPrices", "mnu_daily_select", true, Kind::modeless, "終了", false, true},
    {"Quotes", "mnu_rss_select", true, Kind::modeless, "終了", false},
    {"RealtimeScreening", "mnu_rssanalysis_select", true, Kind::modeless, "終了", false},
    {"RealtimeRanking", "mnu_rssrankselect_select", true, Kind::modeless, "終了", false},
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

/// The frame a user moves and closes: the workspace's child window around it, or itself.
QWidget& frameof(QWidget& window)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    return sub != nullptr ? *sub : window;
}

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
    if (row.kind != Kind::workspace) {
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

class WindowReopenRoad : public MainWindowRoad {
protected:
    void begin()
    {
        start("/1305/");
        clockonnextweekday();  // a trading day, for the windows that take today's prices
        // A market analysis of the newest day, for the market graph's views.
        store::analysisstate.analysisdate = store.date(store.daycount());
        store::analysisstate.analysisperiod = 1;
    }

    /// Lets events run as the program's event loop does once a close is handled: a window
    /// that deletes itself on close is deleted, then what its deletion deletes in turn.
    static void closesettle()
    {
        for (int round = 0; round < 2; ++round) {
            settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QAction* itemof(const WindowRow& row)
    {
        if (row.chartmenu) {
            return chart() != nullptr ? chart()->findChild<QAction*>(row.item) : nullptr;
        }
        return window().menuitem(QString::fromLatin1(row.item));
    }

    /// The window the item opened: the workspace's topmost shown child, or a window shown now
    /// that was not before.
    QWidget* opened(const WindowRow& row, const std::set<QWidget*>& before)
    {
        if (row.kind == Kind::workspace) {
            QMdiSubWindow* top = nullptr;
            for (QMdiSubWindow* sub : window().mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
                if (sub->isVisible()) {
                    top = sub;
                }
            }
            return top != nullptr ? top->widget() : nullptr;
        }
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->isVisible() && !before.contains(shown) && shown != &window()) {
                return shown;
            }
        }
        return nullptr;
    }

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

    /// A key typed into the window: the focus goes on within it.
    static void use(QWidget& shown)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && shown.isAncestorOf(focus) ? focus : &shown, Qt::Key_Tab);
        settle();
        EXPECT_TRUE(QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() == shown.window())
            << "the focus left it";
    }

    /// Opens the row's item and acts on its window as `act` does; false when no window came.
    bool visit(const WindowRow& row, const std::function<void(QWidget&)>& act)
    {
        QAction* item = itemof(row);
        if (item == nullptr || !item->isEnabled()) {
            ADD_FAILURE() << row.item << (item == nullptr ? " is missing" : " is disabled");
            return false;
        }
        std::set<QWidget*> before;
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->isVisible()) {
                before.insert(shown);
            }
        }
        if (row.asksonopen) {
            notifier.queueAnswer(platform::Answer::No);
        }
        bool came = false;
        if (row.kind == Kind::modal) {
            // A waiter left over when no modal window came must not act on a later one.
            auto waiting = std::make_shared<bool>(true);
            onnextmodal([&, waiting](QWidget& modal) {
                if (*waiting) {
                    came = true;
                    act(modal);
                }
            });
            item->trigger();
            settle();
            *waiting = false;
        } else {
            item->trigger();
            settle();
            if (QWidget* shown = opened(row, before)) {
                came = true;
                act(*shown);
                settle();
            }
        }
        EXPECT_TRUE(came) << row.item << " opened no window";
        return came;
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
            if (row.asksafteruse) {
                notifier.queueAnswer(platform::Answer::No);
            }
            shut(shown, Shut::frame, row);
        });
        closesettle();
    }
}

}  // namespace
}  // namespace qarn::testing
