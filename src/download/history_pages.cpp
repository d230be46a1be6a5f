/*
 * Turns a fetched page into rows and reads single cells out of them. historypagefetch returns the
 * converted page inside a fetchedpage; a caller then takes a row, cuts a piece from it and reads
 * that as a number or a date. A cell of the wrong kind gives an empty optional, so the caller can
 * skip it.
 */
#include "download/history_pages.h"

#include <algorithm>

#include "common/text_split.h"
#include "download/page_reading.h"
#include "download/web_pages.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"

namespace qarn::download {

historypage::historypage(std::string_view text) : rows_(pagerows(text)) {}

std::string_view historypage::row(int i) const
{
    // An index past the end is allowed, so a caller can read the rows below a date without
    // checking; the view points into rows_ and lasts no longer than the page.
    return i >= 1 && i <= count() ? std::string_view(rows_[static_cast<std::size_t>(i - 1)]) : std::string_view();
}

fetchedpage historypagefetch(const pageaddress& page)
{
    fetchedpage fetched;
    // Removed first, so a failed request leaves no earlier page under these names.
    workfilesremove({"yahoodayx.txt", "yahooday.txt"});
    std::optional<std::string> body = pagerequest(page, 3, fetched.failure);
    if (!body) {
        return fetched;
    }
    try {
        fetched.page = historypage(pagesaveconverted(*body, "yahoodayx.txt", "yahooday.txt"));
    } catch (const std::exception& error) {
        fetched.failure = workfilepath("yahooday.txt") + "：" + platform::usertext(error);
        return fetched;
    }
    fetched.ok = true;
    return fetched;
}

std::string rowpiece(std::string_view row, int piece) { return beforetag(textpart(row, ">", piece)); }

int rowpiececount(std::string_view row)
{
    return 1 + static_cast<int>(std::count(row.begin(), row.end(), '>'));
}

std::optional<std::string> numbertext(std::string_view cell)
{
    std::string text = common::charremove(common::blankremove(utf8orempty(cell)), ",");
    if (!platform::isNumeric(text)) {
        return std::nullopt;
    }
    return text;
}

std::optional<double> numbervalue(std::string_view cell)
{
    std::optional<std::string> text = numbertext(cell);
    return text ? platform::parseNumber(*text) : std::nullopt;
}

std::optional<platform::DateTime> celldate(std::string_view cell)
{
    std::string text = utf8orempty(cell);
    // A plain number is turned away before pagedate sees it, so a price is not taken for a date.
    if (platform::isNumeric(text)) {
        return std::nullopt;
    }
    return pagedate(text);
}

std::optional<platform::DateTime> leadingdate(std::string_view text)
{
    // A date is written in plain ASCII, so the first 10 bytes are the first 10 characters
    // whenever they can be a date.
    std::string_view head = text.substr(0, 10);
    // The high-bit test also turns away a head that was cut in the middle of a multi-byte
    // character.
    if (head.size() != 10 || std::any_of(head.begin(), head.end(), [](char c) { return (c & 0x80) != 0; })) {
        return std::nullopt;
    }
    return platform::parseDate(head);
}

}  // namespace qarn::download
