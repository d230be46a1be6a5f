/*
 * Checks the order-sending functions against a recording library that keeps the values of the
 * calls and answers with results scripted per program number. A test scripts answers, runs a
 * probe, notice or send, then compares the calls in order; 0 means accepted. The functions share
 * globals such as orderprogramready and orderprogramnumber, so the fixture calls orderprogramreset
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "realtime/orders/order_program.h"
#include "settings/settings.h"
#include "support/recording_order_library.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using RecordingOrderLibrary = testing::RecordingOrderLibrary;
using Call = RecordingOrderLibrary::Call;

class OrderProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        orderprogramreset();
        settings::DadiVudeAppPath = RecordingOrderLibrary::folder();
        settings::orderlibrary_file = RecordingOrderLibrary::filename;
    }
    void TearDown() override
    {
        settings::resetsettings();
        orderprogramreset();
    }

    /// Fields 0 and 16 of the calls: message id and program number.
    std::vector<std::pair<std::int32_t, std::int32_t>> addressed() const
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> result;
        for (const Call& call : library.calls()) {
            result.emplace_back(call[0], call[16]);
        }
        return result;
    }

    RecordingOrderLibrary library;
};

TEST_F(OrderProgramTest, TheRecordGoesOverInFieldOrder)
{
    orderrecord record;
    // Consecutive values from 100 to 117 make a swapped or dropped field show up as a wrong number
    // at its position.
    std::int32_t value = 100;
    for (std::int32_t* field : {&record.messageid, &record.analysissystemnumber, &record.stockcode,
                                &record.ordertype, &record.tradekind, &record.marketcode, &record.marginterm,
                                &record.positiondates, &record.units, &record.limitpriceid, &record.execcondition,
                                &record.orderclass, &record.accountcode, &record.ticktimelow, &record.ticktimehigh,
                                &record.tickprice, &record.orderprogramnumber, &record.spare}) {
        *field = value++;
    }
    // Replaces the 109 at index 9, so that a negative value is checked on its way through too.
    record.limitpriceid = -2003;
    library.script(116, {0});
    EXPECT_EQ(autodealcall(record), 0);
    const Call expected{100, 101, 102, 103, 104, 105, 106, 107, 108, -2003, 110, 111, 112, 113, 114, 115, 116, 117};
    EXPECT_EQ(library.calls(), std::vector<Call>{expected});

    record.setticktime(45678.5);
    record.settickprice(512.5F);
    EXPECT_EQ(record.ticktime(), 45678.5);
    EXPECT_EQ(record.tickpriceasfloat(), 512.5F);
    // The price travels as the bits of a 32-bit float: 512.5 is 2^9 times 1.0009765625, giving
    // exponent 127 + 9 = 136 and a fraction with bit 13 set, hence 0x44002000.
    EXPECT_EQ(record.tickprice, 0x44002000);
}

TEST_F(OrderProgramTest, TheProbeStopsAtTheFirstProgramThatAccepts)
{
    autoorder.stockcode = 7203;  // left by the last order
    library.script(1, {3});
    library.script(2, {0});
    orderprogramprobe();
    EXPECT_EQ(addressed(), (decltype(addressed()){{0, 1}, {0, 2}}));
    EXPECT_EQ(library.calls()[1][2], 7203) << "the other fields keep what the last sender left";
    EXPECT_EQ(orderprogramready, -1);
    EXPECT_EQ(orderprogramnumber, 2);

    // Reset drops the scripts along with the recorded calls, so program 2 no longer accepts. After
    // ten refusals the number stands one past the last program tried, at 11, and the ready flag is
    // 0 instead of -1.
    library.reset();
    orderprogramprobe();
    EXPECT_EQ(library.calls().size(), 10U);
    EXPECT_EQ(orderprogramready, 0);
    EXPECT_EQ(orderprogramnumber, 11);
}

TEST_F(OrderProgramTest, TheNoticeIsRepeatedOnlyWhileNotWritten)
{
    orderprogramnumber = 4;
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> results;
        std::size_t calls;
    } cases[] = {
        {"written at the third call", {2, 2, 0}, 3},
        {"no handle at the first", {1}, 1},
        {"never written", {2}, 3},
        {"close failed", {3}, 1},
    };
    for (const Case& c : cases) {
        library.reset();
        library.script(4, c.results);
        orderprogramnotice();
        // The parentheses pick the vector's count constructor: c.calls copies of the pair {12, 4},
        // message 12 to program 4. Result 2 is retried up to three calls in all, while 0, 1 and 3
        // end the notice.
        EXPECT_EQ(addressed(), decltype(addressed())(c.calls, {12, 4})) << c.name;
    }
}

TEST_F(OrderProgramTest, TheFeedStartIsToldToTheFirstProgramThatAccepts)
{
    // Programs 1 and 2 have no script and do not accept, so message 13 moves on to 3 and stops
    // there.
    library.script(3, {0});
    orderprogramstartnotice();
    EXPECT_EQ(addressed(), (decltype(addressed()){{13, 1}, {13, 2}, {13, 3}}));
}

TEST_F(OrderProgramTest, WithoutTheLibraryNothingIsCalledAndTheCallReportsNoHandle)
{
    struct Case {
        const char* name;
        std::string folder;
        std::string file;
    } cases[] = {
        {"folder not set", "", "libdadivude.so"},
        {"no such library", RecordingOrderLibrary::folder(), "libdadivude.so"},
        {"library file not set", RecordingOrderLibrary::folder(), ""},
    };
    for (const Case& c : cases) {
        settings::DadiVudeAppPath = c.folder;
        settings::orderlibrary_file = c.file;
        // These are values that a probe finding no program would overwrite with 0 and 11, so a
        // probe that ran would show.
        orderprogramready = -1;
        orderprogramnumber = 3;
        EXPECT_FALSE(orderprogramavailable()) << c.name;
        orderprogramprobe();
        orderprogramstartnotice();
        EXPECT_EQ(autodealcall(autoorder), 1) << c.name;
        EXPECT_TRUE(library.calls().empty()) << c.name;
        EXPECT_EQ(orderprogramready, -1) << "the flag keeps its value: " << c.name;
        EXPECT_EQ(orderprogramnumber, 3) << c.name;
    }
}

TEST_F(OrderProgramTest, ALibraryWithoutTheProcedureOrOpenToOthersIsNotLoaded)
{
    Dl_info info{};
    // dladdr gives the path of the loaded object that contains printf, so the file named next
    // really exists.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&std::printf), &info), 0);
    settings::orderlibrary_file = info.dli_fname;  // the C library: no AutoDealSend
    EXPECT_FALSE(orderprogramavailable());

    qarn::testing::TempFolder folder;
    // The copy has the procedure, so what sets it apart is mode 0666, which lets group and others
    // write.
    const auto copy = folder / "libopen.so";
    std::filesystem::copy_file(RecordingOrderLibrary::path(), copy);
    ::chmod(copy.c_str(), 0666);
    settings::orderlibrary_file = copy.string();
    EXPECT_FALSE(orderprogramavailable()) << "a library others may change is never loaded";
}

}  // namespace
}  // namespace qarn::realtime
