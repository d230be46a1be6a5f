// The boxes whose double click opens a calendar or a file window, in the simulator and the
// real-time screening window: a triple click selects the text to type over, as in any text
// box, and opens nothing; a double click opens the window once the double click's time has
// passed without a third press, and the box takes what is chosen there.

// First, before the Qt headers (see there).
#include "screening_window_road.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>

#include "analysis/simulation/simulation_form.h"
#include "picking/calendar_form.h"
#include "platform/dates.h"
#include "store/system_tables.h"

namespace qarn::testing {
namespace {

class DoubleClickBoxesRoad : public ScreeningWindowRoad {
protected:
    /// Opens the simulator from the main window's menu and runs the checks in it.
    void insimulator(const std::function<void(QWidget&)>& checks)
    {
        store::feetables.reset(1);
        store::feetableheader = {1, 1};
        onnextmodal(checks);
        choose("kabuka_checkselect(3)");
    }
    /// The calendar's answer, today's date, counted as it is shown.
    std::string calendaranswers()
    {
        onnextmodal(
            [this](QWidget& shown) {
                auto* calendar = qobject_cast<picking::calendar_Form*>(&shown);
                ++opened;
                calendar->Command3_Click();  // 今日の日付
                calendar->Command1_Click();  // ＯＫ
            },
            [](QWidget& shown) { return qobject_cast<picking::calendar_Form*>(&shown) != nullptr; });
        return platform::formatDate(platform::today());
    }
    /// The file window's answer, counted as it is asked.
    std::string fileanswers()
    {
        const std::string chosen = (home / "stocks.txt").string();
        notifier.queueFile(chosen);
        return chosen;
    }
    int filesasked() const
    {
        return static_cast<int>(std::count_if(notifier.shown().begin(), notifier.shown().end(), [](const auto& shown) {
            return shown.kind == platform::ScriptedNotifier::Kind::FileChoice;
        }));
    }

    int opened = 0;  // calendars shown
};

struct doubleclickbox {
    const char* name;
    const char* box;
    const char* typed;
    bool screening;  // in the screening window, else in the simulator
    bool calendar;   // the box opens the calendar, else the file window
};

TEST_F(DoubleClickBoxesRoad, ATripleClickSelectsTheTextToTypeOverAndADoubleClickOpensTheWindowAfterItsTime)
{
    const doubleclickbox boxes[] = {
        {"シミュレーション開始日", "simdate_Text", "2024/01/10", false, true},
        {"シミュレーション終了日", "simdate_Text(1)", "2024/01/11", false, true},
        {"銘柄ファイル", "rss_update_Text", "/tmp/typed.txt", true, false},
    };
    for (const doubleclickbox& c : boxes) {
        SCOPED_TRACE(c.name);
        opened = 0;
        const auto checks = [&](QWidget& window) {
            auto* box = window.findChild<QLineEdit*>(c.box);
            ASSERT_NE(box, nullptr);
            const auto shown = [&] { return c.calendar ? opened : filesasked(); };
            const std::string chosen = c.calendar ? calendaranswers() : fileanswers();
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::mouseDClick(box, Qt::LeftButton);
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_EQ(box->selectedText().toStdString(), box->text().toStdString()) << "the triple click selects";
            QTest::keyClicks(box, c.typed);
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            ASSERT_EQ(shown(), 0) << "the triple click opened the window";
            EXPECT_EQ(box->text().toStdString(), c.typed) << "the typed text went elsewhere";

            QTest::mouseDClick(box, Qt::LeftButton);
            EXPECT_EQ(shown(), 0) << "not before the double click's time has passed";
            EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == 1; }));
            EXPECT_EQ(box->text().toStdString(), chosen);
        };
        if (c.screening) {
            orderprogramanswers();  // the frame's boxes are usable with the order program ready
            realtime::rssanalysis_Form* window = openwindow();
            ASSERT_NE(window, nullptr);
            checks(*window);
        } else {
            insimulator(checks);
        }
    }
}

}  // namespace
}  // namespace qarn::testing
