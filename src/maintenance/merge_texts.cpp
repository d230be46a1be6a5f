/*
 * Joins comma-separated texts and writes each result whole. The handbook merge matches by stock
 * code: rows parsed from the first text are held in memory, the second text fills their last
 * twelve figures, and the table goes to the same folder. The column merge matches by line position
 * instead, so both of its files must list their lines in the same order. Its only memory between
 * runs is the merge file on disk, which gains three columns with each run after the first.
 */
#include "maintenance/merge_texts.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "maintenance/text_files.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace fs = std::filesystem;

namespace {

// The code column and 18 figure names, in the order of handbookrow::figures: six from the first
// text, then twelve from the second. A change to one order has to be made in the other.
constexpr const char* handbookheader =
    "銘柄コード,総資産,株主持分,株主持分比率,資本金,利益剰余金,有利子負債,営業CF,前期営業CF,投資CF,前期投資CF,財務CF,"
    "前期財務CF,現金等,前期現金等,外国,浮動株,投信,特定株";

// Figures 0 to 5 belong to the first text and 6 to 17 to the second. They start as zeros, which is
// what remains where the second text has no line for the stock.
struct handbookrow {
    std::int32_t code = 0;
    std::array<float, 18> figures{};
};

/// The raw lines of a text file; nothing when it cannot be read.
std::optional<std::vector<std::string>> rawlines(const fs::path& path)
{
    std::error_code error;
    // With the error_code a path that cannot be examined gives false instead of an exception; the
    // catch below covers a file that fails while it is read.
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    try {
        return common::textfilelines(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// A handbook line's code and the figures of fields 3 to 2 + count, when field 1 is a
/// four-character number and every one of those fields is a number.
std::optional<handbookrow> handbookline(const std::string& line, int count, int firstfigure)
{
    const common::TextParts fields = common::textsplit(line, ",");
    // Fields count from 1 and field 2 is not used, so six figures need 8 fields and twelve need
    // 14.
    if (static_cast<int>(fields.size()) < 2 + count || fields[1].size() != 4 || !platform::isNumeric(fields[1])) {
        return std::nullopt;
    }
    handbookrow row;
    row.code = platform::toInt32(*platform::parseNumber(fields[1])).value_or(0);
    for (int i = 0; i < count; ++i) {
        // One unreadable figure rejects the whole line, so no row is filled from part of a line.
        const std::optional<double> figure = platform::parseNumber(fields[3 + i]);
        if (!figure) {
            return std::nullopt;
        }
        // With firstfigure 6, field 3 goes to figures[6] and field 14 to figures[17].
        row.figures[static_cast<std::size_t>(firstfigure + i)] = static_cast<float>(*figure);
    }
    return row;
}

/// The code page 932 lines as they are, in place of the file.
std::optional<std::string> rawlineswrite(const fs::path& path, const std::vector<std::string>& lines)
{
    const platform::WriteResult written = platform::writeFileAtomically(path, crlftext(lines));
    return written ? std::nullopt : std::optional<std::string>(written.reason());
}

}  // namespace

std::optional<std::string> handbookmerge(const std::string& firstpath)
{
    const std::optional<std::vector<std::string>> first = firstpath.empty() ? std::nullopt : rawlines(firstpath);
    if (!first) {
        return "四季報財務情報１ファイルがありません。";
    }
    std::vector<handbookrow> rows;
    for (const std::string& line : *first) {
        if (std::optional<handbookrow> row = handbookline(line, 6, 0)) {
            rows.push_back(*row);
        }
    }
    const fs::path folder = fs::path(firstpath).parent_path();
    const std::optional<std::vector<std::string>> second = rawlines(folder / "四季報財務情報２.txt");
    if (!second || rows.empty()) {
        return "四季報財務情報２ファイルがありません。";
    }
    // The first text lists its stocks in code order: the second's lines are found by halves.
    for (const std::string& line : *second) {
        const std::optional<handbookrow> more = handbookline(line, 12, 6);
        if (!more) {
            continue;
        }
        // Nothing sorts the rows here, so the search depends on the first text's own order; a
        // stock out of order could be missed and keep its zeros.
        const auto found = std::lower_bound(rows.begin(), rows.end(), more->code,
                                            [](const handbookrow& row, std::int32_t code) { return row.code < code; });
        // The search gives the first code that is not smaller, which can be another stock: among
        // 1301 and 1332, looking for 1305 ends at 1332.
        if (found != rows.end() && found->code == more->code) {
            // Only the last twelve figures are copied; the first six of the second text's row are
            // zeros and would wipe out those already read.
            std::copy(more->figures.begin() + 6, more->figures.end(), found->figures.begin() + 6);
        }
    }
    std::vector<std::string> out{platform::cp932FromUtf8(handbookheader)};
    for (const handbookrow& row : rows) {
        std::string line = std::to_string(row.code);
        for (float figure : row.figures) {
            line += "," + platform::formatSingle(figure);
        }
        out.push_back(line);
    }
    return rawlineswrite(folder / "四季報財務情報.txt", out);
}

std::optional<std::string> columnmerge(const std::string& path)
{
    const std::optional<std::vector<std::string>> text = rawlines(path);
    if (!text) {
        return "ファイルが見つかりません。（" + path + "）";
    }
    // The file name alone picks the merge file, so texts of the same name from different folders
    // share one.
    const fs::path merged = settings::minutefolder + "merge" + fs::path(path).filename().string();
    if (!fs::exists(merged)) {
        const platform::WriteResult copied = platform::copyFileKeepingTime(path, merged);
        return copied ? std::nullopt : std::optional<std::string>(copied.reason());
    }
    const std::optional<std::vector<std::string>> before = rawlines(merged);
    if (!before) {
        return "ファイルが見つかりません。（" + merged.string() + "）";
    }
    std::vector<std::string> out;
    // The text decides how many lines come out: further lines of the merge file are dropped, and
    // where the merge file is shorter the new columns follow an empty start.
    for (std::size_t i = 0; i < text->size(); ++i) {
        const std::string kept = i < before->size() ? (*before)[i] : std::string();
        // The first line is taken from the merge file unchanged, without the three added columns.
        if (i == 0) {
            out.push_back(kept);
            continue;
        }
        const common::TextParts fields = common::textsplit((*text)[i], ",");
        std::string columns;
        for (int f = 8; f <= 10; ++f) {
            // A missing field still adds its comma, so every run adds three columns and later ones
            // stay aligned: a line of 9 fields adds fields 8 and 9 and an empty third.
            columns += "," + (f <= static_cast<int>(fields.size()) ? fields[f] : std::string());
        }
        out.push_back(kept + columns);
    }
    return rawlineswrite(merged, out);
}

}  // namespace qarn::maintenance
