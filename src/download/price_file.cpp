#include "download/price_file.h"

#include <cmath>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "platform/record_file.h"

namespace qarn::download {

std::string atline(std::string_view text, int linenumber, std::string_view line)
{
    return std::string(text) + "（" + std::to_string(linenumber) + "行目：" + std::string(line) +
           "）";
}

std::vector<std::string> readtextlines(const std::string& path)
{
    if (!platform::fileExists(path)) {
        throw importfailure(errfilenotfound, "ファイルが見つかりません。（" + path + "）");
    }
    std::vector<std::string> raw;
    try {
        raw = common::textfilelines(path);
    } catch (const std::exception&) {
        throw importfailure(errfileaccess, "ファイルが読めません。（" + path + "）");
    }
    std::vector<std::string> lines;
    lines.reserve(raw.size());
    for (const std::string& bytes : raw) {
        try {
            lines.push_back(platform::utf8FromCp932(bytes));
        } catch (const platform::EncodingError&) {
            throw importfailure(errtypemismatch,
                                atline("文字コードが違います。", static_cast<int>(lines.size()) + 1, ""));
        }
    }
    return lines;
}

bool isdateline(std::string_view line)
{
    std::size_t n = common::textlength(line);
    return n == 6 || n == 8;
}

int centuryyear(int twodigits)
{
    return twodigits < 30 ? 2000 + twodigits : 1900 + twodigits;
}

namespace {

std::optional<int> digits(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<platform::DateTime> datelinedate(std::string_view line)
{
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    if (line.size() == 6) {
        year = digits(line.substr(0, 2));
        if (year) {
            year = centuryyear(*year);
        }
        month = digits(line.substr(2, 2));
        day = digits(line.substr(4, 2));
    } else if (line.size() == 8) {
        year = digits(line.substr(0, 4));
        month = digits(line.substr(4, 2));
        day = digits(line.substr(6, 2));
    }
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
        *day > platform::daysInMonth(*year, *month) || *year < 100) {
        return std::nullopt;
    }
    return platform::dateSerial(*year, *month, *day);
}

void refusedline(int linenumber, std::string_view line)
{
    throw importfailure(errinvalidcall, atline("株価フォーマットが違います。", linenumber, line));
}

platform::DateTime requiredlinedate(std::string_view line, int linenumber)
{
    auto date = datelinedate(line);
    if (!date) {
        throw importfailure(errtypemismatch, atline("日付ではありません。", linenumber, line));
    }
    if (*date > platform::today()) {
        refusedline(linenumber, line);  // a day not yet come is no day to store
    }
    return *date;
}

float pricevalue(std::string_view text, int linenumber, std::string_view line)
{
    auto value = platform::parseNumber(text);
    if (!value || std::fabs(*value) > 3.4e38) {
        throw importfailure(errtypemismatch, atline("数値ではありません。", linenumber, line));
    }
    return static_cast<float>(*value);
}

std::int16_t int16value(std::string_view text, int linenumber, std::string_view line)
{
    auto value = platform::parseNumber(text);
    if (!value) {
        throw importfailure(errtypemismatch, atline("数値ではありません。", linenumber, line));
    }
    auto small = platform::toInt16(*value);
    if (!small) {
        throw importfailure(erroverflow, atline("オーバーフローしました。", linenumber, line));
    }
    return *small;
}

namespace {

/// The prices and the volume a line may hold: none negative, none beyond a bound far above
/// any price or volume (in thousands of shares) of the market, and the high not below the
/// low. A price of 0 is no price (an index or a rate without it, a day carried over), so
/// the high and the low are compared only when both are given.
void pricescheck(const stockline& out, int linenumber, std::string_view line)
{
    constexpr double largest = 1e10;
    auto inrange = [&](const std::string& text) {
        float value = pricevalue(text, linenumber, line);
        if (value < 0 || value > largest) {
            refusedline(linenumber, line);
        }
        return value;
    };
    inrange(out.open);
    inrange(out.close);
    const float high = inrange(out.high);
    const float low = inrange(out.low);
    if (high != 0 && low != 0 && high < low) {
        refusedline(linenumber, line);
    }
    if (out.volume != "-") {
        inrange(out.volume);
    }
}

}  // namespace

stockline parsestockline(std::string_view line, int linenumber)
{
    stockline out;
    common::TextParts parts = common::textsplit(line, ",");
    if (parts.size() < 8 || parts.size() > 10) {
        throw importfailure(errsubscript, atline("項目の数が違います。", linenumber, line));
    }
    out.fields = parts.rows();
    auto code = platform::parseNumber(parts[1]);
    if (!code) {
        throw importfailure(errtypemismatch, atline("数値ではありません。", linenumber, line));
    }
    if (*code < 1 || *code > 9999 || *code != std::floor(*code)) {
        refusedline(linenumber, line);
    }
    out.code = static_cast<std::int32_t>(*code);
    out.listingcode = int16value(parts[2], linenumber, line);
    out.namefield = parts[3];
    std::size_t namelength = common::textlength(out.namefield);
    if (namelength < 2) {
        throw importfailure(errinvalidcall, atline("銘柄名がありません。", linenumber, line));
    }
    out.name = common::textmid(out.namefield, 2, namelength - 2);
    out.open = parts[4];
    out.high = parts[5];
    out.low = parts[6];
    out.close = parts[7];
    out.volume = parts[8];
    if (parts.size() >= 9) {
        out.sector = parts[9];
    }
    pricescheck(out, linenumber, line);
    return out;
}

bool nottraded(std::string_view volume)
{
    return volume == "-" || volume == "0";
}

std::string thousandstext(double shares)
{
    return platform::formatNumber(shares / 1000.0);
}

}  // namespace qarn::download
