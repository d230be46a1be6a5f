#include "download/financial_imports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/finance_files.h"
#include "store/record_sorts.h"
#include "store/system_tables.h"

namespace qarn::download {

namespace {

using store::Bytes;
using Fields = std::vector<std::string>;

struct importkind {
    const char* input;    ///< below the application folder
    const char* output;   ///< in the system folder
    const char* subject;  ///< what the messages call the data
    std::size_t recordlength;
};

constexpr importkind accountkind{"yahoo/AccountHtm.txt", "qarn.acc", "決算情報", store::accountrecordlength};
constexpr importkind forecastkind{"yahoo/予想決算情報.txt", "qarn.acf", "予想決算情報", store::forecastrecordlength};
constexpr importkind financekind{"yahoo/ZaimuHtm.txt", "qarn.fin", "財務情報", store::financerecordlength};
constexpr importkind handbookkind{"yahoo/四季報財務情報.txt", "qarn.fi2", "財務情報", store::finance2recordlength};

enum class verdict { filled, skipped, bad };

/// Field n (1-based) of the line; nothing when the line is shorter.
std::optional<std::string_view> field(const Fields& fields, int n)
{
    if (n < 1 || static_cast<std::size_t>(n) > fields.size()) {
        return std::nullopt;
    }
    return fields[static_cast<std::size_t>(n - 1)];
}

std::optional<float> singleof(std::optional<std::string_view> text)
{
    const std::optional<double> value = text ? platform::parseNumber(*text) : std::nullopt;
    if (!value || !std::isfinite(static_cast<float>(*value))) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::optional<std::int32_t> codeof(std::optional<std::string_view> text)
{
    const std::optional<double> value = text ? platform::parseNumber(*text) : std::nullopt;
    return value ? platform::toInt32(*value) : std::nullopt;
}

bool alldigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// A period date: a whole date, or a year and month ("2005/03") read as the month's first day.
std::optional<platform::DateTime> periodof(std::optional<std::string_view> text)
{
    if (!text) {
        return std::nullopt;
    }
    if (std::optional<platform::DateTime> date = platform::parseDate(*text)) {
        return date;
    }
    const std::size_t slash = text->find('/');
    if (slash != 4 || text->find('/', slash + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view year = text->substr(0, 4);
    const std::string_view month = text->substr(5);
    if (!alldigits(year) || !alldigits(month) || month.size() > 2) {
        return std::nullopt;
    }
    const int m = std::stoi(std::string(month));
    if (m < 1 || m > 12) {
        return std::nullopt;
    }
    return platform::dateSerial(std::stoi(std::string(year)), m, 1);
}

financeimportresult stopped(const importkind& kind, financeimportstatus status, const std::string& reason,
                            int line = 0)
{
    financeimportresult result;
    result.status = status;
    result.line = line;
    result.message = reason + "\n" + kind.subject + "の更新を中止します。";
    if (line > 0) {
        result.message += "\n（" + settings::appfolder + kind.input + "　" + std::to_string(line) + "行目）";
    }
    platform::notifier().message(platform::programtitle, result.message, platform::MessageIcon::Warning);
    return result;
}

/// Reads the input, fills a new table, and only when every line read puts it in place of
/// the old one, sorted, and rewrites the file; a failure leaves table, count and file as
/// they were.
template <typename Row>
financeimportresult countfirstimport(const importkind& kind, int linecount, bool countannounced,
                                     platform::Table<Row>& table, int& count, void (*sort)(), const Row& blank,
                                     const std::function<verdict(const Fields&, Row&)>& fill,
                                     const std::function<Bytes(const Row&)>& encode)
{
    const std::string inputpath = settings::appfolder + kind.input;
    std::vector<std::string> lines;
    if (!platform::fileExists(inputpath)) {
        return stopped(kind, financeimportstatus::missinginput, "ファイル：" + inputpath + "が見つかりません。");
    }
    try {
        lines = common::textfilelines(inputpath);
    } catch (const std::system_error&) {
        return stopped(kind, financeimportstatus::missinginput, "ファイル：" + inputpath + "を読み込めません。");
    }

    const int announced = std::max(linecount, 0);
    platform::Table<Row> rows;
    rows.rows().assign(static_cast<std::size_t>(announced) + 1, blank);
    int filled = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Fields fields = common::textsplit(platform::utf8FromCp932Replacing(lines[n]), ",").rows();
        if (common::textlength(fields.front()) != 4) {
            continue;
        }
        Row row = blank;
        const verdict result = fill(fields, row);
        if (result == verdict::skipped) {
            continue;
        }
        if (result == verdict::bad) {
            return stopped(kind, financeimportstatus::badline,
                           std::string(kind.subject).append("のフォーマットが変更されています。"), static_cast<int>(n) + 1);
        }
        ++filled;
        if (!rows.contains(filled + 1)) {
            rows.push_back(blank);
        }
        rows[filled] = std::move(row);
    }
    int newcount = countannounced ? std::max(announced, filled) : filled;
    rows.resize(static_cast<std::size_t>(newcount) + 1);

    std::swap(table, rows);
    std::swap(count, newcount);
    sort();
    std::vector<Bytes> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        records.push_back(encode(table[i]));
    }
    const std::string outputpath = settings::systemfolder + kind.output;
    try {
        store::countfirstwrite(outputpath, kind.recordlength, records);
    } catch (const std::exception&) {
        std::swap(table, rows);
        std::swap(count, newcount);
        return stopped(kind, financeimportstatus::notwritten, "ファイル：" + outputpath + "に書き込めません。");
    }
    financeimportresult result;
    result.records = count;
    return result;
}

/// Text of a stored value that reads back as the same 32-bit float: its double's 15
/// significant digits lie far closer to it than half a float step.
std::string exacttext(float value) { return platform::formatNumber(static_cast<double>(value)); }

store::rawcoderecord blankraw(std::size_t length) { return {0, Bytes(length, 0)}; }

Bytes rawbytes(const store::rawcoderecord& row) { return row.bytes; }

// Where accountrecord's value groups come from: the field of slot 1 (0: written as zero)
// and the first of the three fields of slots 2 to 4; groups 26 to 29 have no source.
struct accountsource {
    int interim;
    int annual;
};
constexpr std::array<accountsource, store::accountgroupcount> accountsources{{
    {96, 54}, {95, 6},  {98, 57},  {97, 9},   {100, 60}, {99, 12},  {102, 63}, {101, 15},
    {104, 66}, {103, 18}, {106, 69}, {105, 21}, {0, 24},   {108, 72}, {107, 27}, {110, 75},
    {109, 30}, {112, 78}, {111, 33}, {114, 81}, {113, 36}, {0, 39},   {118, 84}, {117, 42},
    {116, 87}, {115, 45}, {-1, -1},  {-1, -1},  {-1, -1},  {-1, -1},  {0, 90},   {0, 48},
}};

/// A field of the settlement line and the place in accountrecord it fills: a period date
/// or a value.
struct accountfield {
    int field;
    std::size_t offset;
    bool date;
};

/// Every field the import reads, with its place in the record.
const std::vector<accountfield>& accountfields()
{
    static const std::vector<accountfield> fields = [] {
        std::vector<accountfield> all;
        using store::accountbasis;
        for (const auto& [basis, interim, annual] : {std::tuple{accountbasis::consolidated, 94, 51},
                                                     std::tuple{accountbasis::nonconsolidated, 93, 3}}) {
            for (int slot = 1; slot <= 4; ++slot) {
                all.push_back({slot == 1 ? interim : annual + slot - 2, store::accountdateoffset(basis, slot), true});
            }
        }
        for (int group = 0; group < store::accountgroupcount; ++group) {
            const accountsource source = accountsources[static_cast<std::size_t>(group)];
            for (int slot = 1; slot <= 4 && source.annual >= 0; ++slot) {
                if (slot != 1 || source.interim != 0) {
                    all.push_back({slot == 1 ? source.interim : source.annual + slot - 2,
                                   store::accountvalueoffset(group, slot), false});
                }
            }
        }
        return all;
    }();
    return fields;
}

verdict accountfill(const Fields& fields, store::rawcoderecord& row)
{
    const std::optional<std::int32_t> code = codeof(field(fields, 1));
    if (!code) {
        return verdict::bad;
    }
    row.code = *code;
    store::FieldWriter out(row.bytes);
    out.int32(0, *code);
    for (const accountfield& place : accountfields()) {
        if (place.date) {
            const std::optional<platform::DateTime> date = periodof(field(fields, place.field));
            if (!date) {
                return verdict::bad;
            }
            out.real(place.offset, *date);
        } else {
            const std::optional<float> value = singleof(field(fields, place.field));
            if (!value) {
                return verdict::bad;
            }
            out.single(place.offset, *value);
        }
    }
    return verdict::filled;
}

verdict forecastfill(const Fields& fields, store::rawcoderecord& row)
{
    const std::string_view first = fields.front();
    const std::optional<std::int32_t> code = platform::isNumeric(first) ? codeof(first) : std::nullopt;
    if (!code) {
        return verdict::skipped;
    }
    row.code = *code;
    store::FieldWriter out(row.bytes);
    out.int32(0, *code);
    // The first field of each slot's block: date, then the five values.
    constexpr std::array<int, 4> blocks{20, 8, 14, 2};
    for (int slot = 1; slot <= 4; ++slot) {
        const int block = blocks[static_cast<std::size_t>(slot - 1)];
        out.real(store::forecastdateoffset(slot),
                 periodof(field(fields, block)).value_or(platform::dateSerial(2000, 1, 1)));
        for (int group = 0; group < store::forecastgroupcount; ++group) {
            out.single(store::forecastvalueoffset(group, slot), singleof(field(fields, block + 1 + group)).value_or(0.0F));
        }
    }
    return verdict::filled;
}

/// The code and the values of fields 2 to N + 1, every one of them numeric.
template <std::size_t N>
verdict codevaluesfill(const Fields& fields, store::codevaluesrecord<N>& row)
{
    const std::optional<std::int32_t> code = codeof(field(fields, 1));
    if (!code) {
        return verdict::bad;
    }
    row.code = *code;
    for (std::size_t k = 0; k < N; ++k) {
        const std::optional<float> value = singleof(field(fields, static_cast<int>(k) + 2));
        if (!value) {
            return verdict::bad;
        }
        row.values[k] = *value;
    }
    return verdict::filled;
}

}  // namespace

std::string accountlineof(const store::accountrecord& record, const std::string& name)
{
    constexpr int fieldcount = 118;
    std::vector<std::string> fields(fieldcount + 1, "0");  // every period field is read below
    fields[1] = std::to_string(record.code);
    fields[2] = name;
    store::FieldReader in(record.bytes);
    for (const accountfield& place : accountfields()) {
        // A whole date reads back as the same day count.
        fields[static_cast<std::size_t>(place.field)] =
            place.date ? platform::formatDate(in.real(place.offset)) : exacttext(in.single(place.offset));
    }
    std::string line = fields[1];
    for (int n = 2; n <= fieldcount; ++n) {
        line += "," + fields[static_cast<std::size_t>(n)];
    }
    return line + "\r\n";
}

std::string financelineof(const store::financerecord& record)
{
    std::string line = std::to_string(record.code);
    for (float value : record.values) {
        line += "," + exacttext(value);
    }
    return line + "\r\n";
}

financeimportresult accountdataimport(int linecount)
{
    return countfirstimport<store::rawcoderecord>(accountkind, linecount, true, store::accounttable,
                                                  store::accountcount, store::accountsort,
                                                  blankraw(store::accountrecordlength), accountfill, rawbytes);
}

financeimportresult forecastdataimport(int linecount)
{
    return countfirstimport<store::rawcoderecord>(forecastkind, linecount, false, store::forecasttable,
                                                  store::forecastcount, store::forecastsort,
                                                  blankraw(store::forecastrecordlength), forecastfill, rawbytes);
}

financeimportresult financedataimport(int linecount)
{
    return countfirstimport<store::financerecord>(financekind, linecount, false, store::financetable,
                                                  store::financecount, store::financesort, {},
                                                  codevaluesfill<9>, store::encodeCodeValuesRecord<9>);
}

financeimportresult handbookfinanceimport(int linecount)
{
    return countfirstimport<store::finance2record>(handbookkind, linecount, false, store::finance2table,
                                                   store::finance2count, store::finance2sort, {},
                                                   codevaluesfill<18>, store::encodeCodeValuesRecord<18>);
}

}  // namespace qarn::download
