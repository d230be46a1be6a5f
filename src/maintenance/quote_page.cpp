/*
 * Picks time, prices and volume out of a saved HTML quote page purely by position, and writes them
 * as a two-line text. quotepageconvert reads the file and hands its bytes to quotepagetext, which
 * decodes the first part, lets quotewalk collect the raw values and checks the time and volume. An
 * unusable page becomes an empty text, and that text is still written, replacing the earlier one.
 * The row and line numbers in quotewalk are tied to one page layout, so a changed layout shows up
 * as empty values, not as an error.
 */
#include "maintenance/quote_page.h"

#include <filesystem>
#include <string_view>

#include "common/text_split.h"
#include "download/price_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

/// Piece n of a page line: the text between the (n - 1)th and the nth ">".
std::string_view piece(std::string_view line, int n)
{
    // Each pass drops one piece with its ">". In "<td>12</td>" piece 1 is "<td", piece 2 is
    // "12</td".
    for (int i = 1; i < n; ++i) {
        const std::size_t close = line.find('>');
        if (close == std::string_view::npos) {
            // A line with too few pieces gives an empty text, which value passes on as an empty
            // value.
            return {};
        }
        line.remove_prefix(close + 1);
    }
    return line.substr(0, line.find('>'));
}

/// A piece's value: its text before "<", without blanks (and without commas for numbers).
std::string value(std::string_view line, int n, bool number)
{
    std::string_view text = piece(line, n);
    // Cuts off the tag that follows the figure: "3,500</td" becomes "3,500", and "3500" when a
    // number is wanted.
    text = text.substr(0, text.find('<'));
    const std::string bare = common::blankremove(text);
    return number ? common::charremove(bare, ",") : bare;
}

struct quotevalues {
    std::string time, open, high, low, close, volume;
};

// Counts table rows by their opening tag and the lines after each tag, and takes values at fixed
// places. Values not reached stay empty.
quotevalues quotewalk(std::string_view page)
{
    quotevalues quote;
    int row = 0;
    int lineinrow = 0;
    while (!page.empty()) {
        const std::size_t feed = page.find('\n');
        const std::string_view line = page.substr(0, feed);
        // A last line without a line feed empties the page, which ends the loop.
        page.remove_prefix(feed == std::string_view::npos ? page.size() : feed + 1);
        // The marker is written without its ">" because piece stops before it.
        if (common::blankcollapse(piece(line, 1)) == "<tr align=center valign=center") {
            ++row;
            lineinrow = 0;
            continue;
        }
        ++lineinrow;
        if (row == 1 && lineinrow == 3) {
            quote.time = value(line, 1, false);
            quote.close = value(line, 2, true);
        } else if (row == 1 && lineinrow == 10) {
            quote.volume = value(line, 1, true);
        } else if (row == 2 && lineinrow == 3) {
            quote.open = value(line, 1, true);
        } else if (row == 2 && lineinrow == 6) {
            quote.high = value(line, 1, true);
        } else if (row == 2 && lineinrow == 9) {
            quote.low = value(line, 1, true);
            // The low is the last value wanted; the rest of the page is not looked at.
            break;
        }
    }
    return quote;
}

/// "h:mm:00" of a time "h:mm", when both are whole numbers of a day's hours and minutes.
std::optional<std::string> timetext(const std::string& time)
{
    const std::size_t colon = time.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const std::string hours = time.substr(0, colon);
    const std::string minutes = time.substr(colon + 1);
    const auto whole = [](const std::string& text, int limit) -> std::optional<int> {
        // One or two digits and nothing else may pass, so std::stoi below can neither throw nor
        // overflow.
        if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        const int number = std::stoi(text);
        return number <= limit ? std::optional<int>(number) : std::nullopt;
    };
    const std::optional<int> hour = whole(hours, 23);
    const std::optional<int> minute = whole(minutes, 59);
    if (!hour || !minute) {
        return std::nullopt;
    }
    // The hour loses a leading zero and the minute gains one: "09:5" becomes "9:05:00".
    return std::to_string(*hour) + (*minute < 10 ? ":0" : ":") + std::to_string(*minute) + ":00";
}

}  // namespace

std::string quotepagetext(const std::string& page)
{
    // Without a carriage return find gives npos, and substr keeps the whole page.
    const std::string first = platform::utf8FromCp932Replacing(std::string_view(page).substr(0, page.find('\r')));
    const quotevalues quote = quotewalk(first);
    const std::optional<double> volume = platform::parseNumber(quote.volume);
    const std::optional<std::string> time = timetext(quote.time);
    // Only volume and time decide whether there is a quote; a price that was not found leaves an
    // empty field between its commas.
    if (!volume || !time) {
        return {};
    }
    return "#" + *time + "#\r\n6501,1,\"日立\"," + quote.open + "," + quote.high + "," + quote.low + "," + quote.close + "," +
           download::thousandstext(*volume) + "\r\n";
}

std::optional<std::string> quotepageconvert(const std::string& path)
{
    const std::optional<std::string> page = platform::readFileBytes(path);
    const std::string folder = settings::appfolder + "html/";
    std::error_code ignored;
    // The error is dropped because a folder that could not be made shows itself as a failed write
    // below.
    std::filesystem::create_directories(folder, ignored);
    // A page that cannot be read gives no quote, as a page without the quote table does:
    // the text is emptied rather than left holding an older quote.
    const platform::WriteResult written = platform::writeFileAtomically(
        folder + "yahoo.txt", platform::cp932FromUtf8Replacing(quotepagetext(page.value_or(std::string()))));
    // A failed write is reported ahead of a missing page, since then the old text may still be in
    // place.
    if (!written) {
        return written.reason();
    }
    if (!page) {
        return "ファイルが見つかりません。（" + path + "）";
    }
    return std::nullopt;
}

}  // namespace qarn::maintenance
