#pragma once
// Byte-level conversion of a fetched EUC-JP page to code page 932 (Shift_JIS), done before
// the page is parsed. Unlike platform::utf8FromEucJp it never fails: bytes that are not
// EUC-JP katakana or JIS X 0208 pairs pass through unchanged.

#include <string>
#include <string_view>

namespace qarn::common {

/// The EUC-JP bytes as Shift_JIS bytes; never longer than the input. 0x8E k gives the
/// half-width katakana byte k; a pair of bytes in 0xA1-0xFE is a JIS X 0208 character
/// mapped to its Shift_JIS pair; every other byte, and a lone last byte, is copied.
std::string eucjptosjis(std::string_view eucjp);

/// The same conversion (its twin once counted in 16 bits and stopped at 32,767 bytes).
inline std::string eucjptosjis16(std::string_view eucjp) { return eucjptosjis(eucjp); }

}  // namespace qarn::common
