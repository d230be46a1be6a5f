/*
 * Turns price texts from three kinds of source into comma-separated texts. Each conversion loads
 * its input through one reader that yields either the lines or a failure text, builds its output
 * lines in memory and writes only after that, so input refused on reading leaves the outputs
 * untouched. Output is appended through one helper, except the per-kind option file, which is
 * replaced. Option lines run through a reader object whose date, kind and month carry over from
 * line to line, so they must be fed in file order. The section conversion also asks the store for
 * closes, and the store's loader works on one shared current stock.
 */
#include "maintenance/text_conversions.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/price_file.h"
#include "maintenance/price_edits.h"
#include "maintenance/text_files.h"
#include "platform/files.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::maintenance {

namespace fs = std::filesystem;

namespace {

/// The lines of the text, or the failure that stops the conversion.
std::optional<std::vector<std::string>> inputlines(const std::string& path, std::string& failure)
{
    // The error-code form makes a missing or unreachable path end in the message below instead of
    // an exception.
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) {
        failure = "ファイルが見つかりません。（" + path + "）";
        return std::nullopt;
    }
    try {
        return download::readtextlines(path);
    } catch (const download::importfailure& refused) {
        failure = platform::usertext(refused);
        return std::nullopt;
    }
}

/// Appends the lines to the file through a temporary file; the failure, or nothing.
std::string appended(const fs::path& path, const std::vector<std::string>& lines)
{
    // Only a FileError is turned into text here. Callers take an empty result as success.
    try {
        textfileappend(path.string(), crlftext(lines));
        return {};
    } catch (const platform::FileError& failure) {
        return platform::usertext(failure);
    }
}

/// One dated table of an option file: its date, kind ("0" calls, "1" puts) and lines.
struct optiontable {
    std::string date;
    std::string kind;
    std::vector<std::string> lines;
};

/// Walks an option file keeping the table's year, month and kind across lines.
class optionreader {
public:
    /// False when the line is a date line that gives no date.
    bool read(const std::string& line, std::vector<optiontable>& tables)
    {
        // Length decides before content: a line of exactly six characters is taken as a date line,
        // never as a row. Its date is kept as yyyymmdd, from which the year is cut here and the
        // month in monthtoken.
        if (common::textlength(line) == 6) {
            const std::optional<platform::DateTime> date = download::datelinedate(line);
            if (!date) {
                return false;
            }
            date_ = platform::formatDateCompact(*date);
            year_ = std::stoi(date_.substr(0, 4));
            tables.push_back({date_, kind_, {}});
            return true;
        }
        if (std::optional<std::string> row = rowline(line)) {
            // Before the date line only a line without values may stand.
            if (tables.empty()) {
                return row->empty();
            }
            // Rows go to the table opened by the latest date line, so one file may hold several
            // tables.
            tables.back().lines.push_back(*row);
        }
        if (!tables.empty()) {
            // A row carries the kind in force when it was read, while the table takes the kind in
            // force at its latest line. The table's kind picks the C or P file name in
            // optiontrans.
            tables.back().kind = kind_;
        }
        return true;
    }

private:
    /// The output line of a row, or nothing when a token ends the line.
    std::optional<std::string> rowline(const std::string& line)
    {
        // With date 20070115, month 02 and kind 0, a row of 17000 and 120 gives
        // 20070115,200702,0,17000,120. A line without tokens gives the date alone, which is empty
        // before the date line; read relies on that.
        std::string out = date_;
        bool first = true;
        for (const std::string& token : common::textsplit(line, "　")) {
            if (token.empty()) {
                continue;
            }
            if (token == "コ" || token == "プ") {
                kind_ = token == "コ" ? "0" : "1";
                return std::nullopt;
            }
            if (token.ends_with("月")) {
                // The suffix is cut by its length in bytes, since the character takes more than
                // one byte in UTF-8.
                monthtoken(token.substr(0, token.size() - std::string("月").size()));
                return std::nullopt;
            }
            const std::optional<double> number = platform::parseNumber(token);
            // A token that is no number drops the whole row, numbers already gathered included.
            // The first month line brings monthchanges_ to 1, so rows pass through the fourth
            // change of month and are dropped from the fifth on.
            if (!number || monthchanges_ >= 5) {
                return std::nullopt;
            }
            out += first ? "," + std::to_string(year_) + month_ + "," + kind_ + "," : ",";
            out += platform::formatNumber(platform::roundHalfEven(*number));
            first = false;
        }
        return out;
    }
    /// A contract month; months below the table date's month belong to the next year.
    void monthtoken(const std::string& number)
    {
        const std::optional<double> month = platform::parseNumber(number);
        // A month that is no number leaves the month in force unchanged.
        if (!month) {
            return;
        }
        month_ = platform::formatPattern(*month, "00");
        if (month_ != lastmonth_) {
            ++monthchanges_;
            lastmonth_ = month_;
        }
        // With date 20071210, month 12 stays in 2007 and month 01, being below 12, moves the year
        // to 2008. Clearing yearpending_ keeps the following month 02 from adding another year.
        if (yearpending_ && date_.size() == 8 && *month < std::stoi(date_.substr(4, 2))) {
            ++year_;
            yearpending_ = false;
        }
    }

    // Empty until the first date line, then yyyymmdd; monthtoken checks for the eight characters
    // before it cuts the month out.
    std::string date_;
    int year_ = 0;
    std::string month_;
    std::string kind_;
    int monthchanges_ = 0;
    std::string lastmonth_;
    bool yearpending_ = true;
};

// One market section: listname is matched against the input's file name, name starts the output's
// file name and prefix starts the name of the price file.
struct section {
    const char* listname;
    const char* name;
    const char* prefix;
};

// Two sections share the prefix W and so read the same price file; the codes in the list decide
// which of its stocks are taken.
constexpr section sections[] = {
    {"プライム銘柄.txt", "プライム", "W"},
    {"スタンダード銘柄.txt", "スタンダード", "W"},
    {"グロース銘柄.txt", "グロース", "N"},
};

/// The four prices as written, or scaled by 100 (a stored close above 10,000) or 10,000
/// (above 1,000,000) where the 株勝 file gives them in another unit than the store.
std::string scaledprice(const std::string& price, float close)
{
    const std::optional<double> value = platform::parseNumber(price);
    // A close of exactly 10,000 still leaves the price as written, as does text that is no number.
    // With a close of 25,000 the price 250 becomes 25000; with 1,200,000 the price 120 becomes
    // 1200000.
    if (!value || close <= 10000) {
        return price;
    }
    return platform::formatNumber(*value * (close > 1000000 ? 10000 : 100));
}

/// The stored close of the stock's newest day up to the date; nothing for a code the master
/// lacks or a stock without days.
std::optional<float> storedclose(const std::string& code, platform::DateTime date)
{
    const std::optional<double> number = platform::parseNumber(code);
    const std::optional<std::int32_t> value = number ? platform::toInt32(*number) : std::nullopt;
    // Codes that are not numeric or do not fit 32 bits end here too, before the store is asked to
    // load anything.
    if (!value || store::stockmasterrow(*value) == -999) {
        return std::nullopt;
    }
    // The load fills the store's shared day index and bars and makes this stock the current one,
    // so the close must be read before another stock is loaded.
    store::dailypriceloadbare(store::currentstockselect(*value), date);
    if (store::newestdayindex < 1) {
        return std::nullopt;
    }
    return store::dailybars[store::newestdayindex].close;
}

}  // namespace

optionpaths optiontablepaths(const std::string& chosen)
{
    const fs::path path(chosen);
    const fs::path above = path.parent_path().parent_path();
    const std::string name = path.filename().string();
    return {(above / "optionc" / name).string(), (above / "optionp" / name).string(),
            (above / "optionall").string() + "/"};
}

conversionresult optiontrans(const std::string& path, const std::string& combinedfolder)
{
    conversionresult result;
    const std::optional<std::vector<std::string>> lines = inputlines(path, result.failure);
    if (!lines) {
        return result;
    }
    std::vector<optiontable> tables;
    optionreader reader;
    // The whole file is read before the first write, so a refused line leaves no table half
    // converted.
    for (std::size_t i = 0; i < lines->size(); ++i) {
        if (!reader.read((*lines)[i], tables)) {
            result.failure = download::atline("オプションファイルの日付行（yymmdd）が違うか、日付行の前に値があります。",
                                              static_cast<int>(i) + 1, (*lines)[i]);
            return result;
        }
    }
    std::error_code error;
    fs::create_directories(combinedfolder, error);
    const fs::path folder = fs::path(path).parent_path();
    for (const optiontable& table : tables) {
        const fs::path kindfile = folder / ((table.kind == "0" ? "C" : "P") + table.date + ".txt");
        // This file is replaced but the combined one below is appended to, so converting a table
        // again leaves one copy here and adds its lines there once more.
        if (std::optional<std::string> failure = writelines(kindfile.string(), table.lines)) {
            result.failure = *failure;
            return result;
        }
        // Set anew for each table, so after several tables the result names the combined file of
        // the last one.
        result.output = (fs::path(combinedfolder) / ("O" + table.date + ".txt")).string();
        result.failure = appended(result.output, table.lines);
        if (!result.failure.empty()) {
            return result;
        }
    }
    return result;
}

conversionresult cyoukantrans(const std::string& path)
{
    conversionresult result;
    const std::optional<std::vector<std::string>> lines = inputlines(path, result.failure);
    if (!lines) {
        return result;
    }
    // The date from the first line serves twice, as the first output line and in the output's file
    // name.
    const std::string date = lines->empty() ? std::string() : common::textmid(lines->front(), 3, 6);
    std::vector<std::string> out{date};
    for (const std::string& line : *lines) {
        const std::string kind = common::textmid(line, 9, 1);
        if (kind != "0" && kind != "6") {
            continue;
        }
        std::vector<std::string> tokens;
        for (const std::string& token : common::textsplit(line, " ")) {
            if (!token.empty()) {
                tokens.push_back(token);
            }
        }
        // Short records are padded with empty tokens so that index 6 exists; longer ones keep
        // their length.
        tokens.resize(std::max<std::size_t>(tokens.size(), 7));
        // Kind 0 is written as 1 and kind 6 as 2. Token 5 is left out of the values that follow.
        std::string text = common::textmid(line, 12, 4) + "," + (kind == "0" ? "1" : "2") + "," +
                           common::textmid(tokens[0], 16);
        for (std::size_t t : {1, 2, 3, 4, 6}) {
            text += "," + tokens[t];
        }
        out.push_back(text);
    }
    result.output = (fs::path(path).parent_path() / ("w" + date + ".txt")).string();
    result.failure = appended(result.output, out);
    return result;
}

conversionresult kabukatutrans(const std::string& path)
{
    conversionresult result;
    const std::string filename = fs::path(path).filename().string();
    const section* chosen = nullptr;
    for (const section& candidate : sections) {
        if (filename == candidate.listname) {
            chosen = &candidate;
        }
    }
    // The name must match a section exactly, and this is settled before a file is opened.
    if (chosen == nullptr) {
        result.failure = "入力ファイルが違います。\r\nプライム銘柄.txt\r\nスタンダード銘柄.txt\r\nグロース銘柄.txt\r\nを指定して下さい。";
        return result;
    }
    const std::optional<std::vector<std::string>> list = inputlines(path, result.failure);
    if (!list) {
        return result;
    }
    const std::string heading = list->empty() ? std::string() : list->front();
    const std::optional<platform::DateTime> date = platform::parseDate(heading);
    if (!date) {
        result.failure = download::atline("銘柄ファイルの日付（yyyymmdd）が違います。", 1, heading);
        return result;
    }
    const fs::path folder = fs::path(path).parent_path();
    const std::optional<std::vector<std::string>> prices =
        inputlines((folder / (chosen->prefix + common::textmid(heading, 3, 6))).string(), result.failure);
    if (!prices) {
        return result;
    }
    // The price lines are split once up front, since the loop below scans them again for each
    // listed stock.
    std::vector<common::TextParts> pricelines;
    pricelines.reserve(prices->size());
    for (const std::string& line : *prices) {
        pricelines.push_back(common::textsplit(line, ","));
    }
    std::vector<std::string> out{heading};
    // The heading line runs through this loop too; it yields output only if some price line's
    // tenth field starts with it.
    for (const std::string& line : *list) {
        const common::TextParts fields = common::textsplit(line, ",");
        if (fields[1].empty()) {
            continue;
        }
        for (const common::TextParts& price : pricelines) {
            // TextParts counts fields from 1, so this is the tenth field, and the size test guards
            // it. The first price line that starts with the code wins; the break below skips the
            // rest.
            if (price.size() < 10 || !price[10].starts_with(fields[1])) {
                continue;
            }
            // Asked only after a match, because each call loads the stock's daily bars.
            const std::optional<float> close = storedclose(fields[1], *date);
            std::string text = fields[1] + "," + (fields.size() >= 2 ? fields[2] : "") + "," +
                               (fields.size() >= 3 ? fields[3] : "");
            // Fields 2 to 5 are the prices to scale; without a stored close they go out as
            // written. Field 7 is copied unscaled.
            for (int f = 2; f <= 5; ++f) {
                text += "," + (close ? scaledprice(price[f], *close) : price[f]);
            }
            out.push_back(text + "," + price[7]);
            break;
        }
    }
    result.output = (folder / (chosen->name + heading + ".txt")).string();
    result.failure = appended(result.output, out);
    return result;
}

}  // namespace qarn::maintenance
