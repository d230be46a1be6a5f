#include "common/text_sorts.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/common_tables.h"
#include "common/heapsort.h"
#include "common/number_helpers.h"
#include "common/text_split.h"
#include "platform/encoding.h"
#include "platform/file_texts.h"
#include "platform/table.h"

namespace qarn::common {

// UTF-8 texts compare byte by byte in the order of their characters' codes, which for the
// characters of code page 932 (all in the basic plane) is the order of their UTF-16 units.

void textrowsort(int count, int column)
{
    ensuresparerow(textrows, count);
    heapsortby(
        textrows, count,
        [column](const textrowrecord& row) -> const std::string& { return row.fields.at(column); },
        false);
}

platform::WriteResult csvfilesort(const std::filesystem::path& path, int column, bool descending)
{
    if (column < 1) {
        return platform::WriteResult::failure("並べ替える列（" + std::to_string(column) + "）は1以上を指定してください。");
    }
    const auto bytes = platform::readFileBytes(path);
    if (!bytes) {
        return platform::WriteResult::failure(platform::unreadtext(path));
    }
    // Each line is written back byte for byte; only its key field is decoded. Line ends
    // and commas never occur inside a double-byte character of code page 932.
    struct csvrow {
        std::string_view line;
        std::string key;
    };
    platform::Table<csvrow> csvrows;
    for (std::string_view line : textlineviews(*bytes)) {
        const TextParts fields = textsplit(line, ",");
        std::string key;
        if (static_cast<std::size_t>(column) <= fields.size()) {
            try {
                key = platform::utf8FromCp932(fields[column]);
            } catch (const platform::EncodingError& error) {
                return platform::WriteResult::failure("ファイルの" + std::to_string(csvrows.size() + 1) + "行目が読めません。（" +
                                                      path.string() + "）" + error.what());
            }
        }
        csvrows.push_back({line, std::move(key)});
    }
    heapsortby(
        csvrows, static_cast<long long>(csvrows.size()),
        [](const csvrow& row) -> const std::string& { return row.key; }, descending);

    std::string sorted;
    for (const csvrow& row : csvrows) {
        sorted.append(row.line).append("\r\n");
    }
    return platform::writeFileAtomically(path, sorted);
}

}  // namespace qarn::common
