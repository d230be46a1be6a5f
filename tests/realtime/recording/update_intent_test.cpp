// The intent of an update as the next start finds it: whole, it is made again and
// emptied; cut short anywhere (a power cut while it was written), nothing of it is made.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/record_file.h"
#include "realtime/recording/update_intent.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "support/temp_folder.h"

namespace qarn::testing {
namespace {

class UpdateIntent : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::systemfolder = temp.path().string() + "/";
        writeBytes(temp / "records.dat", std::string(8, 'a'));
        writeBytes(temp / "ticks.csv", "head\r\n");
    }
    void TearDown() override
    {
        realtime::updateintentclose();
        settings::resetsettings();
    }

    /// The intent of an update of a record part and a line as it stands before the update
    /// makes its steps (none are made here).
    std::string leftintent()
    {
        realtime::updateintent update;
        const std::uint8_t part[] = {'x', 'y'};
        update.append((temp / "ticks.csv").string(), 6, "opening\r\n", "line\r\n");
        update.recordwrite((temp / "records.dat").string(), 4, 2, 1, part);
        update.begin();
        const std::string intent = readBytes(realtime::updateintentpath());
        update.end();
        return intent;
    }

    TempFolder temp;
};

TEST_F(UpdateIntent, AWholeIntentIsMadeOnceAndOneCutShortIsDropped)
{
    const std::string intent = leftintent();
    ASSERT_GT(intent.size(), 40u);
    for (const std::size_t kept : {intent.size(), intent.size() - 1, intent.size() / 2, std::size_t{3}}) {
        SCOPED_TRACE(kept);
        const bool whole = kept == intent.size();
        writeBytes(temp / "records.dat", std::string(8, 'a'));
        writeBytes(temp / "ticks.csv", "head\r\n");
        writeBytes(realtime::updateintentpath(), intent.substr(0, kept));
        realtime::updateintentreplay();
        realtime::updateintentreplay();  // a second start finds nothing left to make
        EXPECT_EQ(readBytes(temp / "records.dat"), whole ? "aaaaaxya" : "aaaaaaaa");
        EXPECT_EQ(readBytes(temp / "ticks.csv"), whole ? "head\r\nline\r\n" : "head\r\n");
        EXPECT_EQ(readBytes(realtime::updateintentpath()), "");
    }
}

// While a run holds its looks at the day files, an update writes its intent into the file
// it holds open, and into the one the path names once the looks are renewed, as a run that
// lets events through renews them after each time.
TEST_F(UpdateIntent, AnIntentFileRemovedWhileLooksAreHeldIsMadeAgainOnceTheyAreRenewed)
{
    const store::DayFileLooksHeld looks;
    EXPECT_GT(leftintent().size(), 40u);
    std::filesystem::remove(realtime::updateintentpath());
    store::dayfilelooksrenew();
    EXPECT_GT(leftintent().size(), 40u) << "the intent written where its path names it";
}

TEST_F(UpdateIntent, AVoidedIntentIsNotMadeAndOneWrittenOverALongerOneIsMadeAlone)
{
    realtime::updateintent longer;
    longer.append((temp / "ticks.csv").string(), 6, "opening\r\n", std::string(200, 'l') + "\r\n");
    longer.begin();
    longer.end();
    const std::string voided = readBytes(realtime::updateintentpath());
    realtime::updateintentreplay();
    EXPECT_EQ(readBytes(temp / "ticks.csv"), "head\r\n") << "a voided intent was made";

    // A shorter intent over the voided one, and a kill before its steps.
    writeBytes(realtime::updateintentpath(), voided);
    realtime::updateintentclose();
    realtime::updateintent shorter;
    const std::uint8_t part[] = {'x', 'y'};
    shorter.recordwrite((temp / "records.dat").string(), 4, 2, 1, part);
    shorter.begin();
    const std::string left = readBytes(realtime::updateintentpath());
    ASSERT_EQ(left.size(), voided.size()) << "the intent file keeps its length";
    realtime::updateintentreplay();
    EXPECT_EQ(readBytes(temp / "records.dat"), "aaaaaxya");
    EXPECT_EQ(readBytes(temp / "ticks.csv"), "head\r\n");
    EXPECT_EQ(readBytes(realtime::updateintentpath()), "");
}

TEST_F(UpdateIntent, AStepMadeBeforeTheKillIsNotMadeTwice)
{
    const std::string intent = leftintent();
    writeBytes(temp / "ticks.csv", "head\r\nline\r\n");  // the line went in before the kill
    writeBytes(realtime::updateintentpath(), intent);
    realtime::updateintentreplay();
    EXPECT_EQ(readBytes(temp / "ticks.csv"), "head\r\nline\r\n");
    EXPECT_EQ(readBytes(temp / "records.dat"), "aaaaaxya");
}

TEST_F(UpdateIntent, AStepWhoseFileIsGoneIsLeftOutAndTheRestIsMade)
{
    const std::string intent = leftintent();
    std::filesystem::remove(temp / "records.dat");  // a ramdisk emptied since
    writeBytes(realtime::updateintentpath(), intent);
    realtime::updateintentreplay();
    EXPECT_FALSE(std::filesystem::exists(temp / "records.dat"));
    EXPECT_EQ(readBytes(temp / "ticks.csv"), "head\r\nline\r\n");
    EXPECT_EQ(readBytes(realtime::updateintentpath()), "");
}

}  // namespace
}  // namespace qarn::testing
