#pragma once
// The lines of the quote link: UTF-8 text, fields apart by tabs, one message a line.
// A field escapes its backslash, tab, carriage return and line feed as "\\", "\t", "\r"
// and "\n". docs/quote-link.md describes the protocol for those who write a bridge.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::platform {

/// The longest line either end accepts, its line feed excluded.
inline constexpr std::size_t quotelinemaxbytes = 64 * 1024;

/// Failure numbers of a link. The server sends 285 and 295; the client makes the others.
inline constexpr int quotelinkrefused = 285;
inline constexpr int quotelinklost = 295;
inline constexpr int quotelinknoserver = 282;
inline constexpr int quotelinktimeout = 286;
/// The description that goes with 295, from the server or from the client.
inline constexpr const char* quotelinklostdescription = "メッセージが失われました。";

/// Fields joined by tabs, each escaped; no line feed.
std::string quotelinejoin(const std::vector<std::string>& fields);
/// The fields of a line (without its line feed), or nothing when the line is not valid
/// UTF-8 or holds an unknown escape.
std::optional<std::vector<std::string>> quotelinesplit(std::string_view line);

/// A link id as the lines carry it: 1 to 2^31 - 1 in plain decimal digits.
std::optional<std::int32_t> quotelinkid(std::string_view text);

/// Collects the bytes of a stream into lines: whole lines come out in order; a line
/// longer than quotelinemaxbytes is dropped whole, up to its line feed.
class QuoteLineReader {
public:
    void append(std::string_view bytes);
    /// The next whole line without its line feed (a carriage return before it is kept).
    std::optional<std::string> next();
    /// Lines dropped for their length since the last call.
    int takeoversized();

private:
    std::string buffer_;
    std::size_t start_ = 0;    // where the next line begins
    std::size_t scanned_ = 0;  // bytes before it hold no line feed
    bool discarding_ = false;
    int oversized_ = 0;
};

}  // namespace qarn::platform
