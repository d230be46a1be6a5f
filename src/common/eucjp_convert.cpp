#include "common/eucjp_convert.h"

namespace qarn::common {

namespace {

constexpr unsigned char singleShift2 = 0x8E;  // EUC-JP's prefix of half-width katakana

bool isJisByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

// The Shift_JIS pair of a JIS X 0208 character given by its row and cell (0x21-0x7E each).
void appendShiftJis(std::string& out, unsigned row, unsigned cell)
{
    unsigned lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
    unsigned trail = 0;
    if (row % 2 == 0) {
        trail = cell + 0x7E;
    } else {
        trail = cell + 0x1F;
        if (trail > 0x7E) {
            ++trail;  // Shift_JIS trail bytes skip 0x7F
        }
    }
    out += static_cast<char>(lead);
    out += static_cast<char>(trail);
}

}  // namespace

std::string eucjptosjis(std::string_view eucjp)
{
    std::string out;
    out.reserve(eucjp.size());
    std::size_t i = 0;
    while (i < eucjp.size()) {
        auto c = static_cast<unsigned char>(eucjp[i]);
        if (i + 1 == eucjp.size()) {
            out += static_cast<char>(c);
            break;
        }
        auto d = static_cast<unsigned char>(eucjp[i + 1]);
        if (c == singleShift2) {
            out += static_cast<char>(d);
            i += 2;
        } else if (!isJisByte(c) || !isJisByte(d)) {
            out += static_cast<char>(c);
            i += 1;
        } else {
            appendShiftJis(out, c - 0x80u, d - 0x80u);
            i += 2;
        }
    }
    return out;
}

}  // namespace qarn::common
