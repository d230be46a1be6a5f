/*
 * Checks how key names are put into menu captions and how a pressed key finds its command. Both
 * work on the global key table, whose row number stands for a key and whose rows are searched from
 * the lowest up. Tests fill rows with assign, and the globals are reset around each test so that
 * an empty table is the starting point.
 */
#include "store/key_captions.h"
#include "app_fixture.h"

namespace qarn::testing {
namespace {

class KeyCaptionsTest : public ::testing::Test {
protected:
    KeyCaptionsTest() { resetstartupglobals(); }
    ~KeyCaptionsTest() override { resetstartupglobals(); }

    void assign(int row, std::int16_t command, std::int16_t keycode = 0, std::int16_t shift = 0)
    {
        if (store::keytable.size() < 200) {
            store::keytable.reset(200);
        }
        store::keytable[row].commandcode = command;
        store::keytable[row].keycode = keycode;
        store::keytable[row].shiftstate = shift;
        // The count follows the highest row assigned, so rows can be filled in any order without
        // hiding an earlier one.
        store::keycount = std::max(store::keycount, row);
    }
};

TEST_F(KeyCaptionsTest, KeyNamesFollowTheDialogsList)
{
    EXPECT_EQ(store::keyname(1), "F1");
    EXPECT_EQ(store::keyname(13), "Shift+F1");
    // The rows run in blocks: Ctrl+A at 37 plus 26 letters gives Shift+Ctrl+F1 at 63, and twelve
    // function keys later Shift+Ctrl+A at 75.
    EXPECT_EQ(store::keyname(37), "Ctrl+A");
    EXPECT_EQ(store::keyname(63), "Shift+Ctrl+F1");
    EXPECT_EQ(store::keyname(75), "Shift+Ctrl+A");
    EXPECT_EQ(store::keyname(101), "↑");
    EXPECT_EQ(store::keyname(116), "Shift+Ctrl+→");
    EXPECT_EQ(store::keyname(122), "BackSpace");
}

TEST_F(KeyCaptionsTest, AnEmptyKeyTableLeavesCaptionsAlone)
{
    EXPECT_EQ(store::keycaptionmake("証券コード(&C)\tF9", 1000), "証券コード(&C)\tF9");
}

TEST_F(KeyCaptionsTest, TheFirstKeyInTheListWinsAndRepeatingChangesNothing)
{
    // Row 13 is filled before row 2 to show that the row number decides, not the order of
    // assignment.
    assign(13, 1000);  // Shift+F1
    assign(2, 1000);   // F2
    const std::string once = store::keycaptionmake("証券コード(&C)", 1000);
    EXPECT_EQ(once, "証券コード(&C)\tF2");
    EXPECT_EQ(store::keycaptionmake(once, 1000), once);
}

TEST_F(KeyCaptionsTest, AKeyNoLongerAssignedIsRemoved)
{
    // Another command's row makes the table non-empty. That is what separates this case, where the
    // old key text is stripped, from the empty table, which leaves it alone.
    assign(1, 1100);
    EXPECT_EQ(store::keycaptionmake("証券コード(&C)\tF5", 1000), "証券コード(&C)");
}

TEST_F(KeyCaptionsTest, KeyLookupTakesTheFirstRowWithTheKeyAndShift)
{
    assign(1, 1300, 112, 1);
    assign(2, 1400, 112, 1);
    assign(3, 1500, 112, 0);
    EXPECT_EQ(store::keycommandlookup(112, 1), 1300);
    EXPECT_EQ(store::keycommandlookup(112, 0), 1500);
    EXPECT_EQ(store::keycommandlookup(113, 0), 0);
}

}  // namespace
}  // namespace qarn::testing
