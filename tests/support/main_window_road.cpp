/*
 * Runs the whole program inside a test: the fixture gives it temporary folders, resets its global
 * state, starts the main window and acts on it through menu items, keys and modal windows. A test
 * calls start or startempty first, since window_ is empty until then. The methods that trigger an
 * item or type a key let events run before they return, so that the test sees the result. An
 * action that opens a modal window comes back only when that window closes, so its answer is set
 * with onnextmodal beforehand.
 */
#include "support/main_window_road.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>

#include "analysis/analysis_tables.h"
#include "app/app_state.h"
#include "app/history.h"
#include "app/mdiform1_form.h"
#include "chart/acquisition_state.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/window/chart_form.h"
#include "common/instance_marker.h"
#include "download/update_form.h"
#include "formula/main_chart_minutes.h"
#include "picking/picking_state.h"
#include "picking/stock_search_form.h"
#include "platform/qt_canvas.h"
#include "platform/qt_frame_place.h"
#include "platform/registry.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/ramdisk_copy.h"
#include "store/system_tables.h"
#include "support/test_application.h"

namespace qarn::testing {

// These globals outlive the window, so the fixture calls this both before and after a test. A
// module that gains global state needs its reset here, or one test's values reach the next.
void resetprogramstate()
{
    settings::resetsettings();
    store::resetsystemtables();
    store::resetpricetables();
    store::resetminutetables();
    common::resetinstanceflags();
    app::resetappstate();
    app::resethistory();
    chart::resetchartstate();
    chart::resetacquisitionopen();
    picking::resetpickingstate();
    analysis::resetanalysistables();
    formula::resetmainchartminutes();
    store::resetramdisk();
}

// Members are made in the order of their declaration: the folders exist before the environment
// variables point at them, and the notifier before its scope. The store's size set here is a
// default that a test may change before start.
MainWindowRoad::MainWindowRoad()
    : application(testApplication()), homeenv_("QARN_HOME", home.path().c_str()),
      configenv_("XDG_CONFIG_HOME", config.path().c_str()), notifierscope_(notifier)
{
    resetprogramstate();
    platform::setRegistryFolder(config / "qarn");
    store.stocks(50).days(250);
}

MainWindowRoad::~MainWindowRoad()
{
    // The window is destroyed while the globals and the folders are still in place; left to the
    // member's own destruction, it would outlive the reset below.
    window_.reset();
    platform::setRegistryFolder({});
    resetprogramstate();
}

// The clock exists only once start or startempty has run. When the newest day is a Friday, day
// begins at Saturday (7), passes Sunday (1) and stops at Monday.
void MainWindowRoad::clockonnextweekday()
{
    platform::DateTime day = store.date(store.daycount()) + 1;
    while (platform::weekday(day) == 1 || platform::weekday(day) == 7) {
        day += 1;
    }
    clock->set(day + platform::timeSerial(10, 0, 0));
}

void MainWindowRoad::start(const std::string& commandline)
{
    store.build();
    load(commandline, store.date(store.daycount()) + 1);
}

void MainWindowRoad::startempty(platform::DateTime today, const std::string& commandline) { load(commandline, today); }

void MainWindowRoad::load(const std::string& commandline, platform::DateTime today)
{
    // A key table of one row that binds no key: the start-up keeps it as read, so that no
    // default binding stands in the way of the keys each test binds.
    std::string keys(32, '\0');
    keys[0] = 1;
    writeBytes(home / "qarn.key", keys);
    // The clock is fixed before the window is made, so that the start-up already runs on the
    // test's day.
    clock.emplace(today);
    window_ = std::make_unique<app::MDIForm1>();
    window_->setGeometry(0, 0, 1280, 1024);
    // A failed ASSERT leaves only this method; the test that called start goes on with its next
    // line.
    ASSERT_EQ(window_->MDIForm_Load(commandline, home.path().string() + "/"), app::StartupResult::completed);
    window_->showNormal();
    window_->setGeometry(0, 0, 1280, 1024);
    window_->activateWindow();
    // The keyboard focus belongs to the active window; without one, type would find no control to
    // send its key to.
    QApplication::setActiveWindow(window_.get());
    settle();
    // The window system's report that the window is restored fits it to the screen the tests
    // run on: the road's window is as large as the screen the tests were made for. (A Wayland
    // compositor answers in its own time, and takes no size before it has.)
    if (platform::windowsplaceable() && window_->size() != QSize(1280, 1024)) {
        window_->setGeometry(0, 0, 1280, 1024);
        settle();
    }
}

// F5, for instance, is stored as 111 + 5 = 116. The row joins the table that the start-up read, so
// a test binds its keys after start.
void MainWindowRoad::bindkey(int function, int command)
{
    store::keytable.resize(static_cast<std::size_t>(store::keycount) + 1);
    store::keytable[store::keycount + 1] = {3, static_cast<std::int16_t>(111 + function), 0,
                                            static_cast<std::int16_t>(command)};
    ++store::keycount;
}

chart::chart_Form* MainWindowRoad::chart() const
{
    return window_ != nullptr && window_->chartformexists() ? &window_->chartform() : nullptr;
}

QMdiSubWindow* MainWindowRoad::childwindow(const QWidget* widget) const
{
    for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList()) {
        if (sub->widget() == widget) {
            return sub;
        }
    }
    return nullptr;
}

bool MainWindowRoad::fillsworkspace(const QWidget* widget) const
{
    const QMdiSubWindow* sub = childwindow(widget);
    // The maximized state alone does not prove the fit. A child window's geometry is in the
    // viewport's coordinates, so it has to equal the viewport's own rectangle, which begins at 0,
    // 0.
    return sub != nullptr && sub->isVisible() && sub->isMaximized() &&
           sub->geometry() == window_->mdiArea()->viewport()->rect();
}

void MainWindowRoad::choose(const char* item)
{
    QAction* action = window_->menuitem(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    // The item's handler runs inside trigger(), along with a modal window it executes; a disabled
    // item does nothing.
    action->trigger();
    settle();
}

void MainWindowRoad::chooseminutechart()
{
    QAction* item = menupath({"チャート２(&C)", "分足チャート(&Y)", "出来高補助チャート(&N)"});
    ASSERT_NE(item, nullptr);
    item->trigger();
    settle();
}

QAction* MainWindowRoad::menupath(std::initializer_list<const char*> captions) const
{
    QList<QAction*> actions = window_->menuBar()->actions();
    QAction* found = nullptr;
    for (const char* caption : captions) {
        found = nullptr;
        for (QAction* action : actions) {
            // Captions are compared whole, with the & of the mnemonic, and the first visible match
            // is taken.
            if (action->isVisible() && action->text() == QString::fromUtf8(caption)) {
                found = action;
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        if (found->menu() != nullptr) {
            actions = found->menu()->actions();
        }
    }
    return found;
}

void MainWindowRoad::onnextmodal(std::function<void(QWidget&)> answer)
{
    onnextmodal(std::move(answer), [](QWidget&) { return true; });
}

// The caller of a modal window is blocked until it closes, but timers still fire in the window's
// own event loop, so a timer looks for it every 5 ms. It goes on until `which` accepts a window,
// or ends with waiters_ when none comes.
void MainWindowRoad::onnextmodal(std::function<void(QWidget&)> answer, std::function<bool(QWidget&)> which)
{
    auto* poll = new QTimer(&waiters_);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer), which = std::move(which)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || !which(*modal)) {
            return;
        }
        // The timer stops before answer runs, because answer may let events run and would then be
        // called again. deleteLater keeps the timer alive while its handler, which owns answer, is
        // still at work.
        poll->stop();
        poll->deleteLater();
        answer(*modal);
        // answer may have closed and deleted the window, so the pointer is compared before it is
        // used. A window left open would block the action that opened it, and the test would hang.
        if (QApplication::activeModalWidget() == modal && modal->isVisible()) {
            modal->close();
        }
    });
    poll->start();
}

// The function returned holds a pointer to the fixture, so it must not run after the test. The
// code has to stand in row 1 before that row is clicked; a failed check returns early and leaves
// the closing to onnextmodal.
std::function<void(QWidget&)> MainWindowRoad::searchpick(std::int32_t code)
{
    return [this, code](QWidget& modal) {
        auto* search = qobject_cast<picking::meigaraselect2_Form*>(&modal);
        ASSERT_NE(search, nullptr) << modal.metaObject()->className();
        search->Text1()->setText(QString::number(code));
        search->Command1_Click();
        look("stock_search", search);
        ASSERT_EQ(search->celltext(1, 0), QString::number(code));
        search->MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 1);
    };
}

std::function<void(QWidget&)> MainWindowRoad::updatefrom(const std::string& file)
{
    return [file](QWidget& modal) {
        auto* form = qobject_cast<download::update_Form*>(&modal);
        ASSERT_NE(form, nullptr) << modal.metaObject()->className();
        form->Text1->setText(QString::fromStdString(file));
        form->Check2->setChecked(true);
        form->stockchange->setChecked(false);
        // click() runs the button's handler at once, so the fields are set before it.
        form->Command1->click();
    };
}

void MainWindowRoad::press(const char* face)
{
    ASSERT_NE(chart(), nullptr);
    auto* toolbar = chart()->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(toolbar, nullptr);
    for (QAction* action : toolbar->actions()) {
        if (action->text() == QString::fromUtf8(face)) {
            action->trigger();
            settle();
            // Stopping at the first match keeps one press from triggering a second button with the
            // same face.
            return;
        }
    }
    FAIL() << "no toolbar button " << face;
}

void MainWindowRoad::type(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the keyboard focus";
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    settle();
}

// Handling an event can post others, so several rounds are run. It does not wait: a timer due
// later has not fired when this returns.
void MainWindowRoad::settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

void lookat(const char* name, QWidget& widget)
{
    const char* folder = std::getenv("QARN_ROAD_LOOK");
    if (folder == nullptr) {
        return;
    }
    // Layouts and paints still due are carried out first, so that the picture shows them.
    MainWindowRoad::settle();
    const QString file = QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name) + ".png";
    if (std::getenv("QARN_ROAD_LOOK_SCREEN") != nullptr && QGuiApplication::primaryScreen() != nullptr) {
        QTest::qWait(300);  // the window manager maps and stacks the windows meanwhile
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
        return;
    }
    widget.grab().save(file);
}

void MainWindowRoad::look(const char* name, QWidget* widget) { lookat(name, widget != nullptr ? *widget : *window_); }

void MainWindowRoad::lookwith(const char* name, QWidget* popup)
{
    const char* folder = std::getenv("QARN_ROAD_LOOK");
    if (folder == nullptr || popup == nullptr) {
        return;
    }
    settle();
    QPixmap picture = window_->grab();
    // A pop-up is a window of its own, which the main window's grab leaves out. Its corner is
    // taken to screen coordinates and back into the main window's: with the window at 100, 50 and
    // the pop-up at 140, 80 it is painted at 40, 30.
    QPainter painter(&picture);
    painter.drawPixmap(window_->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    painter.end();
    picture.save(QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name) + ".png");
}

std::unique_ptr<platform::QtImageCanvas> printedpagepicture(const QPageLayout& layout)
{
    constexpr int dotsperinch = 144;
    // At 144 dots per inch a pixel is 1440 / 144 = 10 twips, so a printable width of 8 inches
    // gives 1152 pixels, or 11520 twips.
    const QRect area = layout.paintRectPixels(dotsperinch);
    return std::make_unique<platform::QtImageCanvas>(area.width(), area.height(), dotsperinch);
}

bool MainWindowRoad::printtopdf(const std::string& name)
{
    const std::filesystem::path pdf = home.path() / (name + ".pdf");
    // The dialog function stays set on the chart window after this method returns, so it shares
    // ownership of the layout and copies the path. The layout is filled in only when printing
    // calls that function.
    auto layout = std::make_shared<QPageLayout>();
    chart()->printerdialog = [pdf, layout](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        *layout = printer.pageLayout();
        return true;
    };
    // The answer is queued before the trigger, because the question comes up while the action
    // runs.
    notifier.queueAnswer(platform::Answer::Yes);
    chart()->printaction()->trigger();
    settle();
    // A file of 1000 bytes or less counts as no page. A file left by an earlier print would pass
    // too, so each print in a test needs its own name.
    if (!std::filesystem::exists(pdf) || std::filesystem::file_size(pdf) <= 1000) {
        return false;
    }
    if (const char* folder = std::getenv("QARN_ROAD_LOOK")) {
        std::filesystem::copy_file(pdf, std::filesystem::path(folder) / pdf.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
        // The same page drawn on a picture of the printed page, to look at without a PDF reader.
        const std::unique_ptr<platform::QtImageCanvas> page = printedpagepicture(*layout);
        chart()->run([&page] { chart::chartprint(*page); });
        page->savePng(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
    }
    return true;
}

std::vector<QString> MainWindowRoad::readoutpanels() const
{
    std::vector<QString> texts;
    // Panel 3 lands at index 0 and panel 9 at index 6; a hidden panel keeps its place, so the
    // indexes do not shift.
    for (int panel = 3; panel <= 9; ++panel) {
        const QLabel* label = window_->statuspanel(panel);
        texts.push_back(label->isVisible() ? label->text() : QString());
    }
    return texts;
}

std::vector<std::string> MainWindowRoad::messagetexts() const
{
    std::vector<std::string> texts;
    for (const auto& shown : notifier.shown()) {
        texts.push_back(shown.text);
    }
    return texts;
}

std::vector<QString> MainWindowRoad::menutitles() const
{
    std::vector<QString> titles;
    for (QAction* action : window_->menuBar()->actions()) {
        if (action->isVisible() && !action->isSeparator()) {
            // The text keeps the & of its mnemonic, so expected titles have to include it.
            titles.push_back(action->text());
        }
    }
    return titles;
}

}  // namespace qarn::testing
