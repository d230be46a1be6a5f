/*
 * Converts between a text line of the code list and a record of fields whose array index is the
 * field number. Reading splits at the commas and takes the quotes off, writing puts them back, and
 * both ask the same test which fields carry them. A third function fills such a record from the
 * kana index and the stock master, ready for writing.
 */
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
    // Holds the real number of parts, so a caller can tell a short or overlong line from one of
    // exactly eight fields.
    fields.count = static_cast<int>(parts.size());
    for (int f = 1; f <= 8 && f <= fields.count; ++f) {
        std::string text = parts[f];
        if (quoted(f)) {
            const std::size_t length = common::textlength(text);
            // A quoted "ABC" has length 5, so 3 characters are taken from the second on; a text
            // shorter than 2 has no pair of quotes to drop and becomes empty.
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

codelistfields stocklistfields(const kanaindexrecord& entry, const stockmasterrecord& stock)
{
    auto cut = [](std::string_view text, std::size_t count) { return common::textbeforeblank(common::textleft(text, count)); };
    codelistfields fields;
    fields.field = {"",
                    std::to_string(entry.code),
                    std::to_string(stock.listingcode),
                    cut(stock.companyname, 8),
                    cut(entry.name, 25),
                    cut(entry.reading, 25),
                    std::to_string(stock.sectorcode),
                    std::to_string(stock.listingtype),
                    std::to_string(stock.stockrank)};
    fields.count = 8;
    return fields;
}

}  // namespace qarn::store
