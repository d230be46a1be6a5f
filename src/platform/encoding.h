#pragma once
// Text encodings: files hold code page 932 (Shift_JIS) or EUC-JP, memory holds UTF-8.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qarn::platform {

/// Raised when a text holds bytes that the source encoding cannot decode, or characters
/// that the target encoding cannot hold. The message names the offset of the fault.
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string utf8FromCp932(std::string_view cp932);
std::string cp932FromUtf8(std::string_view utf8);
/// cp932FromUtf8 with "?" for each character code page 932 cannot hold (for reports that
/// name the user's files and must be written whatever their names hold).
std::string cp932FromUtf8Replacing(std::string_view utf8);
/// Code page 932 bytes as UTF-8, each character that does not decode (a lead byte without
/// its trail byte, an unassigned pair) read as "?" in place of failing.
std::string utf8FromCp932Replacing(std::string_view cp932);
/// The same with "・" for each such character, as pages are read whose bytes are not all
/// code page 932 (Big5 pages passed through the EUC-JP converter): their labels are
/// matched in this reading, one "・" per pair or byte without a character.
std::string utf8FromCp932Lenient(std::string_view cp932);
std::string utf8FromEucJp(std::string_view eucjp);
std::string eucJpFromUtf8(std::string_view utf8);
/// Text in the named character set ("utf-8", "EUC-JP", "shift_jis", ...) as UTF-8. Throws
/// EncodingError for a set iconv does not know or bytes the set cannot decode.
std::string utf8FromCharset(std::string_view bytes, const std::string& charset);

/// True when the byte starts a double-byte character of code page 932 (its second byte
/// may then look like an ASCII character such as "]", "\\" or a letter).
bool isCp932LeadByte(char byte);

/// Bytes the UTF-8 text takes in code page 932.
std::size_t cp932Length(std::string_view utf8);

}  // namespace qarn::platform
