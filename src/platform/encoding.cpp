#include "platform/encoding.h"

#include <algorithm>

#include <iconv.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace qarn::platform {

namespace {

struct IconvCloser {
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};

using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle openConversion(const char* from, const char* to)
{
    iconv_t raw = iconv_open(to, from);
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        throw EncodingError(std::string("文字コード") + from + "を" + to + "に変換できません。");
    }
    return IconvHandle(raw);
}

// Opening a converter costs more than converting a line with it: each thread keeps the
// converters it opened and puts a kept one back in its initial state before each use.
void* conversion(const char* from, const char* to)
{
    thread_local std::map<std::pair<std::string, std::string>, IconvHandle> opened;
    IconvHandle& handle = opened[{from, to}];
    if (!handle) {
        handle = openConversion(from, to);
    } else {
        iconv(static_cast<iconv_t>(handle.get()), nullptr, nullptr, nullptr, nullptr);
    }
    return handle.get();
}

// Converts as much of the input as the encoding allows, appending to output; returns the
// bytes of input left at the first one that cannot be converted (none when all went).
std::size_t convertSome(void* handle, std::string_view& input, std::string& output)
{
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t written = output.size();
    output.resize(written + input.size() * 3 / 2 + 16);
    for (;;) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        std::size_t result = iconv(static_cast<iconv_t>(handle), &in, &inLeft, &out, &outLeft);
        written = output.size() - outLeft;
        if (result == static_cast<std::size_t>(-1) && errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        break;
    }
    output.resize(written);
    input.remove_prefix(input.size() - inLeft);
    return inLeft;
}

// Converts the input, appending to output; offset is where the input starts in the whole
// text, for the message.
void convertInto(std::string_view input, const char* from, const char* to, std::string& output,
                 std::size_t offset = 0)
{
    void* handle = conversion(from, to);
    const std::size_t total = input.size();
    if (convertSome(handle, input, output) != 0) {
        throw EncodingError(std::string("文字コード") + from + "から" + to + "に変換できない文字があります（" +
                            std::to_string(offset + total - input.size() + 1) + "バイト目）。");
    }
}

std::string convert(std::string_view input, const char* from, const char* to)
{
    std::string output;
    convertInto(input, from, to, output);
    return output;
}

bool isAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// ASCII is the same in UTF-8 and code page 932 (the backslash and tilde included), so only
// the span from the first to the last other byte goes through the converter. Most texts the
// program writes are numbers and codes, and open a converter not at all.
std::string asciiSpanConverted(std::string_view input, const char* from, const char* to)
{
    const auto first = static_cast<std::size_t>(std::find_if_not(input.begin(), input.end(), isAscii) - input.begin());
    if (first == input.size()) {
        return std::string(input);
    }
    const auto last = input.size() - static_cast<std::size_t>(std::find_if_not(input.rbegin(), input.rend(), isAscii) -
                                                              input.rbegin());
    std::string output(input.substr(0, first));
    convertInto(input.substr(first, last - first), from, to, output, first);
    output += input.substr(last);
    return output;
}

bool isCp932TrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// Code page 932 bytes as UTF-8, each character that does not decode written as replacement.
std::string cp932DecodedReplacing(std::string_view cp932, std::string_view replacement)
{
    void* handle = conversion("CP932", "UTF-8");
    std::string output;
    while (convertSome(handle, cp932, output) != 0) {
        // A lead byte with a trail byte is one unassigned character; any other byte that
        // does not decode stands alone.
        std::size_t skipped = isCp932LeadByte(cp932[0]) && cp932.size() > 1 &&
                                      isCp932TrailByte(static_cast<unsigned char>(cp932[1]))
                                  ? 2
                                  : 1;
        output += replacement;
        cp932.remove_prefix(skipped);
    }
    return output;
}

}  // namespace

std::string utf8FromCp932(std::string_view cp932) { return convert(cp932, "CP932", "UTF-8"); }
std::string cp932FromUtf8(std::string_view utf8) { return asciiSpanConverted(utf8, "UTF-8", "CP932"); }

std::string utf8FromCharset(std::string_view bytes, const std::string& charset)
{
    return convert(bytes, charset.c_str(), "UTF-8");
}

std::string cp932FromUtf8Replacing(std::string_view utf8)
{
    try {
        return cp932FromUtf8(utf8);
    } catch (const EncodingError&) {
    }
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, utf8.size() - i);
        try {
            out += cp932FromUtf8(utf8.substr(i, length));
        } catch (const EncodingError&) {
            out += '?';
        }
        i += length;
    }
    return out;
}
std::string utf8FromEucJp(std::string_view eucjp) { return convert(eucjp, "EUC-JP-MS", "UTF-8"); }
std::string eucJpFromUtf8(std::string_view utf8) { return convert(utf8, "UTF-8", "EUC-JP-MS"); }

bool isCp932LeadByte(char byte)
{
    auto value = static_cast<unsigned char>(byte);
    return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
}

std::size_t cp932Length(std::string_view utf8) { return cp932FromUtf8(utf8).size(); }

std::string utf8FromCp932Replacing(std::string_view cp932) { return cp932DecodedReplacing(cp932, "?"); }

std::string utf8FromCp932Lenient(std::string_view cp932) { return cp932DecodedReplacing(cp932, "・"); }

}  // namespace qarn::platform
