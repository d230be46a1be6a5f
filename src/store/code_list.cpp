#include "store/code_list.h"

#include "common/text_split.h"
#include "common/text_units.h"

namespace qarn::store {

namespace {

bool quoted(int field) { return field >= 3 && field <= 5; }

}  // namespace

bool codelistheaderline(std::string_view line)
{
    const std::size_t length = common::textlength(line);
    return length == 6 || length == 8;
}

codelistfields codelistlineread(std::string_view line)
{
    const common::TextParts parts = common::textsplit(line, ",");
    codelistfields fields;
    fields.count = static_cast<int>(parts.size());
    for (int f = 1; f <= 8 && f <= fields.count; ++f) {
        std::string text = parts[f];
        if (quoted(f)) {
            const std::size_t length = common::textlength(text);
            text = length >= 2 ? common::textmid(text, 2, length - 2) : std::string();
        }
        fields.field[static_cast<std::size_t>(f)] = std::move(text);
    }
    return fields;
}

std::string codelistlinewrite(const codelistfields& fields)
{
    std::string line;
    for (int f = 1; f <= 8; ++f) {
        const std::string& text = fields.field[static_cast<std::size_t>(f)];
        line += (f > 1 ? "," : "") + (quoted(f) ? "\"" + text + "\"" : text);
    }
    return line + "\r\n";
}

}  // namespace qarn::store
