#include "platform/encoding.h"

#include <algorithm>

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace qarn::platform {

namespace {

struct IconvCloser {
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};

std::string convert(std::string_view input, const char* from, const char* to)
{
    iconv_t raw = iconv_open(to, from);
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        throw EncodingError(std::string("no conversion from ") + from + " to " + to);
    }
    std::unique_ptr<void, IconvCloser> handle(raw);

    std::string output(input.size() * 3 / 2 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        std::size_t result = iconv(raw, &in, &inLeft, &out, &outLeft);
        written = output.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        std::size_t offset = input.size() - inLeft;
        throw EncodingError(std::string("text cannot be converted from ") + from + " to " + to +
                            " at byte " + std::to_string(offset));
    }
    output.resize(written);
    return output;
}

}  // namespace

std::string utf8FromCp932(std::string_view cp932) { return convert(cp932, "CP932", "UTF-8"); }
std::string cp932FromUtf8(std::string_view utf8) { return convert(utf8, "UTF-8", "CP932"); }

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

}  // namespace qarn::platform
