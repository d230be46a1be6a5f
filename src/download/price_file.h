#pragma once
// The system's own price file layout: date lines of 6 (yymmdd) or 8 (yyyymmdd)
// characters and stock lines "code,listing code,"name",open,high,low,close,volume[,sector]"
// in code page 932. Also the failure that ends an import run, with the error number and
// text its report shows.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"

namespace qarn::download {

// Error numbers of the import report, in the numbering users know from the old program.
constexpr int errinvalidcall = 5;
constexpr int erroverflow = 6;
constexpr int errsubscript = 9;
constexpr int errtypemismatch = 13;
constexpr int errfilenotfound = 53;
constexpr int errfileaccess = 75;

/// An expected failure that ends the running import: the report's error number and text.
class importfailure : public std::runtime_error {
public:
    importfailure(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
    int number() const { return number_; }
    /// What the import did with the files it had changed: not yet asked (0), put back (1),
    /// could not put back (-1).
    int restored = 0;

private:
    int number_;
};

/// "<text>（<n>行目：<line>）": the failure text naming the line of the file it stopped at.
std::string atline(std::string_view text, int linenumber, std::string_view line);

/// The lines of a code page 932 text file as UTF-8 (a line ends at CR, LF or CR LF; a final
/// line break adds no line). A missing file fails with 53, a byte that is not code page
/// 932 with 13 naming the line.
std::vector<std::string> readtextlines(const std::string& path);

/// True for a line of exactly 6 or 8 characters.
bool isdateline(std::string_view line);
/// The year of a two-digit year: 00-29 in the 2000s, 30-99 in the 1900s.
int centuryyear(int twodigits);
/// The date of a date line: yymmdd, or yyyymmdd read with its whole year; nothing when the
/// digits make no date.
std::optional<platform::DateTime> datelinedate(std::string_view line);
/// Fails the import at a malformed line: "株価フォーマットが違います。" naming the line.
[[noreturn]] void refusedline(int linenumber, std::string_view line);
/// datelinedate of a line that must be a date line; fails with 13 naming the line, and
/// refuses a date after today.
platform::DateTime requiredlinedate(std::string_view line, int linenumber);

/// A stock line cut at its commas (no quoting rule).
struct stockline {
    std::vector<std::string> fields;  // fields[0] is field 1
    std::int32_t code = 0;
    std::int16_t listingcode = 0;
    std::string namefield;  // field 3 as written, with its quotes
    std::string name;       // field 3 without its first and last character
    std::string open, high, low, close, volume;
    std::string sector;     // field 9, empty when absent
};

/// Cuts and checks a stock line of the store imports: 8 to 10 fields, the code a whole
/// number from 1 to 9999, the listing code a 16-bit whole number, a name field of at least
/// two characters, prices and volume ("-" or a number) neither negative nor beyond 1e10,
/// the high not below the low. Failures name the line.
stockline parsestockline(std::string_view line, int linenumber);

/// A price field as a 32-bit float; fails with 13 naming the line.
float pricevalue(std::string_view text, int linenumber, std::string_view line);
/// A field as a 16-bit whole number (rounded half to even); fails with 13 or 6.
std::int16_t int16value(std::string_view text, int linenumber, std::string_view line);

/// True when the volume text says the stock did not trade that day ("-" or "0").
bool nottraded(std::string_view volume);

/// Shortest decimal text of a share count in thousands (12345 -> "12.345").
std::string thousandstext(double shares);

}  // namespace qarn::download
