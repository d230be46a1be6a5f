#pragma once
// The hand-off to the automatic-order program: the one order record every sender fills,
// the call of the program's library, and the probe and notices of the quote feed.

#include <array>
#include <cstdint>
#include <string>

namespace qarn::realtime {

/// The eighteen signed 32-bit fields handed to AutoDealSend, in this order.
struct orderrecord {
    std::int32_t messageid = 0;            // 0: an ordermessage id
    std::int32_t analysissystemnumber = 0; // 1: analysis number × 1000 + system number
    std::int32_t stockcode = 0;            // 2
    std::int32_t ordertype = 0;            // 3: 0 new, 1 exit, 2 cancel
    std::int32_t tradekind = 0;            // 4: 0 現物買い … 7 先物売り
    std::int32_t marketcode = 0;           // 5
    std::int32_t marginterm = 0;           // 6
    std::int32_t positiondates = 0;        // 7
    std::int32_t units = 0;                // 8
    std::int32_t limitpriceid = 0;         // 9
    std::int32_t execcondition = 0;        // 10
    std::int32_t orderclass = 0;           // 11
    std::int32_t accountcode = 0;          // 12
    std::int32_t ticktimelow = 0;          // 13: low 32 bits of the 64-bit date ticktime
    std::int32_t ticktimehigh = 0;         // 14: its high 32 bits
    std::int32_t tickprice = 0;            // 15: the bits of a 32-bit float
    std::int32_t orderprogramnumber = 0;   // 16
    std::int32_t spare = 0;                // 17

    std::array<std::int32_t, 18> fields() const;
    /// Fields 13 and 14 as one 64-bit floating-point day count.
    double ticktime() const;
    void setticktime(double daycount);
    float tickpriceasfloat() const;
    void settickprice(float price);
};

/// The message ids of field 0, one table for every sender.
namespace ordermessage {
inline constexpr std::int32_t probe = 0;           // also "no order"
inline constexpr std::int32_t manualexecution = 1; // order for manual execution
inline constexpr std::int32_t real = 2;
inline constexpr std::int32_t simulated = 3;
inline constexpr std::int32_t recorded = 4;        // built during a run over recorded data
inline constexpr std::int32_t simulatedkind2 = 5;  // simulated order of a position of kind 2
inline constexpr std::int32_t notice = 10;
inline constexpr std::int32_t middleitemdata = 11;
inline constexpr std::int32_t futuresrelinks = 12;
inline constexpr std::int32_t feedstart = 13;
}  // namespace ordermessage

/// The record through which every message goes; each sender sets the fields it owns and
/// the others keep what the last sender left.
extern orderrecord autoorder;
/// -1 when the last probe found a program that accepted, 0 when it found none.
extern std::int16_t orderprogramready;
/// The program (1 to 10) that accepted the last probe; 11 when none did.
extern std::int16_t orderprogramnumber;

/// The library file the settings name: orderlibrary_file itself when it holds a "/", else
/// that name in the folder DadiVudeAppPath; empty when the folder is not set.
std::string orderlibrarypath();
/// True when the library loads and holds AutoDealSend: the automatic-order program is set up.
bool orderprogramavailable();
/// Hands the record to AutoDealSend and returns its result: 0 accepted, 1 no handle to the
/// program, 2 not written, 3 close failed. 1 when the library is not available.
std::int32_t autodealcall(const orderrecord& record);

/// Asks programs 1 to 10 in turn (message 0) until one accepts; nothing when the program
/// is not set up.
void orderprogramprobe();
/// Tells the program that accepted the last probe that the futures were relinked many
/// times (message 12); repeated while the result is 2, three calls at most.
void orderprogramnotice();
/// Tells programs 1 to 10 in turn that the feed starts (message 13), until one accepts;
/// skipped when the program is not set up.
void orderprogramstartnotice();

/// Start values (tests).
void orderprogramreset();

}  // namespace qarn::realtime
