#pragma once
// The program as a user meets it: a home folder holding a store made by the store builder,
// the main window started on it through its load (the whole start-up), at the size of a
// 1280 x 1024 screen, and the ways a user acts on it: a menu item, a key typed into the
// control that has the focus, an answer given to the next modal window.
//
//     class MyRoad : public testing::MainWindowRoad {};
//     TEST_F(MyRoad, OpensAStock) {
//         start();                          // 50 stocks of 250 days unless store is set first
//         choose("meigara_mnuselect(50)", [&](QWidget& search) { ... });
//         EXPECT_TRUE(chartfills());
//     }

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/notifier.h"
#include "support/scoped_env.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

class QAction;
class QApplication;
class QPageLayout;
class QMdiSubWindow;
class QWidget;

namespace qarn::app {
class MDIForm1;
}
namespace qarn::platform {
class QtImageCanvas;
}
namespace qarn::chart {
class chart_Form;
}

namespace qarn::testing {

/// Puts every global the start-up and the windows fill back as before a start.
void resetprogramstate();

/// A picture of the page the printer paints, to look at: its printable area in pixels of
/// 144 per inch, which holds as many twips as the printer's page, so that a chart printed
/// onto it lays out as on paper.
std::unique_ptr<platform::QtImageCanvas> printedpagepicture(const QPageLayout& layout);

/// Saves a picture of the widget as name.png in the folder that QARN_ROAD_LOOK names, to be
/// looked at (the whole screen when QARN_ROAD_LOOK_SCREEN is set too); nothing when it is
/// not set.
void lookat(const char* name, QWidget& widget);

class MainWindowRoad : public ::testing::Test {
public:
    MainWindowRoad();
    ~MainWindowRoad() override;

    /// Builds the store (unless a test built it) and starts the main window on it.
    void start(const std::string& commandline = "");
    /// Starts the main window on the home folder as the test left it, with no store built,
    /// today being the day given.
    void startempty(platform::DateTime today, const std::string& commandline = "");
    /// Sets the clock to 10:00 of the first weekday after the store's newest day.
    void clockonnextweekday();

    app::MDIForm1& window() { return *window_; }
    /// The chart window, nullptr before it is first used.
    chart::chart_Form* chart() const;
    /// The child window of the workspace that holds the widget, nullptr when none does.
    QMdiSubWindow* childwindow(const QWidget* widget) const;
    /// True when the child window is shown and fills the main window's workspace.
    bool fillsworkspace(const QWidget* widget) const;

    /// Triggers the main window's menu item (by its control name) and lets events run.
    void choose(const char* item);
    /// The item at the end of the captions' path from the menu bar, menu by menu; nullptr
    /// when a caption is not found among the visible items.
    QAction* menupath(std::initializer_list<const char*> captions) const;
    /// Chooses the minute chart from チャート２(&C) → 分足チャート(&Y) → 出来高補助チャート(&N).
    void chooseminutechart();
    /// Runs answer on the next modal window as soon as it is shown (before the action that
    /// opens it returns); a modal window still open after answer ran is closed.
    void onnextmodal(std::function<void(QWidget&)> answer);
    /// As onnextmodal, for the next modal window that `which` picks: one shown before it (the
    /// dialog whose box opens it later, on a timer) is passed over.
    void onnextmodal(std::function<void(QWidget&)> answer, std::function<bool(QWidget&)> which);
    /// An answer for onnextmodal that picks the code in the stock search window: searches
    /// it and clicks its row.
    std::function<void(QWidget&)> searchpick(std::int32_t code);
    /// An answer for onnextmodal that updates the store in the price-update window from the
    /// file in the program's own layout: the file named, ランダム形式株価データ ticked, the
    /// stock changes not, and 株価更新 pressed.
    std::function<void(QWidget&)> updatefrom(const std::string& file);
    /// Clicks the chart window's toolbar button with the face ("次", "前", "検" ...).
    void press(const char* face);
    /// Binds the F-key n (VK_F1 + n - 1) with Ctrl and Shift to the key command.
    static void bindkey(int function, int command);
    /// Types the key into the widget that has the keyboard focus, as a user does.
    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// Lets pending events run.
    static void settle();

    /// Saves a picture of the widget (the main window by default) as name.png in the folder
    /// that QARN_ROAD_LOOK names, to be looked at; nothing when it is not set. With
    /// QARN_ROAD_LOOK_SCREEN set too, the picture is the whole screen (on a real display,
    /// with the window manager's frames and the other windows).
    void look(const char* name, QWidget* widget = nullptr);
    /// The main window with a pop-up window painted where it stands, saved as look saves
    /// it; nothing without the pop-up.
    void lookwith(const char* name, QWidget* popup);

    /// Prints the chart window through 印刷(&P), the printer dialog sending it to name.pdf
    /// in the home folder and the colour question answered Yes; true when a page came out
    /// (copied to the QARN_ROAD_LOOK folder when that is set).
    bool printtopdf(const std::string& name);

    /// The texts of the status bar's panels 3 to 9 as shown; a hidden panel gives "".
    std::vector<QString> readoutpanels() const;
    /// The titles of the menu bar's visible menus, as shown.
    std::vector<QString> menutitles() const;
    /// The texts of the messages and questions shown so far, in order.
    std::vector<std::string> messagetexts() const;

    QApplication& application;
    TempFolder home;
    TempFolder config;
    StoreBuilder store{home};
    platform::ScriptedNotifier notifier;
    /// From the start on, today is the day after the store's newest day.
    std::optional<platform::FixedClock> clock;

private:
    void load(const std::string& commandline, platform::DateTime today);

    ScopedEnv homeenv_;
    ScopedEnv configenv_;
    platform::NotifierScope notifierscope_;
    std::unique_ptr<app::MDIForm1> window_;
    QObject waiters_;  ///< the modal-window waiters of onnextmodal; they end with the test
};

}  // namespace qarn::testing
