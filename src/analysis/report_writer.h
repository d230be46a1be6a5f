#pragma once
// The layout of the back-testing reports (the verification and the simulator): items at
// print positions that count characters, a full-width character counting as one, so that
// in a fixed-pitch display (where a full-width character takes two columns) each heading
// word ends over its value field; value fields of ten characters, right-aligned; banners
// of 77 columns; numbers in plain decimal form; rates to one decimal.
//
//     ReportText report;
//     report.add(starline());
//     report.add(ReportRow().at(4, "日付").at(16, "株価"));
//     report.add(ReportRow().at(1, "2024/01/05").value(12, reportsingle(1000.5F)));
//     report.write(path);   // code page 932, CR LF, through a temporary file

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"

namespace qarn::analysis {

/// One row of a report, built item by item. An item at position n starts at the n-th
/// character of the line, blanks filling the gap; when the line already reaches
/// position n, the item starts at position n of a new line.
class ReportRow {
public:
    ReportRow& at(int position, std::string_view text);
    /// The text right-aligned in ten characters at the position; a longer text whole.
    ReportRow& value(int position, std::string_view text);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_{std::string()};
};

/// Plain decimal text: no grouping, no trailing zeros, whole numbers without a point.
std::string reportnumber(double value);
/// A 32-bit price with up to seven significant digits (1140, 523.5).
std::string reportsingle(float value);
/// Money to its last non-zero decimal (12345, -800.5).
std::string reportmoney(platform::Money value);
/// A rate to one decimal as Fix((100 x + 5) x 0.1) x 0.1: a positive rate rounds a half
/// up, a negative one moves toward zero (-10 gives -9.9, -5.375 gives -5.3).
double reportrate(double rate);

/// 77 "*" and 77 "+".
std::string starline();
std::string plusline();
/// 22 "*", the middle (32 display columns), 23 "*".
std::string banner(std::string_view middle);
/// The banner with 32 blanks in the middle.
std::string blankbanner();
/// The banner of a section title: two blanks, the title in a field of fourteen full-width
/// characters with `leading` ideographic spaces before it and the rest after, two blanks.
std::string titlebanner(std::string_view title, int leading);

/// The lines of a report (UTF-8), written whole at the end.
class ReportText {
public:
    void add(std::string line = {});
    void add(const ReportRow& row);
    /// The other report's lines from the 0-based line `from` on.
    void append(const ReportText& other, std::size_t from = 0);
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    /// Code page 932 (a character it lacks as "?"), each line ended by CR LF.
    std::string bytes() const;
    /// Replaces the file with the report through a temporary file; with Lasting::bycaller
    /// the caller flushes it to disk (a run writing many files does so once at its end).
    [[nodiscard]] platform::WriteResult write(const std::filesystem::path& path,
                                              platform::Lasting lasting = platform::Lasting::now) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace qarn::analysis
