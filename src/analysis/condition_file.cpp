/*
 * Converts analysis conditions to and from a CP932 text file of eight lines, each a key, "：" and a
 * value. conditionfilebytes builds the text for writing, and conditionfilerefusal checks
 * beforehand what the reader will demand of the values. conditionfileread hands the lines in order
 * to readline and stops at the first fault; conditionloadmessage turns the fault and line count it
 * leaves into a message. The market names and the folder test serve both directions.
 */
#include "analysis/condition_file.h"

#include <filesystem>
#include <utility>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "platform/encoding.h"
#include "platform/numbers.h"

namespace qarn::analysis {

namespace {

constexpr std::string_view colon = "：";
constexpr std::string_view singlecodekey = "個別分析銘柄コード";
constexpr std::string_view singlefilekey = "個別分析銘柄ファイル";

const std::vector<std::string>& keys()
{
    static const std::vector<std::string> names = {"タイトル",     "分析結果格納場所", "分析日付",
                                                   "分析上場市場", "分析項目",         "第二銘柄コード",
                                                   std::string(singlecodekey), "分析結果最新日情報"};
    return names;
}

std::string singlekey(const ConditionFields& fields)
{
    return std::string(fields.singleisfile ? singlefilekey : singlecodekey);
}

// The folder part of a result location: the text before its last "/" ("/" itself for a
// file in the root); nothing without a "/".
std::optional<std::string> locationfolder(std::string_view location)
{
    // "/data/out/result" and "/data/out/" both give "/data/out", "/result" gives "/", and "result"
    // gives nothing.
    const std::size_t slash = location.rfind('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    return slash == 0 ? std::string("/") : std::string(location.substr(0, slash));
}

bool folderexists(std::string_view location)
{
    const auto folder = locationfolder(location);
    std::error_code error;
    // With the error code passed, the test does not throw: a folder that cannot be examined counts
    // as absent.
    return folder && std::filesystem::is_directory(*folder, error);
}

// Reads the value of line n into the fields; the fault when it does not belong there.
ConditionFault readline(int n, const std::string& key, const std::string& value, ConditionRead& read)
{
    ConditionFields& f = read.fields;
    if (n > 8) {
        return ConditionFault::None;
    }
    if (n == 7) {
        if (key != singlecodekey && key != singlefilekey) {
            return ConditionFault::Format;
        }
        f.singleisfile = key == singlefilekey;
        f.single = value;
        return ConditionFault::None;
    }
    if (key != keys()[static_cast<std::size_t>(n - 1)]) {
        return ConditionFault::Format;
    }
    switch (n) {
    case 1: f.title = value; break;
    case 2:
        if (!folderexists(value)) {
            return ConditionFault::Value;
        }
        f.location = value;
        break;
    case 3: {
        const auto date = platform::parseDate(value);
        if (!date) {
            return ConditionFault::Value;
        }
        read.date = *date;
        f.date = platform::formatDate(*date);
        break;
    }
    case 4: {
        const auto market = conditionmarketindex(value);
        if (!market) {
            return ConditionFault::Format;
        }
        // Keeps the present name, not the file's: "東証一部銘柄" maps to 1 and becomes "プライム銘柄".
        f.market = conditionmarkets()[static_cast<std::size_t>(*market)];
        break;
    }
    case 5: f.formula = value; break;
    case 6: f.secondcode = value; break;
    case 8: {
        // 0, 1 and 2 pass; "3", "-1", "70000" and a text that is no number are Value faults.
        const auto number = platform::parseNumber(value);
        const auto flag = number ? platform::toInt16(*number) : std::nullopt;
        if (!flag || *flag < 0 || *flag > 2) {
            return ConditionFault::Value;
        }
        f.newestflag = *flag;
        break;
    }
    default: break;
    }
    return ConditionFault::None;
}

bool encodable(std::string_view text)
{
    // The conversion is run for its exception alone; the bytes are dropped.
    try {
        platform::cp932FromUtf8(text);
        return true;
    } catch (const platform::EncodingError&) {
        return false;
    }
}

}  // namespace

const std::vector<std::string>& conditionmarkets()
{
    static const std::vector<std::string> names = {"全銘柄",       "プライム銘柄", "スタンダード銘柄",
                                                   "グロース銘柄", "貸借銘柄",     "日経２２５銘柄"};
    return names;
}

std::optional<int> conditionmarketindex(std::string_view name)
{
    static const std::pair<std::string_view, int> older[] = {
        {"東証一部銘柄", 1}, {"東証二部銘柄", 2}, {"東証以外銘柄", 3}};
    const auto& names = conditionmarkets();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    for (const auto& [oldname, index] : older) {
        if (oldname == name) {
            return index;
        }
    }
    return std::nullopt;
}

// Passes on EncodingError when a character has no CP932 form; conditionfilerefusal looks for such
// characters in the entered texts first.
std::string conditionfilebytes(const ConditionFields& fields)
{
    const std::string values[] = {fields.title,      fields.location,   fields.date,
                                  fields.market,     fields.formula,    fields.secondcode,
                                  fields.single,     std::to_string(fields.newestflag)};
    std::string text;
    for (std::size_t i = 0; i < 8; ++i) {
        text += (i == 6 ? singlekey(fields) : keys()[i]) + std::string(colon) + values[i] + "\r\n";
    }
    return platform::cp932FromUtf8(text);
}

// Returns the first reason against writing, or nothing. The separator is refused because a title
// such as "A：B" would make three parts of its line, and reading accepts exactly two.
std::optional<std::string> conditionfilerefusal(const ConditionFields& fields)
{
    const std::pair<std::string, const std::string*> texts[] = {
        {"タイトル", &fields.title},           {"分析結果格納場所", &fields.location},
        {"分析日付", &fields.date},            {"分析項目", &fields.formula},
        {"第二銘柄コード", &fields.secondcode}, {singlekey(fields), &fields.single}};
    for (const auto& [name, text] : texts) {
        if (text->find(colon) != std::string::npos) {
            return name + "に「：」は使えません。";
        }
        if (!encodable(*text)) {
            return name + "に使えない文字があります。";
        }
    }
    if (!locationfolder(fields.location)) {
        return std::string("分析結果格納場所を指定して下さい。");
    }
    if (!folderexists(fields.location)) {
        return std::string("分析結果格納場所のフォルダがありません。");
    }
    if (auto refusal = locationfolderrefusal(fields.location)) {
        return refusal;
    }
    if (!platform::parseDate(fields.date)) {
        return std::string("分析日付を指定して下さい。");
    }
    if (!conditionmarketindex(fields.market)) {
        return std::string("分析上場市場を選択して下さい。");
    }
    return std::nullopt;
}

std::optional<std::string> locationfolderrefusal(const std::string& location)
{
    std::error_code error;
    // An existing folder given as "/data/out" would be taken for a file "out" in "/data", so it is
    // refused; "/data/out/" names the folder itself and passes.
    if (location.ends_with('/') || !std::filesystem::is_directory(location, error)) {
        return std::nullopt;
    }
    return "分析結果格納場所の「" + location + "」はフォルダです。\r\n"
           "このフォルダに格納するときは、最後に「/」を付けて下さい。";
}

platform::WriteResult conditionfilewrite(const std::string& path, const ConditionFields& fields)
{
    // The bytes are complete before the write begins, so a failed conversion leaves an existing
    // file as it was.
    return platform::writeFileAtomically(path, conditionfilebytes(fields));
}

ConditionRead conditionfileread(const std::string& path)
{
    ConditionRead read;
    const auto bytes = path.empty() ? std::nullopt : platform::readFileBytes(path);
    if (!bytes) {
        read.fault = ConditionFault::Missing;
        return read;
    }
    for (std::string_view raw : common::textlineviews(*bytes)) {
        // Counted before the line is checked, so that after a fault lines is the number of the
        // line at fault.
        ++read.lines;
        std::string line;
        try {
            line = platform::utf8FromCp932(raw);
        } catch (const platform::EncodingError&) {
            read.fault = ConditionFault::Value;
            return read;
        }
        common::TextParts parts;
        common::textsplitmulti(line, colon, parts);
        // The parts count from 1: the key is part 1 and the value part 2.
        if (parts.size() != 2) {
            read.fault = ConditionFault::Format;
            return read;
        }
        read.fault = readline(read.lines, parts[1], parts[2], read);
        if (read.fault != ConditionFault::None) {
            return read;
        }
    }
    return read;
}

std::string conditionloadmessage(const ConditionRead& read)
{
    static const char* const lines[] = {"タイトル",           "分析結果格納場所", "分析日付",
                                        "分析上場市場",       "分析項目",         "第二銘柄コード",
                                        "個別分析銘柄コード", "分析結果最新日情報"};
    const int lastnamed = read.fault == ConditionFault::Format ? 8 : read.fault == ConditionFault::Value ? 5 : 0;
    if (read.lines >= 1 && read.lines <= lastnamed) {
        return std::string(lines[read.lines - 1]) + "のフォーマットが違います";
    }
    return "フォーマットが違います";
}

}  // namespace qarn::analysis
