/*
 * Reads a fixed-width text capture and turns its blocks of three rows into lines of code, name and
 * two values under a date line. The capture is decoded and cut into columns, reduced to the data
 * rows of the wanted section, and grouped in threes; each name is then looked up in the code list.
 * The whole output is built in memory before anything is written. A creditfailure thrown at any
 * depth carries the file or line at fault up to creditconvert, which shows it and returns false.
 */
#include "download/credit_convert.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

// Only the first 5 x 6 = 30 characters of a line are looked at; anything to the right is ignored.
constexpr std::size_t columnwidth = 6;
constexpr std::size_t columncount = 5;

using columns = std::array<std::string, columncount>;

/// A conversion that cannot go on: the file or line at fault.
struct creditfailure {
    std::string where;
};

/// The five columns of six characters each, without blanks.
columns linecolumns(std::string_view line)
{
    columns cut;
    for (std::size_t c = 0; c < columncount; ++c) {
        // Positions count from 1, so the column with index 2 starts at 2 x 6 + 1 = 13.
        cut[c] = common::blankremove(common::textmid(line, c * columnwidth + 1, columnwidth));
    }
    return cut;
}

// Keys are compared with columns already cut to six characters and stripped of blanks. A new key
// must therefore be the cut form of the text, at most six characters long, or it can never match.
bool advertisement(const columns& col)
{
    static constexpr std::string_view whole[] = {"ビックリ価", "ハード、ソフ", "テレモカブ", "東証１", "（株",
                                                 "情報料",     "売残、",       "好評発",     "パッケージ",
                                                 "（情報料",   "売残買",       "文字放",     "（株）ソ"};
    if (col[0].rfind("【", 0) == 0 || (col[0] == "コンパ" && col[1] == "クトな")) {
        return true;
    }
    for (std::string_view key : whole) {
        if (col[0] == key) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> filelines(const std::string& path)
{
    std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        throw creditfailure{path};
    }
    std::vector<std::string> lines;
    for (const std::string& line : common::textlines(*bytes)) {
        // Lines are split while still in CP932 and decoded one by one; the replacing decoder is
        // used so that a bad byte does not end the conversion.
        lines.push_back(platform::utf8FromCp932Replacing(line));
    }
    return lines;
}

struct codeentry {
    std::string code;
    std::string name;
};

std::vector<codeentry> codelist(const std::string& path)
{
    std::vector<codeentry> entries;
    for (const std::string& line : filelines(path)) {
        common::TextParts parts = common::textsplit(line, ",");
        // An entry with no second field gets an empty name, which can match nothing because
        // convert skips empty names.
        entries.push_back({parts[1], parts.size() >= 2 ? parts[2] : std::string()});
    }
    return entries;
}

/// A data line of the section: its five columns joined by commas, and where it stood.
struct sectionline {
    std::string text;
    std::string where;  // "<file> <n>行目"
};

std::vector<sectionline> sectionlines(const std::vector<std::string>& input, const std::string& path)
{
    std::vector<sectionline> rows;
    bool section = false;
    for (std::size_t n = 1; n < input.size(); ++n) {  // the first line is not used
        columns col = linecolumns(input[n]);
        // The section opens before the row is tested, so the line with 銘柄 is itself kept as the
        // first row of a block; convert later skips that word as a name. The closing heading,
        // split over two columns, switches the section off before the test and is not kept.
        if (col[0] == "銘柄") {
            section = true;
        } else if (col[0] == "銘" && col[1] == "柄別信") {
            section = false;
        }
        // Only the first three columns decide whether a line is blank: one with text in the fourth
        // or fifth alone is dropped.
        bool data = !(col[0].empty() && col[1].empty() && col[2].empty()) && !advertisement(col);
        if (section && data) {
            rows.push_back({col[0] + "," + col[1] + "," + col[2] + "," + col[3] + "," + col[4],
                            path + " " + std::to_string(n + 1) + "行目：" + input[n]});
        }
    }
    return rows;
}

// A value outside the 32-bit range ends the conversion with its line named, so no truncated figure
// is written.
std::string wholetext(double value, const std::string& where)
{
    std::optional<std::int32_t> whole = platform::toInt32(value);
    if (!whole) {
        throw creditfailure{where};
    }
    return std::to_string(*whole);
}

/// A value of rows 2 and 3: "Ａ" and a number, or a number, as a whole number (halves to
/// even); any other text as it stands.
std::string blockvalue(const std::string& value, const std::string& where)
{
    const std::string mark = "Ａ";
    // The mark takes several bytes in UTF-8, so its own size is used to cut it off: Ａ12.5 leaves
    // 12.5, which gives 12. After the mark a number is required, while unmarked text may pass
    // through unchanged.
    if (value.rfind(mark, 0) == 0) {
        std::optional<double> number = platform::parseNumber(value.substr(mark.size()));
        if (!number) {
            throw creditfailure{where};
        }
        return wholetext(*number, where);
    }
    std::optional<double> number = platform::parseNumber(value);
    return number ? wholetext(*number, where) : value;
}

std::string convert(const std::string& inputpath, bool zerocodes)
{
    // The code list is read first, so if both files are missing it is the one reported.
    std::vector<codeentry> codes = codelist(settings::appfolder + "credit/kabucode.csv");
    std::vector<std::string> input = filelines(inputpath);
    if (input.empty()) {
        throw creditfailure{inputpath};
    }
    std::string date = platform::formatDateCompact(platform::today());
    std::string output = date + "\r\n";
    std::vector<sectionline> rows = sectionlines(input, inputpath);
    // Rows are grouped purely by count after filtering, so one unrecognised notice line would
    // shift every block after it. One or two rows left at the end are ignored: of 7 rows, 6 are
    // used.
    for (std::size_t first = 0; first + 3 <= rows.size(); first += 3) {
        common::TextParts names = common::textsplit(rows[first].text, ",");
        std::array<common::TextParts, 2> values;
        for (std::size_t r = 0; r < 2; ++r) {
            const sectionline& row = rows[first + r + 1];
            values[r] = common::textsplit(row.text, ",");
            // Both value rows are converted before any name is looked at, so a faulty marked value
            // fails the run even in a column without a name.
            for (long long k = 1; k <= static_cast<long long>(values[r].size()); ++k) {
                values[r][k] = blockvalue(values[r][k], row.where);
            }
        }
        for (long long k = 1; k <= static_cast<long long>(names.size()); ++k) {
            const std::string& name = names[k];
            // An empty code list skips every name, also with zerocodes, and the output is then the
            // date line alone.
            if (name.empty() || name == "銘柄" || (zerocodes && name == "Ｙ") || codes.empty()) {
                continue;
            }
            auto value = [&](std::size_t r) {
                return k <= static_cast<long long>(values[r].size()) ? values[r][k] : std::string();
            };
            // An empty code means the name is left out, so "0000" as the starting value is all
            // that keeps unknown names in. The comparison is exact, and of entries with the same
            // name the first wins.
            std::string code = zerocodes ? "0000" : "";
            for (const codeentry& entry : codes) {
                if (entry.name == name) {
                    code = entry.code;
                    break;
                }
            }
            if (!code.empty()) {
                output += code + "," + name + "," + value(0) + "," + value(1) + "\r\n";
            }
        }
    }
    return output;
}

bool creditconvert(const std::string& inputpath, bool zerocodes)
{
    std::string datafolder = settings::appfolder + "credit/data/";
    std::string outputpath = datafolder + "S" + platform::formatDateCompact(platform::today()) + ".txt";
    std::string where;
    try {
        // The text is complete before the write begins. Both kinds of failure, a creditfailure and
        // a failed write, end in the same message, with where telling them apart.
        std::string output = convert(inputpath, zerocodes);
        platform::WriteResult written =
            platform::writeFileAtomically(outputpath, platform::cp932FromUtf8Replacing(output));
        if (written) {
            return true;
        }
        where = written.reason();
    } catch (const creditfailure& failure) {
        where = failure.where;
    }
    platform::notifier().message(platform::programtitle, "信用データファイルが見つかりません。\r\n" + where,
                                 platform::MessageIcon::Error);
    return false;
}

}  // namespace

bool creditdataconvert(const std::string& inputpath) { return creditconvert(inputpath, false); }
bool creditdataconvertzero(const std::string& inputpath) { return creditconvert(inputpath, true); }

}  // namespace qarn::download
