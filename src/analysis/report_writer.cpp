/*
 * Lays out report lines as UTF-8 strings and turns them into file bytes in one pass at the end.
 * ReportRow puts each item on the last of its lines and opens another when the position is already
 * taken. ReportText copies the finished lines, so a row changed after add leaves the report as it
 * was.
 */
#include "analysis/report_writer.h"

#include "common/text_units.h"
#include "platform/encoding.h"

namespace qarn::analysis {

namespace {

constexpr int valuewidth = 10;
// 2 blanks + 14 x 2 columns + 2 blanks = 32, the middle that brings a banner to 77.
constexpr int titlefield = 14;  // full-width characters of a section title's field
constexpr std::string_view ideographicspace = "　";

std::string repeated(std::string_view text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

}  // namespace

ReportRow& ReportRow::at(int position, std::string_view text)
{
    const auto column = static_cast<std::size_t>(position < 1 ? 1 : position);
    std::size_t length = common::textlength(lines_.back());
    // After 3 characters, position 4 follows directly with no blank; position 3 is taken, so that
    // item goes to a new line behind 2 blanks.
    if (length >= column) {
        lines_.emplace_back();
        length = 0;
    }
    lines_.back().append(column - 1 - length, ' ');
    lines_.back() += text;
    return *this;
}

ReportRow& ReportRow::value(int position, std::string_view text)
{
    // "1000.5" has 6 characters and gets 4 blanks in front, so at position 12 it fills 12 to 21.
    const std::size_t length = common::textlength(text);
    const std::size_t pad = length < valuewidth ? valuewidth - length : 0;
    return at(position, std::string(pad, ' ') + std::string(text));
}

std::string reportnumber(double value) { return platform::formatNumber(value); }

std::string reportsingle(float value) { return platform::formatSingle(value); }

std::string reportmoney(platform::Money value) { return platform::formatNumber(platform::moneyToDouble(value)); }

// A rate cut to zero from below shows as 0, not -0.
double reportrate(double rate) { return platform::fix((rate * 100 + 5) * 0.1) * 0.1 + 0.0; }

std::string starline() { return std::string(77, '*'); }

std::string plusline() { return std::string(77, '+'); }

std::string banner(std::string_view middle) { return std::string(22, '*') + std::string(middle) + std::string(23, '*'); }

std::string blankbanner() { return banner(std::string(32, ' ')); }

std::string titlebanner(std::string_view title, int leading)
{
    // A title of 4 characters with leading 5 leaves 5 behind it. A negative rest adds nothing, so
    // a title too long for the field widens the banner.
    const int trailing = titlefield - leading - static_cast<int>(common::textlength(title));
    return banner("  " + repeated(ideographicspace, leading) + std::string(title) +
                  repeated(ideographicspace, trailing) + "  ");
}

void ReportText::add(std::string line) { lines_.push_back(std::move(line)); }

void ReportText::add(const ReportRow& row) { lines_.insert(lines_.end(), row.lines().begin(), row.lines().end()); }

void ReportText::append(const ReportText& other, std::size_t from)
{
    if (from < other.lines_.size()) {
        lines_.insert(lines_.end(), other.lines_.begin() + static_cast<std::ptrdiff_t>(from), other.lines_.end());
    }
}

std::string ReportText::bytes() const
{
    std::string out;
    for (const std::string& line : lines_) {
        out += platform::cp932FromUtf8Replacing(line);
        out += "\r\n";
    }
    return out;
}

platform::WriteResult ReportText::write(const std::filesystem::path& path, platform::Lasting lasting) const
{
    return platform::writeFileAtomically(path, bytes(), lasting);
}

}  // namespace qarn::analysis
