/*
 * Checks the path from a Qt key press through the key table to a chart command. The fixture turns
 * the Qt event into the key code and shift bits used by the table, then looks up the row and runs
 * its command. The table and its count are shared state, filled by the tests either directly or by
 * loading a key file, and this has to happen before a key is pressed.
 */
#include <gtest/gtest.h>

#include <QInputDevice>
#include <QKeyEvent>

#include "chart/key_commands.h"

#include "common/qt_window_helpers.h"
#include "commands_fixture.h"
#include "store/user_files.h"
#include "support/record_bytes.h"

namespace qarn::chart::testing {
namespace {

class KeyCommands : public CommandsTest {
protected:
    void rows(const std::vector<store::keyassignrecord>& table)
    {
        // The table counts from 1, so table[0] goes to entry 1, and the count has to match because
        // 200 entries are reserved here.
        store::keytable.reset(200);
        for (std::size_t i = 0; i < table.size(); ++i) {
            store::keytable[static_cast<int>(i) + 1] = table[i];
        }
        store::keycount = static_cast<int>(table.size());
    }

    /// A Qt key press as the chart window hands it on: true when it was consumed.
    bool press(int qtkey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const common::TableKey pressed =
            common::tablekey(QKeyEvent(QEvent::KeyPress, qtkey, modifiers, 0, 0, 0, {}, false, 1, &keyboard));
        int key = pressed.keycode;
        int shift = pressed.shift;
        const bool handled = keycommandlookup(key, shift);
        // The lookup clears both values when it consumes the key, so the return value and the
        // cleared pair must agree.
        EXPECT_EQ(handled, key == 0 && shift == 0);
        return handled;
    }

    // The events' own keyboard: without one, Qt makes a process-wide device that is never freed.
    const QInputDevice keyboard{QStringLiteral("keyboard"), 1, QInputDevice::DeviceType::Keyboard};
};

TEST_F(KeyCommands, FirstMatchingRowRunsAndConsumesTheKey)
{
    int runs = 0;
    setkeycommandaction(20000, [&] { runs += 1; });
    setkeycommandaction(20100, [&] { runs += 100; });
    // The values are shift bits, key code, a further field and command. Two rows match the plain
    // left arrow (37); the first one wins, so `runs` becomes 1 and not 101.
    rows({{0, 37, 0, 20000}, {0, 37, 0, 20100}, {2, 39, 0, 0}, {1, 39, 0, 30001}});
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(press(Qt::Key_Left, Qt::AltModifier));  // the Alt bit matches no row
    EXPECT_FALSE(press(Qt::Key_Right, Qt::ControlModifier));  // command 0 leaves the key alone
    EXPECT_FALSE(press(Qt::Key_Right));  // no row
    EXPECT_TRUE(press(Qt::Key_Right, Qt::ShiftModifier));  // unknown code: consumed, nothing runs
    EXPECT_EQ(runs, 1);
}

TEST_F(KeyCommands, TableLoadedFromQarnKeyDrivesTheCommands)
{
    // Shift+F1 flips the daily chart, twice back as it was.
    std::string bytes = qarn::testing::RecordBytes().i16(1).zeros(14).str();
    for (const store::keyassignrecord& row : {store::keyassignrecord{1, 112, 7, 21200}}) {
        const store::Bytes record = store::encodeKeyAssignRecord(row);
        bytes.append(record.begin(), record.end());
    }
    qarn::testing::writeBytes(folder / "qarn.key", bytes);
    store::keytableload(settings::settingsfolder);
    ASSERT_GE(store::keycount, 1);
    EXPECT_TRUE(press(Qt::Key_F1, Qt::ShiftModifier));
    EXPECT_TRUE(chartstate.dailychartflipped);
    EXPECT_TRUE(press(Qt::Key_F1, Qt::ShiftModifier));
    EXPECT_FALSE(chartstate.dailychartflipped);
    EXPECT_EQ(host.dailydraws, 2);
    // The second flip releases button 23 again, and both flips draw the daily chart.
    EXPECT_EQ(host.buttons.back(), std::make_pair(23, false));
}

TEST_F(KeyCommands, ShiftArrowsPageEveryCopyAPageOrWhileHeldABar)
{
    rows({{1, 37, 0, 21000}, {1, 39, 0, 21100}});
    EXPECT_TRUE(press(Qt::Key_Left, Qt::ShiftModifier));
    chartstate.otherchartsheld = true;
    EXPECT_TRUE(press(Qt::Key_Right, Qt::ShiftModifier));
    // Each pair is the arrow's key code and whether the other charts were held: 37 for left while
    // free, 39 for right while held.
    EXPECT_EQ(host.otherpages, (std::vector<std::pair<int, bool>>{{37, false}, {39, true}}));
}

TEST_F(KeyCommands, CommandNamesCoverTheTable)
{
    EXPECT_EQ(keycommandnames().size(), 150u);
    EXPECT_EQ(keycommandtitle(0), "（なし）");
    EXPECT_EQ(keycommandtitle(5509), "Ｐ＆Ｆ値幅率（９％）");
    EXPECT_EQ(keycommandtitle(22300), "さや株価データ");
    // A code with no command gives an empty title, unlike 0, which has a title of its own.
    EXPECT_EQ(keycommandtitle(2040), "");
}

}  // namespace
}  // namespace qarn::chart::testing
