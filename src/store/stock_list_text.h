#pragma once
// The stock-list text layout of the result lists, the work lists, the serial and
// comparison display files and the registered lists: code page 932 lines ended by CR LF,
// fields apart by ",", empty fields counted.
//
//   T:出来高急増                         title (readers also take "t:"; only field 1)
//   D:2024/05/10                         date  (readers also take "d:"; taken unchanged)
//   # a comment                          never a stock line
//   1301,極洋,3150,2024/05/10,2024/05/13  stock line: field 1 four characters, a number
//   1301,極洋,1332,日水,2024/05/10,2024/05/10   pair line: fields 1 and 3 codes
//
// Any other line is passed over. Writers write the title, the date, then the stock or
// pair lines.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_split.h"
#include "platform/dates.h"
#include "platform/files.h"

namespace qarn::store {

enum class stocklistlinekind { other, title, date, comment, stock };

/// One line read: its kind and its fields (1 to fieldcount).
struct stocklistline {
    stocklistlinekind kind = stocklistlinekind::other;
    common::TextParts fields;
    int fieldcount = 0;
    std::string text;       // a title or date line's text
    std::int32_t code = 0;  // a stock line's code

    /// True when field f exists and is a four-character number (a pair's partner: f = 3).
    bool hascode(int f) const;
    std::int32_t codeat(int f) const;
    /// Field f read as a date; nothing when it is missing or not a date.
    std::optional<platform::DateTime> dateat(int f) const;
    /// Field f, or "" when the line has fewer fields.
    const std::string& field(int f) const;
};

/// A field of exactly four characters that reads as a number.
bool isstocklistcode(std::string_view field);

/// Reads one line (UTF-8, without its line break).
stocklistline stocklistlineread(std::string_view line);
/// The code of a stock line, read without cutting the line's other fields; nothing for a
/// line of another kind.
std::optional<std::int32_t> stocklistlinecode(std::string_view line);

/// The lines of a list file in UTF-8; nothing when the path is empty or the file cannot be
/// read, also when it is not code page 932 text.
std::optional<std::vector<std::string>> stocklistfilelines(const std::filesystem::path& path);
/// What a window says of a picked file it cannot read.
std::string unreadablefilemessage(const std::string& path);
/// The lines of a list file's bytes in UTF-8, as stocklistfilelines reads them.
std::vector<std::string> stocklistlines(std::string_view bytes);

/// The bytes of a list: "T:" + title, "D:" + date, then the lines, each ended by CR LF, in
/// code page 932. Throws platform::EncodingError for a character the code page lacks.
std::string stocklistfilebytes(std::string_view title, std::string_view date, const std::vector<std::string>& lines);
/// Replaces the file with the list through a temporary file.
platform::WriteResult stocklistfilewrite(const std::filesystem::path& path, std::string_view title,
                                         std::string_view date, const std::vector<std::string>& lines,
                                         platform::Lasting lasting = platform::Lasting::now);

}  // namespace qarn::store
