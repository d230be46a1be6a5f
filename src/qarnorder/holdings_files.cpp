/*
 * Works out how an order changes the holdings files, without writing them. holdingsnames picks the
 * files from account, trade kind, system and program number; holdingschanges reads each one and
 * has holdingsafter compute its new bytes; holdingsrefusal then judges an exit by the bytes from
 * before the order. Writing is left to the caller. New holdings go at the end, which makes the
 * order of lines the order of age that exits rely on.
 */
#include "holdings_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "platform/registry.h"

namespace qarn::orderstandin {
namespace {

constexpr std::int32_t neworder = 0;
constexpr std::int32_t exitorder = 1;

/// Message ids 1 to 5 are orders (for manual execution, real, simulated, over recorded
/// data, simulated of a kind-2 position); 0 is the probe, 10 and above are notices.
bool isorder(const orderfields& fields) { return fields[field::messageid] >= 1 && fields[field::messageid] <= 5; }

/// The kind of holding the order makes or closes: "現物", "信用買い", … ; "" for none.
std::string holdingkind(const orderfields& fields)
{
    const std::int32_t kind = fields[field::tradekind];
    if (fields[field::ordertype] == neworder) {
        switch (kind) {
        case 0: return "現物";
        case 2: return "信用買い";
        case 3: return "信用売り";
        case 6: return "先物買い";
        case 7: return "先物売り";
        default: return "";
        }
    }
    if (fields[field::ordertype] == exitorder) {
        // An exit names the trade that closes: buying back closes a short, selling a long.
        switch (kind) {
        case 1: return "現物";    // 現物売り
        case 2: return "信用売り";  // 信用買い
        case 3: return "信用買い";  // 信用売り
        case 4: return "信用売り";  // 現渡し
        case 5: return "信用買い";  // 現引き
        case 6: return "先物売り";  // 先物買い
        case 7: return "先物買い";  // 先物売り
        default: return "";
        }
    }
    return "";
}

// Accepts the text only when strtod consumes all of it, so a field such as 100x is no number and
// its line is left alone.
std::optional<double> number(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return *end == '\0' ? std::optional<double>(value) : std::nullopt;
}

std::string numbertext(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Keeps empty parts, so the units stay at index 3 even when the name is empty: 7203,,1500,100
// gives four parts. Text without a separator gives one part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    for (std::size_t at = 0;; ++at) {
        const std::size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end - at));
        if (end == std::string::npos) {
            return parts;
        }
        at = end;
    }
}

// A final line without a newline still counts, and a closing newline adds no empty line. Blank
// lines inside the text are kept.
std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> found;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        found.push_back(line);
        at = end + 1;
    }
    return found;
}

/// The stock's line of the new holding.
std::string holdingline(const orderfields& fields, std::time_t received)
{
    std::string moment = ticktimetext(fields);
    if (moment.empty()) {
        moment = localtimetext(received);
    }
    // Cuts the moment by position: the date is characters 0 to 9 and the time starts at 11, so
    // both sources of the text must keep that layout.
    return std::to_string(fields[field::stockcode]) + ",," + tickpricetext(fields) + "," +
           std::to_string(fields[field::units]) + "," + moment.substr(11) + "," + moment.substr(0, 10);
}

/// The lines with the exit's units taken away from the stock's holdings, oldest first.
std::vector<std::string> takenaway(const std::vector<std::string>& held, const orderfields& fields)
{
    // An exit of 150 against two lines of 100 drops the first, leaving 50 to take, and rewrites
    // the second as 50. Units beyond what is held have no effect.
    double remaining = fields[field::units];
    std::vector<std::string> kept;
    for (const std::string& line : held) {
        std::vector<std::string> parts = split(line, ',');
        const auto code = parts.size() >= 4 ? number(parts[0]) : std::nullopt;
        const auto quantity = code ? number(parts[3]) : std::nullopt;
        // Keeps other stocks, unreadable lines and everything after the exit is filled. The order
        // of the tests matters: quantity exists only if code does, so code may be dereferenced
        // after it.
        if (remaining <= 0 || !quantity || *code != fields[field::stockcode] || *quantity <= 0) {
            kept.push_back(line);
            continue;
        }
        const double taken = std::min(*quantity, remaining);
        remaining -= taken;
        if (taken < *quantity) {
            parts[3] = numbertext(*quantity - taken);
            std::string shortened = parts[0];
            for (std::size_t k = 1; k < parts.size(); ++k) {
                shortened += "," + parts[k];
            }
            kept.push_back(shortened);
        }
    }
    return kept;
}

/// The units of the stock the file's lines hold.
double heldunits(const std::string& bytes, std::int32_t code)
{
    // Counts by the same tests as takenaway, so units found here are units an exit can take.
    double held = 0;
    for (const std::string& line : lines(bytes)) {
        const std::vector<std::string> parts = split(line, ',');
        const auto stock = parts.size() >= 4 ? number(parts[0]) : std::nullopt;
        const auto quantity = stock ? number(parts[3]) : std::nullopt;
        if (quantity && *stock == code && *quantity > 0) {
            held += *quantity;
        }
    }
    return held;
}

}  // namespace

std::string holdingsfolder()
{
    std::string folder = platform::RegistryStore(platform::defaultRegistryFolder())
                             .value("QARN", "Addin", "DadiVudeAppPath", "");
    // holdingschanges joins folder and name by plain concatenation, so the slash is needed. An
    // empty setting stays empty, which ordertake reads as no holdings to keep.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::vector<std::string> holdingsnames(const orderfields& fields)
{
    const std::string kind = holdingkind(fields);
    if (!isorder(fields) || kind.empty()) {
        return {};
    }
    const bool futures = kind.starts_with("先物");
    // Futures ignore the account code; for the rest, a code other than 0 counts as 特定口座.
    const std::string account = futures ? "先物口座" : fields[field::accountcode] == 0 ? "一般口座" : "特定口座";
    const std::string prefix = account + "_持ち株情報_" + kind;
    // 3007 gives system 7 and the suffix _007; 3000 gives 0 and no suffix.
    const std::int32_t system = fields[field::analysissystemnumber] % 1000;
    char suffix[8] = "";
    if (system > 0) {
        std::snprintf(suffix, sizeof suffix, "_%03d", static_cast<int>(system));
    }
    return {prefix + suffix + ".txt", prefix + "_証券会社_" + std::to_string(fields[field::orderprogramnumber]) + ".txt"};
}

std::string holdingsafter(const std::string& bytes, const orderfields& fields, std::time_t received)
{
    std::vector<std::string> held = lines(bytes);
    if (fields[field::ordertype] == neworder) {
        held.push_back(holdingline(fields, received));
    } else {
        held = takenaway(held, fields);
    }
    // Line ends are written anew, so a bare LF in the input comes out as CR LF.
    std::string after;
    for (const std::string& line : held) {
        after += line + "\r\n";
    }
    return after;
}

std::optional<std::vector<holdingschange>> holdingschanges(const std::string& folder, const orderfields& fields,
                                                           std::time_t received)
{
    std::vector<holdingschange> changes;
    for (const std::string& name : holdingsnames(fields)) {
        holdingschange change{folder + name, std::nullopt, ""};
        std::error_code failed;
        const bool held = std::filesystem::exists(change.path, failed);
        if (failed) {
            return std::nullopt;
        }
        // The assignment inside the test stores the bytes read. An existing file that cannot be
        // read stops the order, since taking it as empty would overwrite its holdings.
        if (held && !(change.before = platform::readFileBytes(change.path))) {
            return std::nullopt;
        }
        change.after = holdingsafter(change.before.value_or(""), fields, received);
        changes.push_back(change);
    }
    return changes;
}

std::string holdingsrefusal(const orderfields& fields, const std::vector<holdingschange>& changes)
{
    if (fields[field::ordertype] != exitorder || changes.empty()) {
        return "";
    }
    // Units in one of the files are enough, even when the other has none.
    for (const holdingschange& change : changes) {
        if (heldunits(change.before.value_or(""), fields[field::stockcode]) > 0) {
            return "";
        }
    }
    return "返済できる持ち株がありません（" + changes.front().path.filename().string() + "）";
}

}  // namespace qarn::orderstandin
