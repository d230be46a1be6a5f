/*
 * Both runs read a list, fetch pages for its entries, pick values out of the markup by position
 * and write one text file at the end. usatickerrun gathers tickers through tickerpageread;
 * usaprofilerun combines the results of quotenamesread and profilefieldsread for a ticker in
 * profileline. Page lines are cut at ">", and the pieces count from 1. Commas are removed from
 * names and profile values because they separate the output fields. Problems collect in a
 * foreignoutcome, so a refused line or a failed page does not end a run.
 */
#include "maintenance/us_profiles.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/text_units.h"
#include "maintenance/text_files.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

constexpr std::size_t pagelinelimit = 8000;
// Lines of this many pieces or fewer hold no element the pages are read for.
constexpr std::size_t shortline = 20;
const std::string unregistered = "un-registration";
// Written for a company without a web site: a name that never resolves to a host.
const std::string nowebsite = "http://un-registration.invalid/";

struct exchangerow {
    std::string_view exchange;
    int listingcode;
    int listingkind;
};
// The first number is shared where the second is not: both Nasdaq markets have listing code 2, but
// their kinds are 2 and 3.
constexpr std::array<exchangerow, 6> exchanges = {{
    {"NYSE", 1, 1}, {"DJI", 1, 1}, {"SNP", 1, 1}, {"NasdaqNM", 2, 2}, {"NasdaqSC", 2, 3}, {"AMEX", 3, 4},
}};

struct sectorrow {
    std::string_view sector;
    std::string_view japanese;
    int industrycode;
};
constexpr std::array<sectorrow, 9> sectors = {{
    {"Basic Materials", "原材料", 10},
    {"Conglomerates", "複合企業", 20},
    {"Consumer Goods", "消費財", 30},
    {"Financial", "金融", 40},
    {"Healthcare", "ヘルスケア", 50},
    {"Industrial Goods", "産業資材", 60},
    {"Services", "サービス", 70},
    {"Technology", "テクノロジー", 80},
    {"Utilities", "公共", 90},
}};
// Matters only when the profile gave no sector, so it cannot override a sector read from the page.
constexpr std::array<std::string_view, 3> indextickers = {"^DJI", "^IXIC", "^GSPC"};

std::string inquotes(const std::string& text) { return "\"" + text + "\""; }

std::string withoutcommas(const std::string& text) { return common::charremove(text, ","); }

// A known sector wins; otherwise "^DJI" with an empty sector gives 指数 and 100, and an unknown
// sector gives 未登録 and 500. The sector field of these two fallback rows is empty, so profileline
// takes the sector text from the profile.
sectorrow sectorof(const std::string& sector, const std::string& ticker)
{
    for (const sectorrow& row : sectors) {
        if (row.sector == sector) {
            return row;
        }
    }
    const bool index = std::find(indextickers.begin(), indextickers.end(), ticker) != indextickers.end();
    return sector.empty() && index ? sectorrow{"", "指数", 100} : sectorrow{"", "未登録", 500};
}

exchangerow exchangeof(const std::string& exchange)
{
    for (const exchangerow& row : exchanges) {
        if (row.exchange == exchange) {
            return row;
        }
    }
    // An unknown or empty exchange shares listing code 3 with AMEX but has a kind of its own.
    return {"", 3, 5};
}

/// The lines of a page whose pieces are more than the short lines'.
std::vector<common::TextParts> longlines(const std::vector<std::string>& lines)
{
    std::vector<common::TextParts> kept;
    for (const std::string& line : lines) {
        common::TextParts parts = common::textsplit(line, ">");
        if (parts.size() > shortline) {
            kept.push_back(std::move(parts));
        }
    }
    return kept;
}

std::string progresstext(std::size_t done, std::size_t all) { return std::to_string(done) + "/" + std::to_string(all); }

double percent(std::size_t done, std::size_t all) { return 100.0 * static_cast<double>(done) / static_cast<double>(all); }

}  // namespace

std::vector<std::string> tickerpageread(const std::vector<std::string>& lines)
{
    std::vector<std::string> tickers;
    for (const std::string& line : lines) {
        const std::string piece = download::textpart(line, ">", 2);
        const common::TextParts parts = common::textsplit(piece, "<");
        // For "<primarySymbol>ABC</primarySymbol>" the second piece is "ABC</primarySymbol", whose
        // parts are "ABC" and "/primarySymbol". At most one ticker is taken from a line.
        if (line.find('>') != std::string::npos && parts.contains(2) && parts[2] == "/primarySymbol") {
            tickers.push_back(parts[1]);
        }
    }
    return tickers;
}

quotepagenames quotenamesread(const std::vector<std::string>& lines, const std::string& ticker)
{
    for (const common::TextParts& parts : longlines(lines)) {
        for (long long m = 1; m <= static_cast<long long>(parts.size()); ++m) {
            // Blanks go first, so "( NYSE : ABC )" is read as "(NYSE:ABC)" and matches the ticker
            // ABC.
            const std::string text = common::blankremove(parttext(parts, m));
            if (!text.starts_with("(")) {
                continue;
            }
            const std::string bracket = download::textpart(common::charremove(text, "("), ")", 1);
            // Brackets with other content are passed over; the first one that names the ticker
            // ends the search.
            if (download::textpart(bracket, ":", 2) == ticker) {
                return {withoutcommas(download::textpart(bracket, ":", 1)), inquotes(withoutcommas(parttext(parts, m - 1)))};
            }
        }
    }
    return {};
}

profilefields profilefieldsread(const std::vector<std::string>& lines, const std::string& ticker)
{
    // Fields not found stay empty, and a later match overwrites an earlier one, as the search runs
    // through all the long lines.
    profilefields fields;
    for (const common::TextParts& parts : longlines(lines)) {
        for (long long m = 1; m <= static_cast<long long>(parts.size()); ++m) {
            const std::string text = parttext(parts, m);
            if (text.ends_with(")")) {
                const common::TextParts names = common::textsplit(text, "(");
                const long long n = static_cast<long long>(names.size());
                const std::string& last = names[n];
                // Drops the closing bracket before the comparison: "ABC)" becomes "ABC".
                if (last.substr(0, last.size() - 1) == ticker) {
                    // A name with a bracket of its own splits into three: "Name (The) (ABC)" gives
                    // "Name ", "The) " and "ABC)", and the first two are joined again with the
                    // bracket that the split removed. With more brackets only the first part is
                    // kept.
                    fields.name = inquotes(withoutcommas(names[1]) + (n == 3 ? "(" + withoutcommas(names[2]) : ""));
                }
                continue;
            }
            // Without its blanks "Web Site:" matches the label as well.
            const std::string label = common::blankremove(text);
            if (label == "WebSite:") {
                fields.website = withoutcommas(parttext(parts, m + 1));
            } else if (label == "Sector:") {
                // The value of a sector or industry lies three pieces after its label, that of the
                // web site directly after; a change in the page's markup would shift these
                // offsets.
                fields.sector = withoutcommas(parttext(parts, m + 3));
            } else if (label == "Industry:") {
                fields.industry = withoutcommas(parttext(parts, m + 3));
            }
        }
    }
    return fields;
}

std::optional<std::string> profileline(const std::string& ticker, const quotepagenames& quote,
                                       const profilefields& profile)
{
    if (quote.name.empty() && profile.name.empty()) {
        return std::nullopt;
    }
    const exchangerow exchange = exchangeof(quote.exchange);
    const sectorrow sector = sectorof(profile.sector, ticker);
    const auto orunregistered = [](const std::string& text) { return text.empty() ? unregistered : text; };
    // Each page's name stands in for the other's in the third and fourth fields, while the fifth
    // holds the profile name alone and may be empty.
    return ticker + "," + std::to_string(exchange.listingcode) + "," + (quote.name.empty() ? profile.name : quote.name) +
           "," + (profile.name.empty() ? quote.name : profile.name) + "," + profile.name + "," +
           std::to_string(sector.industrycode) + "," + std::to_string(exchange.listingkind) + ",0," + quote.exchange + "," +
           std::string(sector.japanese) + "," + orunregistered(profile.sector) + "," + orunregistered(profile.industry) +
           "," + (profile.website.empty() ? nowebsite : profile.website);
}

foreignoutcome usatickerrun(const std::string& listpath, const toolprogress& progress)
{
    foreignoutcome outcome;
    const std::optional<std::vector<std::string>> list = listfileread(listpath, outcome.failure);
    if (!list) {
        return outcome;
    }
    const std::string folder = foreignfolder("yahoo");
    std::vector<std::string> out;
    for (std::size_t n = 0; n < list->size(); ++n) {
        progress(progresstext(n + 1, list->size()), percent(n + 1, list->size()));
        const common::TextParts fields = common::textsplit((*list)[n], ",");
        const std::string address = fields[1];
        const std::optional<double> number = fields.contains(2) ? platform::parseNumber(fields[2]) : std::nullopt;
        const std::optional<std::int64_t> whole = number ? platform::toInt64(*number) : std::nullopt;
        // Tested before the fetch: a line without a usable number or with another address scheme
        // is kept for the caller, and no page is requested for it.
        if (!whole || !(address.starts_with("http://") || address.starts_with("https://"))) {
            outcome.refusedlines.push_back((*list)[n]);
            continue;
        }
        const std::string page = pagefetchsaved({"", address, ""}, folder + "usaticker.htm", outcome.failedpages);
        for (const std::string& ticker : tickerpageread(download::listpagelines(page, pagelinelimit))) {
            out.push_back(ticker + "," + std::to_string(*whole) + "," + (fields.contains(3) ? fields[3] : std::string()));
        }
    }
    // Written once after the loop, even when lines were refused or no ticker was found.
    if (std::optional<std::string> failure = writelines(folder + "usaticker.txt", out)) {
        outcome.failure = *failure;
    }
    return outcome;
}

foreignoutcome usaprofilerun(const std::string& listpath, const toolprogress& progress)
{
    foreignoutcome outcome;
    // Checked before the list is read, so an unset host ends the run without a fetch.
    if (std::optional<std::string> unset = hostunset({{"worldquotepage_host", settings::worldquotepage_host}})) {
        outcome.failure = *unset;
        return outcome;
    }
    const std::optional<std::vector<std::string>> list = listfileread(listpath, outcome.failure);
    if (!list) {
        return outcome;
    }
    const std::string pagefile = foreignfolder("yahoo") + "usaprofile.htm";
    // Fetches one page of the quote server and cuts it into lines. Every call is given the same
    // page file and the same list of failed pages.
    const auto page = [&](const std::string& path) {
        return download::listpagelines(
            pagefetchsaved(download::hostpage("worldquotepage_host", settings::worldquotepage_host, path), pagefile,
                           outcome.failedpages),
            pagelinelimit);
    };
    std::vector<std::string> out;
    for (std::size_t n = 0; n < list->size(); ++n) {
        progress(progresstext(n + 1, list->size()), percent(n + 1, list->size()));
        const std::string ticker = std::string(common::textsplitpart((*list)[n], ",", 1));
        const quotepagenames quote = quotenamesread(page("/q?s=" + queryvalue(ticker)), ticker);
        const profilefields profile = profilefieldsread(page("/q/pr?s=" + queryvalue(ticker)), ticker);
        if (std::optional<std::string> line = profileline(ticker, quote, profile)) {
            out.push_back(*line);
        }
    }
    if (std::optional<std::string> failure = writelines(foreignfolder("yahoo") + "usaprofile.txt", out)) {
        outcome.failure = *failure;
    }
    return outcome;
}

}  // namespace qarn::maintenance
