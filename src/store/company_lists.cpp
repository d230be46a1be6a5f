/*
 * Loads two comma-separated text files into global tables sorted by stock code, and answers
 * lookups in them by binary search. Both loads decode the lines, skip those whose needed parts do
 * not parse, fill a local table and move it into the global one before sorting. The lookups rely
 * on that sort and on the row count kept beside each table, so a load has to come first. The split
 * list can also be written back, in a column order its own load reads.
 */
#include "settings/settings.h"
#include "store/company_lists.h"

#include <vector>

#include "common/heapsort.h"
#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "store/binary_search.h"
#include "store/fields.h"
#include "store/stock_lookup.h"

namespace qarn::store {

namespace {

const char* const companyurlfile = "企業url.txt";
const char* const splitlistfile = "株式分割.txt";

// The lines of a code page 932 text file, none when it is missing. A line that
// cannot be decoded comes back empty (every reader skips it).
std::vector<std::string> readtextlines(const std::string& path)
{
    const std::string bytes = platform::readFileBytes(path).value_or(std::string());  // missing: no lines
    std::vector<std::string> lines;
    for (const std::string_view line : common::textlineviews(bytes)) {
        try {
            lines.push_back(platform::utf8FromCp932(line));
        } catch (const platform::EncodingError&) {
            lines.emplace_back();
        }
    }
    return lines;
}

// Parts 1 to 10 of a comma-separated line; parts the line lacks are empty.
common::TextParts lineparts(const std::string& line)
{
    // Sized before the split, so that the loaders can read parts 1, 3 and 4 by number even when a
    // line is shorter.
    common::TextParts parts(10);
    common::textsplit(line, ",", parts);
    return parts;
}

std::optional<std::int32_t> codeoftext(const std::string& text)
{
    // Parsed as a double first and then narrowed; if either step gives nothing there is no code,
    // and the loaders skip the line.
    std::optional<double> value = platform::parseNumber(text);
    return value ? platform::toInt32(*value) : std::nullopt;
}

struct splitsaverow {
    std::int32_t code = 0;
    std::string name;
    float ratio = 0;
    platform::DateTime rightsdate = 0;
};

}  // namespace

void companyurlload(const std::string& systemfolder)
{
    platform::Table<companyurlrow> rows;
    for (const std::string& line : readtextlines(systemfolder + companyurlfile)) {
        common::TextParts parts = lineparts(line);
        std::optional<std::int32_t> code = codeoftext(parts[1]);
        if (parts[3].empty() || !code) {
            continue;
        }
        rows.push_back({*code, common::textleft(parts[3], 80)});
    }
    // Counted while rows still holds the data, since the next line moves it away; the sort and the
    // search go by this count.
    companyurlcount = static_cast<int>(rows.size());
    companyurllist = std::move(rows);
    common::ensuresparerow(companyurllist, companyurlcount);
    common::heapsortby(companyurllist, companyurlcount,
                       [](const companyurlrow& row) { return row.code; }, false);
}

std::string companyurlget(std::int32_t code)
{
    int row = binaryfindrow(companyurlcount, code, [](int r) { return companyurllist[r].code; });
    return row == -999 ? std::string() : common::textbeforeblank(companyurllist[row].url);
}

bool iswebaddress(std::string_view url)
{
    auto startswith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != scheme[i]) {
                return false;
            }
        }
        return true;
    };
    if (!startswith("http://") && !startswith("https://")) {
        return false;
    }
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as negative signed values they would
    // count as control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

void splitlistload(const std::string& systemfolder)
{
    platform::Table<splitlistrow> rows;
    // Gives, for a row of the stock master, the 1-based row the stock has in rows, 0 while it has
    // none. This groups a stock's splits wherever its lines stand in the file.
    std::vector<int> rowofmasterrow(static_cast<std::size_t>(stockcount) + 1, 0);
    for (const std::string& line : readtextlines(systemfolder + splitlistfile)) {
        common::TextParts parts = lineparts(line);
        std::optional<std::int32_t> code = codeoftext(parts[1]);
        std::optional<double> ratio = platform::parseNumber(parts[3]);
        std::optional<platform::DateTime> date = platform::parseDate(parts[4]);
        // stocklookup comes last in the test because it also sets lookupstockindex, used just
        // below; it runs only for a line whose other parts are good.
        if (!code || !ratio || !date || stocklookup(*code) == -999) {
            continue;
        }
        splitentry entry{static_cast<float>(*ratio), *date};
        // A reference, so that the number of a newly added row is remembered for the stock's later
        // lines.
        int& row = rowofmasterrow[static_cast<std::size_t>(lookupstockindex)];
        if (row == 0) {
            rows.push_back({*code, {}});
            row = static_cast<int>(rows.size());
        }
        // Taken only after the possible push_back above, which may move the rows in memory.
        platform::Table<splitentry>& splits = rows[row].splits;
        bool duplicate = false;
        for (const splitentry& known : splits) {
            // Both ends count: with a split of 20 June known, one of 10 June or 30 June is a
            // duplicate and one of 9 June is not. The entry read first stays, whatever ratio the
            // later one has.
            duplicate = duplicate || (known.rightsdate >= *date - 10 && known.rightsdate <= *date + 10);
        }
        if (!duplicate) {
            splits.push_back(entry);
        }
    }
    splitcount = static_cast<int>(rows.size());
    splitlist = std::move(rows);
    if (splitcount == 0) {
        return;
    }
    common::ensuresparerow(splitlist, splitcount);
    // Ascending by code, the order splitlistindex searches by. The row numbers in rowofmasterrow
    // no longer hold after this.
    common::heapsortby(splitlist, splitcount, [](const splitlistrow& row) { return row.code; }, false);
    for (int i = 1; i <= splitcount; ++i) {
        platform::Table<splitentry>& splits = splitlist[i].splits;
        common::heapsortby(splits, static_cast<long long>(splits.size()),
                           [](const splitentry& entry) { return entry.rightsdate; }, true);
    }
}

void splitlistsave(const std::string& systemfolder)
{
    platform::Table<splitsaverow> saverows;
    for (int i = 1; i <= splitcount; ++i) {
        const splitlistrow& row = splitlist[i];
        // Besides dropping stocks the master no longer has, the lookup sets lookupcompanyname,
        // which the loop below copies into the stock's rows.
        if (stocklookup(row.code) == -999) {
            continue;
        }
        for (const splitentry& entry : row.splits) {
            saverows.push_back({row.code, lookupcompanyname, entry.ratio, entry.rightsdate});
        }
    }
    // With nothing to write, the file on disk stays as it is.
    if (saverows.empty()) {
        return;
    }
    long long count = static_cast<long long>(saverows.size());
    common::ensuresparerow(saverows, count);
    // Sorted across all stocks, so the splits of one stock may end up apart in the file;
    // splitlistload gathers them again.
    common::heapsortby(saverows, count, [](const splitsaverow& row) { return row.rightsdate; }, true);

    std::string text = "T:株式分割銘柄,株式減資銘柄\r\nD:2100/01/01\r\n"
                       "銘柄コード,銘柄名,分割倍率,権利付最終日\r\n";
    for (long long i = 1; i <= count; ++i) {
        const splitsaverow& row = saverows[i];
        // Code, name, ratio and date are parts 1 to 4 of the line; splitlistload reads 1, 3 and 4
        // and takes no notice of the name.
        text += std::to_string(row.code) + "," + common::textbeforeblank(row.name) + "," +
                platform::formatSingle(row.ratio) + "," + platform::formatDate(row.rightsdate) +
                "\r\n";
    }
    replaceFile(systemfolder + splitlistfile, platform::cp932FromUtf8(text));
}

int splitlistindex(std::int32_t code)
{
    return binaryfindrow(splitcount, code, [](int row) { return splitlist[row].code; });
}

void companyurlload() { companyurlload(settings::systemfolder); }
void splitlistload() { splitlistload(settings::systemfolder); }
void splitlistsave() { splitlistsave(settings::systemfolder); }

}  // namespace qarn::store
