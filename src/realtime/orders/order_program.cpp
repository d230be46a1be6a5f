/*
 * Builds the bit patterns of the order record, finds the configured library and passes messages to
 * it, either to one program or to programs 1 to 10 in turn. Senders share the global autoorder,
 * and the loops here overwrite only its message id and program number. The probe records which
 * program accepted, and the later notice goes to that number, so the probe has to run first.
 */
#include "realtime/orders/order_program.h"

#include <bit>
#include <cstring>

#include "platform/order_library.h"
#include "settings/settings.h"

namespace qarn::realtime {

orderrecord autoorder{};
std::int16_t orderprogramready = 0;
std::int16_t orderprogramnumber = 11;

namespace {

platform::OrderLibrary& orderlibrary()
{
    static platform::OrderLibrary library;
    return library;
}

constexpr std::int16_t firstprogram = 1;
constexpr std::int16_t lastprogram = 10;

/// Sends the message to programs 1 to 10 in turn; the first that accepts, or 11.
std::int16_t firstaccepting(std::int32_t messageid)
{
    for (std::int16_t program = firstprogram; program <= lastprogram; ++program) {
        // Both fields are set again on each pass and stay in autoorder afterwards, so the next
        // sender finds the last message id and program tried.
        autoorder.messageid = messageid;
        autoorder.orderprogramnumber = program;
        if (autodealcall(autoorder) == 0) {
            return program;
        }
    }
    // 10 + 1 = 11 means that none accepted; orderprogramprobe tells the two outcomes apart by
    // comparing with lastprogram.
    return lastprogram + 1;
}

}  // namespace

std::array<std::int32_t, 18> orderrecord::fields() const
{
    return {messageid,  analysissystemnumber, stockcode,     ordertype,   tradekind,    marketcode,
            marginterm, positiondates,        units,         limitpriceid, execcondition, orderclass,
            accountcode, ticktimelow,         ticktimehigh,  tickprice,   orderprogramnumber, spare};
}

double orderrecord::ticktime() const
{
    // The low half goes through an unsigned type first: a negative ticktimelow such as -1 would
    // otherwise widen to 64 one bits and wipe out the high half in the OR.
    const auto bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ticktimehigh)) << 32) |
                      static_cast<std::uint32_t>(ticktimelow);
    return std::bit_cast<double>(bits);
}

void orderrecord::setticktime(double daycount)
{
    const auto bits = std::bit_cast<std::uint64_t>(daycount);
    ticktimelow = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    ticktimehigh = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
}

float orderrecord::tickpriceasfloat() const { return std::bit_cast<float>(tickprice); }
void orderrecord::settickprice(float price) { tickprice = std::bit_cast<std::int32_t>(price); }

std::string orderlibrarypath()
{
    const std::string& name = settings::orderlibrary_file;
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        return name;
    }
    std::string folder = settings::DadiVudeAppPath;
    if (folder.empty()) {
        return {};
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder + name;
}

bool orderprogramavailable()
{
    const std::string path = orderlibrarypath();
    return !path.empty() && orderlibrary().load(path);
}

std::int32_t autodealcall(const orderrecord& record)
{
    if (!orderprogramavailable()) {
        // The same value as the library's result for a missing program handle, so callers handle
        // both alike.
        return 1;
    }
    return orderlibrary().send(record.fields());
}

void orderprogramprobe()
{
    if (!orderprogramavailable()) {
        // Leaves orderprogramready and orderprogramnumber as the previous probe set them.
        return;
    }
    orderprogramnumber = firstaccepting(ordermessage::probe);
    orderprogramready = orderprogramnumber <= lastprogram ? -1 : 0;
}

void orderprogramnotice()
{
    autoorder.messageid = ordermessage::futuresrelinks;
    autoorder.orderprogramnumber = orderprogramnumber;
    for (int call = 0; call < 3; ++call) {
        // Only result 2 is tried again; acceptance and the other failures end the notice at once.
        if (autodealcall(autoorder) != 2) {
            return;
        }
    }
}

void orderprogramstartnotice()
{
    if (orderprogramavailable()) {
        // The accepting program is not kept: orderprogramnumber changes only in the probe and the
        // reset.
        firstaccepting(ordermessage::feedstart);
    }
}

void orderprogramreset()
{
    autoorder = {};
    orderprogramready = 0;
    orderprogramnumber = 11;
}

}  // namespace qarn::realtime
