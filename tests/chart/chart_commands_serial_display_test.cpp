/*
 * Exercises the serial display's setup twice: through the free functions that check the seconds,
 * store the file and give the caption, then through the window that uses the same settings. Input
 * goes in through the shared settings and chartstate, and results are read back from there and
 * from the host's timer flag. Steps inside a test build on the state left by earlier ones, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include "chart/serial_display.h"
#include "commands_fixture.h"

namespace qarn::chart::testing {
namespace {

class SerialDisplay : public CommandsTest {};

TEST_F(SerialDisplay, SecondsBoxKeepsNumbersUpToAHundred)
{
    struct Case {
        const char* text;
        const char* kept;
        int seconds;
    };
    // Both ends, 0 and 100, are accepted. "-7" loses its sign, while "2.5" stays in the box as
    // typed although the stored whole number is 2.
    const Case cases[] = {{"100", "100", 100}, {"101", "5", 5}, {"-7", "7", 7}, {"abc", "5", 5}, {"2.5", "2.5", 2},
                          {"0", "0", 0}};
    for (const Case& c : cases) {
        // Starting from 5 makes a refusal visible: "101" and "abc" hand back "5" and leave the
        // setting alone.
        settings::adminimovetimer = 5;
        EXPECT_EQ(secondscheck(c.text), c.kept) << c.text;
        EXPECT_EQ(settings::adminimovetimer, c.seconds) << c.text;
    }
}

TEST_F(SerialDisplay, ConfirmingStoresTheFileAndRestartsItsList)
{
    chartstate.comparemode = true;
    chartstate.compareposition = 3;
    serialdisplayconfirm(serialconfirm::automatic, "/p/c.txt");
    EXPECT_EQ(settings::comp_file, "/p/c.txt");
    EXPECT_EQ(chartstate.compareposition, 0);
    EXPECT_TRUE(chartstate.grouplists.groupfilechosen);
    EXPECT_TRUE(host.timeron);
    // Must follow the automatic confirmation, which left the timer on; otherwise the false result
    // would prove nothing.
    serialdisplayconfirm(serialconfirm::manual, "/p/c.txt");
    EXPECT_FALSE(host.timeron);

    // With compare mode off, the confirmed path goes to serial_file instead of comp_file.
    chartstate.comparemode = false;
    chartstate.grouplists.lastdisplayedfile = "/p/S.txt";
    serialdisplayconfirm(serialconfirm::choose, "/p/s.txt");
    EXPECT_FALSE(chartstate.grouplists.revisedfileshown);  // letter case counts
    serialdisplayconfirm(serialconfirm::choose, "/p/S.txt");
    EXPECT_TRUE(chartstate.grouplists.revisedfileshown);
    EXPECT_EQ(settings::serial_file, "/p/S.txt");
    EXPECT_EQ(serialdisplaycaption(false), "株ぽるてむ（連続表示ファイル設定）");
}

}  // namespace
}  // namespace qarn::chart::testing

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "chart/serial_form.h"
#include "platform/notifier.h"
#include "support/test_application.h"

namespace qarn::chart::testing {
namespace {

TEST_F(SerialDisplay, WindowShowsItsFaceByModeAndConfirmsByHand)
{
    qarn::testing::testApplication();
    serial_Form form;
    chartstate.comparemode = true;
    settings::comp_file = "/p/compare.txt";
    settings::adminimovetimer = 0;
    chartstate.grouplists.stocklistedit = 1;
    form.show();
    EXPECT_EQ(form.windowTitle().toStdString(), "株ぽるてむ（比較表示ファイル設定）");
    EXPECT_EQ(form.Text1()->text().toStdString(), "/p/compare.txt");
    EXPECT_TRUE(form.Command6()->isVisible());
    EXPECT_FALSE(form.Command1()->isVisible());
    // A setting of 0 seconds still gives the timer an interval of 10 milliseconds.
    EXPECT_EQ(form.Timer1()->interval(), 10);
    // A refused timer value is said with the range; one made positive is not.
    platform::ScriptedNotifier notes;
    platform::NotifierScope scope(notes);
    for (const char* typed : {"abc", "101", "-7"}) {
        form.Text2()->setText(typed);
        // Qt's setText does not emit editingFinished, so without this line the typed value would
        // not be checked.
        Q_EMIT form.Text2()->editingFinished();  // as leaving the box does
    }
    EXPECT_EQ(form.Text2()->text().toStdString(), "7");
    // "abc" and "101" give one note each; "-7" silently becomes 7.
    ASSERT_EQ(notes.shown().size(), 2U);
    EXPECT_EQ(notes.shown()[0].text, "タイマ値は０から１００までの数字で指定してください。");
    form.hide();

    chartstate.grouplists.stocklistedit = 0;
    chartstate.compareposition = 2;
    // Queued before showmodal because that call returns only after the window is confirmed; the
    // zero timer fires once its event loop runs.
    QTimer::singleShot(0, &form, [&] {
        form.Text1()->setText("/p/other.txt");
        form.Command1()->click();
    });
    EXPECT_TRUE(form.showmodal());
    EXPECT_EQ(settings::comp_file, "/p/other.txt");
    EXPECT_EQ(chartstate.compareposition, 0);
    EXPECT_FALSE(form.autodisplayrunning());
}

}  // namespace
}  // namespace qarn::chart::testing
