/*
 * Turns one day of prices in a foreign comma-separated layout into a date line followed by stock
 * lines of code, market, name, four prices and volume, to which two of the layouts add a sector. A
 * converter builds a conversion, which deletes the old output and resets the shared progress
 * counters, then collects its lines in memory and calls finish to write them all at once. Errors
 * leave as importfailure before that write, so importfilepath still names the input. Market 9
 * marks a line to be left out. Where a layout lacks a usable market or sector, the stock master is
 * asked through store's shared selection variables.
 */
#include "download/converters.h"

#include <algorithm>
#include <set>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::download {

namespace {

using common::TextParts;

std::string outputpath() { return settings::appfolder + "qarndata.txt"; }

/// The frame every converter runs in: caption, progress, the output's lines.
class conversion {
public:
    // An earlier qarndata.txt is deleted at once, so a run that fails later cannot leave an old
    // day's prices behind. The progress total is kept at 1 or more even for an empty input.
    explicit conversion(const std::string& input) : input_(input)
    {
        showtask("入力フォーマット変換");
        showprogressvalue(0);
        std::filesystem::remove(outputpath());
        progresscount = 0;
        progresstotal = std::max(common::filelinecount(input, 1), 1);
    }

    /// Hands every line of the input to the layout's handler with its number and fields.
    template <typename Handler>
    void each(Handler handle)
    {
        // The whole input is in memory before the first handler call. Line numbers start at 1, as
        // the handlers and the error texts expect, while the vector index is one lower.
        std::vector<std::string> lines = readtextlines(input_);
        for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
            const std::string& line = lines[static_cast<std::size_t>(n - 1)];
            step();
            handle(n, line, common::textsplit(line, ","));
        }
    }
    // Lines only gather in out_ here; nothing reaches the disk before finish, which is why a
    // handler may throw in the middle of the input.
    void line(const std::string& text) { out_ += text + "\r\n"; }
    /// One input line read: the progress bar follows and pending events run.
    void step()
    {
        progressstep();
        platform::notifier().yieldToEvents();
    }
    /// Writes qarndata.txt and points the run at it.
    void finish()
    {
        // The order matters: the text is encoded first, then written, and importfilepath changes
        // last. If either of the first two steps fails, the run still points at the user's own
        // file.
        std::string bytes;
        try {
            bytes = platform::cp932FromUtf8(out_);
        } catch (const platform::EncodingError&) {
            throw importfailure(errtypemismatch, "文字コードが違います。");
        }
        auto result = platform::writeFileAtomically(outputpath(), bytes);
        if (!result) {
            throw importfailure(errfileaccess, "ファイルに書き込めません。（" + outputpath() + "）");
        }
        importfilepath = outputpath();
    }

private:
    std::string input_;
    std::string out_;
};

// Never returns, so callers go on after the check without an else and may rely on the field count
// or date they tested. Number 0 is passed when the file name, not a line, is at fault.
[[noreturn]] void wronglayout(int n, const std::string& line)
{
    platform::notifier().message(platform::programtitle, "株価フォーマットが違います。", platform::MessageIcon::Error);
    throw importfailure(errinvalidcall, atline("株価フォーマットが違います。", n, line));
}

std::string numberor0(const std::string& field) { return common::numericordefault(field, "0"); }

// The volume goes through thousandstext instead of being copied like the prices; a field that is
// not a number becomes "0" and does not stop the run.
std::string thousandsor0(const std::string& field)
{
    auto value = platform::parseNumber(field);
    return value ? thousandstext(*value) : "0";
}

/// Blanks removed, the first and the last character dropped, the rest put in quotes.
std::string requoted(const std::string& field)
{
    // For layouts whose name field already has a delimiter at each end: the five characters 'ABC'
    // with their apostrophes become ABC in double quotes. The cut counts characters, not bytes,
    // and a field of fewer than two characters gives an empty pair of quotes.
    std::string bare = common::blankremove(field);
    std::size_t n = common::textlength(bare);
    return "\"" + (n >= 2 ? common::textmid(bare, 2, n - 2) : std::string()) + "\"";
}

std::string inquotes(const std::string& field) { return "\"" + common::blankremove(field) + "\""; }

// The comma depends on whether any text has been gathered yet, so the first field must not be
// empty or its comma is lost. Callers put the stock code first; later fields may be empty.
std::string joined(std::initializer_list<std::string> fields)
{
    std::string out;
    for (const std::string& field : fields) {
        out += (out.empty() ? "" : ",") + field;
    }
    return out;
}

/// "yyyy/mm/dd" (characters 1-4, 6-7, 9-10) as "yyyymmdd".
std::string slashdate(const std::string& text)
{
    return common::textmid(text, 1, 4) + common::textmid(text, 6, 2) + common::textmid(text, 9, 2);
}

// Used where the code must be compared or looked up as a number: a field that is no number, or
// does not fit 32 bits, ends the whole run with the line named.
std::int32_t requiredcode(const std::string& field, int n, const std::string& line)
{
    auto value = platform::parseNumber(field);
    if (!value || !platform::toInt32(*value)) {
        throw importfailure(errtypemismatch, atline("数値ではありません。", n, line));
    }
    return *platform::toInt32(*value);
}

/// The stock master's listing code of the code, or 3 when it lacks the code.
int mastermarket(std::int32_t code)
{
    // secondstockselect returns -999 when the code is not found; otherwise it leaves the stock's
    // market in secondlistingcode, which is therefore read only after the call.
    return store::secondstockselect(code) == -999 ? 3 : store::secondlistingcode;
}

// Maps the layout's two-character market codes to 1, 2 or 3. Anything else becomes 9, which the
// caller's test for 3 or less drops.
int kc20market(const std::string& code)
{
    if (code == "11" || code == "01") return 1;
    if (code == "02") return 2;
    if (code == "09") return 3;
    return 9;
}

// The same code can mean different things in different files, so the file's letter takes part:
// "90" is market 1 only in C and Y, "19" is market 3 only in G, and "80" is market 3 only in E.
int kyasmarket(char file, const std::string& code)
{
    if (code == "11") return 1;
    if (code == "12") return 2;
    if ((file == 'C' || file == 'Y') && code == "90") return 1;
    if (file == 'G' && code == "19") return 3;
    if (file == 'E' && code == "80") return 3;
    return 9;
}

// The code is a parameter of its own because the caller may have replaced the one in f[1]. The
// name stands last in this layout, in field 8, and moves in front of the prices.
std::string kyasline(const TextParts& f, const std::string& code, int market)
{
    return joined({code, std::to_string(market), requoted(f[8]), numberor0(f[2]), numberor0(f[3]),
                   numberor0(f[4]), numberor0(f[5]), numberor0(f[6])});
}

}  // namespace

void kc20convert()
{
    conversion run(importfilepath);
    run.each([&](int n, const std::string& line, const TextParts& f) {
        if (n == 1) {
            if (f.size() != 10) {
                wronglayout(n, line);
            }
            // No return follows: the first line supplies the date from its first field and is then
            // handled as a stock line like the rest.
            run.line(slashdate(f[1]));
        }
        if (f.size() < 9) {
            wronglayout(n, line);
        }
        showlabel(f[2]);
        int market = kc20market(f[3]);
        if (market <= 3) {
            run.line(joined({f[2], std::to_string(market), requoted(f[4]), numberor0(f[5]), numberor0(f[6]),
                             numberor0(f[7]), numberor0(f[8]), numberor0(f[9])}));
        }
    });
    run.finish();
}

void kyasconvert()
{
    std::string chosen = importfilepath;
    std::string name = common::textafterlast(chosen, "/");
    // The name must be a letter, six date digits and four more characters, as in C240105.csv: 1 +
    // 6 + 4 = 11. The date is later taken from those six digits, since no line of the file
    // supplies it.
    if (name.size() != 11 || chosen.size() < 11) {
        wronglayout(0, name);
    }
    auto companion = [&chosen](char letter) {
        std::string path = chosen;
        // The eleventh character from the end is the first letter of the file name, so C240105.csv
        // becomes Y240105.csv, G240105.csv or E240105.csv in the same folder.
        path[path.size() - 11] = letter;
        return path;
    };
    // All four files are read and the date is checked before the conversion object exists, because
    // its constructor deletes the previous output.
    std::vector<std::string> chosenlines = readtextlines(chosen);
    std::vector<std::pair<char, std::vector<std::string>>> others;
    for (char letter : {'Y', 'G', 'E'}) {
        others.emplace_back(letter, readtextlines(companion(letter)));
    }
    auto yymmdd = datelinedate(name.substr(1, 6));
    if (!yymmdd) {
        wronglayout(0, name);
    }
    conversion run(chosen);
    std::string date = platform::formatDate(*yymmdd);
    run.line(date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2));
    for (int n = 1; n <= static_cast<int>(chosenlines.size()); ++n) {
        const std::string& line = chosenlines[static_cast<std::size_t>(n - 1)];
        run.step();
        TextParts f = common::textsplit(line, ",");
        if (n == 1) {
            if (f.size() != 8) {
                wronglayout(n, line);
            }
            continue;
        }
        if (f.size() != 8) {
            wronglayout(n, line);
        }
        showlabel(f[1]);
        int market = kyasmarket('C', f[7]);
        // With the letter C, kyasmarket cannot give 3; lines of market 3 come from the G and E
        // files below.
        if (market == 1 || market == 2) {
            run.line(kyasline(f, f[1], market));
        }
    }
    // These files do not call step, since the progress total counts only the lines of the chosen
    // file.
    for (const auto& [letter, lines] : others) {
        for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
            const std::string& line = lines[static_cast<std::size_t>(n - 1)];
            TextParts f = common::textsplit(line, ",");
            if (f.size() != 8) {
                wronglayout(n, line);
            }
            // Lines without a numeric code, such as headings, are passed over here, but only after
            // they have passed the test for eight fields.
            if (!platform::isNumeric(f[1])) {
                continue;
            }
            std::string code = letter == 'Y' && f[1] == "101" ? "1001" : f[1];
            showlabel(code);
            int market = kyasmarket(letter, f[7]);
            // From the Y file only code 1001 is taken, written there as 101 or 1001, and it is
            // chosen by code whatever its market. G and E give their lines of market 3.
            if (letter == 'Y' ? code == "1001" : market == 3) {
                run.line(kyasline(f, code, market));
            }
        }
    }
    run.finish();
}

void daiwaconvert()
{
    conversion run(importfilepath);
    run.each([&](int n, const std::string& line, const TextParts& f) {
        if (n == 1) {
            run.line(f[1]);
            return;
        }
        // The second line serves only as proof of the layout, by its 19 fields, and gives no
        // output. Stock lines start at the third.
        if (n == 2) {
            if (f.size() != 19) {
                wronglayout(n, line);
            }
            return;
        }
        if (f.size() < 12) {
            wronglayout(n, line);
        }
        auto kind = platform::parseNumber(f[1]);
        auto industry = platform::parseNumber(f[3]);
        if (!kind || !industry) {
            throw importfailure(errtypemismatch, atline("数値ではありません。", n, line));
        }
        std::string code = common::textleft(f[5], 4);
        int market = 9;
        // Field 2 gives the market, but for "01" and "02" only when field 1 is "01"; otherwise the
        // line goes to market 3. Thus field 2 "02" gives 2 with field 1 "01", and 3 with field 1
        // "02".
        if (f[2] == "01") market = f[1] == "01" ? 1 : 3;
        else if (f[2] == "02") market = f[1] == "01" ? 2 : 3;
        else if (f[2] == "09" || f[2] == "88" || f[2] == "99") market = 3;
        // Sector codes are ten times the layout's industry number, so 5 becomes 50; 88 is the
        // exception and becomes 10.
        double sector = *industry == 88 ? 10 : *industry * 10;
        // Kind 99 overrides the market found above: only code 1001 survives, as market 1 with
        // sector 10, and every other code of that kind is dropped.
        if (*kind == 99) {
            market = requiredcode(code, n, line) == 1001 ? 1 : 9;
            if (market == 1) {
                sector = 10;
            }
        }
        if (market <= 3) {
            run.line(joined({code, std::to_string(market), inquotes(f[4]), numberor0(f[6]), numberor0(f[7]),
                             numberor0(f[8]), numberor0(f[9]), thousandsor0(f[12]), platform::formatNumber(sector)}));
        }
    });
    run.finish();
}

void kabukajouhouconvert()
{
    conversion run(importfilepath);
    run.each([&](int n, const std::string& line, const TextParts& f) {
        if (n == 1) {
            run.line(slashdate(f[1]));
            return;
        }
        if (n == 2) {
            if (f.size() < 2 || common::textlength(f[1]) != 10 || common::textlength(f[2]) != 4) {
                wronglayout(n, line);
            }
            return;
        }
        if (f.size() < 8) {
            wronglayout(n, line);
        }
        std::int32_t code = requiredcode(f[2], n, line);
        // Codes 1002 and 1319 are forced out before the master is asked. A code the master lacks
        // still gets through, as market 3.
        int market = code == 1002 || code == 1319 ? 9 : mastermarket(code);
        if (market >= 1 && market <= 3) {
            run.line(joined({f[2], std::to_string(market), common::blankremove(f[3]), numberor0(f[4]),
                             numberor0(f[5]), numberor0(f[6]), numberor0(f[7]), thousandsor0(f[8])}));
        }
    });
    run.finish();
}

void kabugettyconvert()
{
    // Codes whose closing price is kept even on a volume of zero.
    static const std::set<std::int32_t> keepsclose = {1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009, 1020,
                                                      1051, 1052, 1053, 1054, 1061, 1062, 1071, 1072, 1073};
    conversion run(importfilepath);
    bool dated = false;
    run.each([&](int n, const std::string& line, const TextParts& f) {
        // Everything before the DATE line is skipped. That line's eight characters from the eighth
        // on become the date line, and stock lines count only after it.
        if (!dated) {
            if (f[1].rfind("DATE", 0) == 0) {
                dated = true;
                run.line(common::textmid(f[1], 8, 8));
            }
            return;
        }
        // After the date, a first field that is not four characters long marks a line to skip
        // quietly; one of four characters that is not a number stops the run.
        if (common::textlength(f[1]) != 4) {
            return;
        }
        if (f.size() < 9) {
            wronglayout(n, line);
        }
        std::int32_t code = requiredcode(f[1], n, line);
        int market = code >= 1002 && code <= 1009 ? 9 : code == 1319 ? 9 : mastermarket(code);
        auto volume = platform::parseNumber(f[9]);
        // A volume of exactly 0 turns the close into "0" unless the code is in keepsclose. A
        // volume that cannot be read as a number does not, and the close stays as given.
        std::string close = volume && *volume == 0 && !keepsclose.count(code) ? "0" : numberor0(f[8]);
        if (market >= 1 && market <= 3) {
            run.line(joined({f[1], std::to_string(market), inquotes(f[2]), numberor0(f[5]), numberor0(f[6]),
                             numberor0(f[7]), close, thousandsor0(f[9])}));
        }
    });
    run.finish();
}

void mujinzouconvert()
{
    conversion run(importfilepath);
    run.each([&](int n, const std::string& line, const TextParts& f) {
        auto date = f.size() >= 9 ? platform::parseDate(f[1]) : std::nullopt;
        // All the fields used below are checked here on every line, so the date and the volume can
        // be dereferenced later without another test. Field 4 must begin with four digits,
        // directly followed by the name: 1234ABC gives the name ABC.
        bool valid = date && common::textlength(f[2]) == 4 && platform::isNumeric(f[2]) &&
                     platform::isNumeric(common::textleft(f[4], 4)) && common::textlength(f[4]) >= 4;
        for (int i = 5; valid && i <= 9; ++i) {
            valid = platform::isNumeric(f[i]);
        }
        if (!valid) {
            wronglayout(n, line);
        }
        if (n == 1) {
            run.line(slashdate(platform::formatDate(*date)));
        }
        std::int32_t code = requiredcode(f[2], n, line);
        // Market 3 and sector 10 stand for a code the master lacks. When it is found,
        // secondstockindex, set by the same lookup, leads to its sector.
        int market = 3;
        int sector = 10;
        if (store::secondstockselect(code) != -999) {
            market = store::secondlistingcode;
            sector = store::stockmaster[store::secondstockindex].sectorcode;
        }
        run.line(joined({f[2], std::to_string(market), inquotes(common::textmid(f[4], 5)), f[5], f[6], f[7], f[8],
                         thousandstext(*platform::parseNumber(f[9])), std::to_string(sector)}));
    });
    run.finish();
}

// The layout name must match exactly, full-width letters included. The caller has to test for a
// null result before calling through it.
void (*converterof(const std::string& layout))()
{
    if (layout == "Ｋｃ２０株価ボード形式") return kc20convert;
    if (layout == "Ｋｙａｓ形式") return kyasconvert;
    if (layout == "大和総研形式") return daiwaconvert;
    if (layout == "株価情報（vemuro）形式") return kabukajouhouconvert;
    if (layout == "kabuゲッティー形式") return kabugettyconvert;
    if (layout == "無尽蔵形式") return mujinzouconvert;
    return nullptr;
}

}  // namespace qarn::download
