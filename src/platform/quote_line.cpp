#include "platform/quote_line.h"

#include <charconv>

namespace qarn::platform {

namespace {

/// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates.
bool validutf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::string quotelinejoin(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (f > 0) {
            line += '\t';
        }
        for (char c : fields[f]) {
            switch (c) {
            case '\\': line += "\\\\"; break;
            case '\t': line += "\\t"; break;
            case '\r': line += "\\r"; break;
            case '\n': line += "\\n"; break;
            default: line += c;
            }
        }
    }
    return line;
}

std::optional<std::vector<std::string>> quotelinesplit(std::string_view line)
{
    if (!validutf8(line)) {
        return std::nullopt;
    }
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\r' || c == '\n') {
            return std::nullopt;
        } else if (c != '\\') {
            fields.back() += c;
        } else if (++i < line.size()) {
            switch (line[i]) {
            case '\\': fields.back() += '\\'; break;
            case 't': fields.back() += '\t'; break;
            case 'r': fields.back() += '\r'; break;
            case 'n': fields.back() += '\n'; break;
            default: return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return fields;
}

std::optional<std::int32_t> quotelinkid(std::string_view text)
{
    if (text.empty() || text.size() > 10 || text.front() == '0') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void QuoteLineReader::append(std::string_view bytes)
{
    if (start_ > 0) {
        buffer_.erase(0, start_);
        scanned_ -= start_;
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<std::string> QuoteLineReader::next()
{
    for (;;) {
        const std::size_t end = buffer_.find('\n', scanned_);
        if (end == std::string::npos) {
            scanned_ = buffer_.size();
            if (buffer_.size() - start_ > quotelinemaxbytes) {
                discarding_ = true;
            }
            if (discarding_) {
                buffer_.clear();
                start_ = scanned_ = 0;
            }
            return std::nullopt;
        }
        const std::size_t length = end - start_;
        const std::size_t begin = start_;
        start_ = scanned_ = end + 1;
        if (discarding_ || length > quotelinemaxbytes) {
            discarding_ = false;
            ++oversized_;
            continue;
        }
        return buffer_.substr(begin, length);
    }
}

int QuoteLineReader::takeoversized()
{
    const int count = oversized_;
    oversized_ = 0;
    return count;
}

}  // namespace qarn::platform
