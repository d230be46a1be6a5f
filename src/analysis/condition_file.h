#pragma once
// Condition files: one screening condition in eight lines of code page 932 text, each a
// key, the full-width colon "：" and a value, ended by CR LF:
//
//   タイトル：出来高急増
//   分析結果格納場所：/home/user/result/        (a folder, or a named result file in it)
//   分析日付：2024/05/10
//   分析上場市場：プライム銘柄
//   分析項目：出来高(0) > 出来高(-1) * 2 And 終値(0) > 終値(-1)
//   第二銘柄コード：
//   個別分析銘柄コード：                          (or 個別分析銘柄ファイル： and a file of codes)
//   分析結果最新日情報：0
//
// The expression editor writes them and reads them back; the screening run reads them with
// the same reader. Every line holds exactly one "："; the formula is one line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"
#include "platform/files.h"

namespace qarn::analysis {

/// The market names by index 0 to 5, as the file holds them.
const std::vector<std::string>& conditionmarkets();
/// The index of a market name, the three older names included ("東証二部銘柄" is 2); nothing
/// for an unknown name.
std::optional<int> conditionmarketindex(std::string_view name);

struct ConditionFields {
    std::string title;
    std::string location;        // a folder path ending in "/", or the path of a result file
    std::string date;            // as typed; the reader gives it back as "yyyy/mm/dd"
    std::string market;          // one of conditionmarkets()
    std::string formula;         // one line
    std::string secondcode;
    std::string single;          // a stock code, or a file of codes when singleisfile
    bool singleisfile = false;
    int newestflag = 0;          // 0 or 1 (2 is read as well)
};

/// The bytes of the file: eight lines in code page 932, each ended by CR LF. Throws
/// platform::EncodingError for a character code page 932 cannot hold.
std::string conditionfilebytes(const ConditionFields& fields);

/// Why the editor does not write these fields (a text the reader would refuse), as the
/// message it shows; nothing when they can be written.
std::optional<std::string> conditionfilerefusal(const ConditionFields& fields);

/// The message for a result location that names a folder without its closing "/": the
/// runs would take the folder's name for the work list's, which cannot be written there.
/// Nothing for any other location.
std::optional<std::string> locationfolderrefusal(const std::string& location);

/// Replaces the file through a temporary file; the folder must exist.
platform::WriteResult conditionfilewrite(const std::string& path, const ConditionFields& fields);

enum class ConditionFault {
    None,
    Missing,  // no path, or the file cannot be read
    Format,   // a line without exactly one "：", a wrong key, an unknown market
    Value,    // a value that does not read: a date, a missing result folder, the flag
};

struct ConditionRead {
    ConditionFields fields;
    platform::DateTime date = 0;  // the date of line 3, 0 when the file has none
    int lines = 0;                // lines read; on a fault, the line at fault
    ConditionFault fault = ConditionFault::None;
};

/// Reads a condition file: each line in turn, stopping at the first fault. Lines after
/// the eighth are not interpreted but must still hold exactly one "：". Missing lines at
/// the end leave their fields empty.
ConditionRead conditionfileread(const std::string& path);

/// The warning the editor shows for a failed read: "分析日付のフォーマットが違います" and
/// the like for lines 1 to 8 (only lines 1 to 5 for a value that does not read), else
/// "フォーマットが違います".
std::string conditionloadmessage(const ConditionRead& read);

}  // namespace qarn::analysis
