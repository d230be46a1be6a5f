/*
 * Classifies lines of comma-separated text as title, date, comment or stock, and builds the same
 * layout back into bytes. Reading decodes the whole file and cuts it into lines; a line then goes
 * through stocklistlineread for its kind and fields, or through stocklistlinecode when the code is
 * enough. Both judge a stock line by isstocklistcode, so they agree on what counts as a code. Text
 * is UTF-8 in memory and code page 932 on disk.
 */
#include "store/stock_list_text.h"

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/encoding.h"
#include "platform/numbers.h"

namespace qarn::store {

namespace {

bool beginswith(std::string_view text, std::string_view upper, std::string_view lower)
{
    return text.starts_with(upper) || text.starts_with(lower);
}

// Gives 0 both for a field that does not parse and for a number toInt32 cannot return, so
// isstocklistcode has to be asked first where 0 must mean a real code.
std::int32_t codeof(std::string_view field)
{
    const auto number = platform::parseNumber(field);
    return number ? platform::toInt32(*number).value_or(0) : 0;
}

}  // namespace

bool isstocklistcode(std::string_view field)
{
    return common::textlength(field) == 4 && platform::isNumeric(field);
}

const std::string& stocklistline::field(int f) const
{
    // Static because a reference is returned: a temporary empty string would be gone before the
    // caller read it.
    static const std::string none;
    return f >= 1 && f <= fieldcount ? fields[f] : none;
}

bool stocklistline::hascode(int f) const { return f >= 1 && f <= fieldcount && isstocklistcode(fields[f]); }

std::int32_t stocklistline::codeat(int f) const { return hascode(f) ? codeof(fields[f]) : 0; }

std::optional<platform::DateTime> stocklistline::dateat(int f) const
{
    if (f < 1 || f > fieldcount) {
        return std::nullopt;
    }
    return platform::parseDate(fields[f]);
}

stocklistline stocklistlineread(std::string_view line)
{
    stocklistline read;
    read.fieldcount = common::textsplit(line, ",", read.fields);
    const std::string& first = read.fields[1];
    if (beginswith(first, "T:", "t:")) {
        read.kind = stocklistlinekind::title;
        // Cut from field 1, so a comma ends the text: "T:a,b" gives "a", and "b" is left in field
        // 2.
        read.text = first.substr(2);
    } else if (beginswith(first, "D:", "d:")) {
        read.kind = stocklistlinekind::date;
        read.text = first.substr(2);
    } else if (first.starts_with("#")) {
        read.kind = stocklistlinekind::comment;
    } else if (isstocklistcode(first)) {
        read.kind = stocklistlinekind::stock;
        read.code = codeof(first);
    }
    return read;
}

std::optional<std::int32_t> stocklistlinecode(std::string_view line)
{
    const std::string_view first = common::textsplitpart(line, ",", 1);
    return isstocklistcode(first) ? std::optional(codeof(first)) : std::nullopt;
}

std::optional<std::vector<std::string>> stocklistfilelines(const std::filesystem::path& path)
{
    const auto bytes = path.empty() ? std::nullopt : platform::readFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    try {
        return stocklistlines(*bytes);
    } catch (const platform::EncodingError&) {
        return std::nullopt;  // not a list in this program's code page: it cannot be read
    }
}

std::string unreadablefilemessage(const std::string& path) { return "ファイル（" + path + "）を読み込めませんでした。"; }

// No line end falls inside a double-byte character (its second byte is 0x40 or above), so
// the text is decoded in one call and then cut into lines.
std::vector<std::string> stocklistlines(std::string_view bytes)
{
    return common::textlines(platform::utf8FromCp932(bytes));
}

std::string stocklistfilebytes(std::string_view title, std::string_view date, const std::vector<std::string>& lines)
{
    std::string text = "T:" + std::string(title) + "\r\nD:" + std::string(date) + "\r\n";
    // A line must hold no line break of its own, or it would come back as two lines.
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return platform::cp932FromUtf8(text);
}

platform::WriteResult stocklistfilewrite(const std::filesystem::path& path, std::string_view title,
                                         std::string_view date, const std::vector<std::string>& lines,
                                         platform::Lasting lasting)
{
    // The bytes are built and encoded before the write starts, so a character the code page lacks
    // throws while the file on disk is still untouched.
    return platform::writeFileAtomically(path, stocklistfilebytes(title, date, lines), lasting);
}

}  // namespace qarn::store
