/*
 * Converts the relay messages between structs and byte strings of fixed length, with each field at
 * a fixed offset. Encoder and decoder of a message mirror each other, so an offset changed in one
 * must change in the other and on every computer taking part. The decoders check only the length;
 * lanmessagekind reads the kind and checks that it fits the length, which tells a receiver which
 * decoder applies.
 */
#include "realtime/feed/lan_messages.h"

#include <span>

#include "platform/record_file.h"

namespace qarn::realtime {

namespace {

constexpr std::size_t rowlength = 40;
constexpr std::size_t firstrow = 8;
constexpr std::size_t namewidth = 16;

// The span points into the string's own buffer, so the string must outlive it and must not be
// resized while it is in use.
std::span<std::uint8_t> writable(std::string& bytes)
{
    return {reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> readable(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string encodelanquote(const lanquotemessage& message)
{
    // Zero filling gives the unwritten bytes a fixed value: 6 and 7, and the last two, since the
    // thirteenth value starts at 8 + 4 * 12 = 56 and ends at byte 59.
    std::string bytes(lanquotelength, '\0');
    platform::FieldWriter out(writable(bytes));
    out.int16(0, message.kind);
    out.int16(2, message.dataslot);
    out.int16(4, message.minuteslot);
    for (std::size_t v = 0; v < message.values.size(); ++v) {
        out.single(8 + 4 * v, message.values[v]);
    }
    return bytes;
}

std::optional<lanquotemessage> decodelanquote(const std::string& bytes)
{
    if (bytes.size() != lanquotelength) {
        return std::nullopt;
    }
    const platform::FieldReader in(readable(bytes));
    lanquotemessage message;
    message.kind = in.int16(0);
    message.dataslot = in.int16(2);
    message.minuteslot = in.int16(4);
    for (std::size_t v = 0; v < message.values.size(); ++v) {
        message.values[v] = in.single(8 + 4 * v);
    }
    return message;
}

std::string encodelanminute(const lanminutemessage& message)
{
    std::string bytes(lanminutelength, '\0');
    platform::FieldWriter out(writable(bytes));
    out.int16(0, message.kind);
    out.int16(2, message.computernumber);
    out.int16(4, message.block);
    out.int16(6, message.rowcount);
    for (std::size_t r = 1; r < message.rows.size(); ++r) {
        const lanminuterow& row = message.rows[r];
        // Row 0 keeps its 40 bytes in the layout although it is skipped, so row 1 starts at 48 and
        // row 5 at 208, ending exactly at 248. A row is 4 bytes of code, 16 of name and five
        // floats of 4.
        const std::size_t at = firstrow + rowlength * r;
        out.int32(at, row.code);
        out.text(at + 4, namewidth, row.name);
        out.single(at + 20, row.open);
        out.single(at + 24, row.high);
        out.single(at + 28, row.low);
        out.single(at + 32, row.close);
        out.single(at + 36, row.volume);
    }
    return bytes;
}

std::optional<lanminutemessage> decodelanminute(const std::string& bytes)
{
    if (bytes.size() != lanminutelength) {
        return std::nullopt;
    }
    const platform::FieldReader in(readable(bytes));
    lanminutemessage message;
    message.kind = in.int16(0);
    message.computernumber = in.int16(2);
    message.block = in.int16(4);
    // The count is taken as sent, without comparing it with the five rows; all five are read
    // whatever it says.
    message.rowcount = in.int16(6);
    for (std::size_t r = 1; r < message.rows.size(); ++r) {
        lanminuterow& row = message.rows[r];
        const std::size_t at = firstrow + rowlength * r;
        row.code = in.int32(at);
        row.name = in.text(at + 4, namewidth);
        row.open = in.single(at + 20);
        row.high = in.single(at + 24);
        row.low = in.single(at + 28);
        row.close = in.single(at + 32);
        row.volume = in.single(at + 36);
    }
    return message;
}

std::optional<std::int16_t> lanmessagekind(const std::string& bytes)
{
    // The kind takes two bytes, so shorter input is turned away before it is read.
    if (bytes.size() < 2) {
        return std::nullopt;
    }
    const std::int16_t kind = platform::FieldReader(readable(bytes)).int16(0);
    const bool paired = ((kind == lanhellokind || kind == lanquotekind) && bytes.size() == lanquotelength) ||
                        (kind == lanminutekind && bytes.size() == lanminutelength);
    return paired ? std::optional<std::int16_t>(kind) : std::nullopt;
}

}  // namespace qarn::realtime
