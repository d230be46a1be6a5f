/*
 * Decides what the text of a stock-code box means when the box is left, and which help topic
 * belongs to a tab. Special words are tried first and leave the form state alone; other text goes
 * through codeboxlookup, which selects the stock and records its slot. Only the price tab's box
 * then loads daily bars. Messages for unreadable text are kept apart in codetextrefused, so
 * checking a box and complaining about it are separate calls.
 */
#include "maintenance/code_box.h"

#include <array>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "maintenance/company_page_download.h"
#include "maintenance/system_file_view.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "store/daily_loader.h"
#include "store/kana_index.h"
#include "store/stock_lookup.h"

namespace qarn::maintenance {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> specialwords{{
    {"*fnallcode", "全銘柄対象（コンバートの時のみ）"},
    {"*fnmakeallcode", "全銘柄対象（株ぽるてむ公開用のデータ作成）"},
    {"*fnsamplecode", "サンプル銘柄対象"},
    {"brandfile", "株価修正用銘柄"},
    {"accountfile", "決算書取得銘柄"},
}};

}  // namespace

std::optional<std::string> specialwordcaption(std::string_view text)
{
    for (const auto& [word, caption] : specialwords) {
        if (text == word) {
            return std::string(caption);
        }
    }
    return std::nullopt;
}

namespace {

/// The text taken as a stock code and made the chart stock, codeboxslot set: its names
/// when the master holds it.
codeboxcheck codeboxlookup(formstate& state, std::string_view text)
{
    using outcome = codeboxcheck::outcome;
    // The text must read as a number and that number must convert to 32 bits. If either step
    // fails, the default result, unreadable, goes back and codeboxslot keeps its former value.
    std::optional<double> value = platform::parseNumber(text);
    std::optional<std::int32_t> code = value ? platform::toInt32(*value) : std::nullopt;
    if (!code) {
        return {};
    }
    // The slot is stored before it is tested, so after a code the master lacks codeboxslot holds
    // -999 and not the previous stock.
    state.codeboxslot = store::currentstockselect(*code);
    if (state.codeboxslot == -999) {
        return {outcome::notfound, "", ""};
    }
    codeboxcheck found{outcome::found, "", ""};
    store::indexnameget(*code, found.name, found.reading);
    found.name = common::blanktrimright(found.name);
    found.reading = common::blanktrimright(found.reading);
    return found;
}

}  // namespace

codeboxcheck codeboxleave(formstate& state, std::string_view text)
{
    if (std::optional<std::string> caption = specialwordcaption(text)) {
        return {codeboxcheck::outcome::specialword, *caption, ""};
    }
    codeboxcheck check = codeboxlookup(state, text);
    // Bars are loaded only for a stock that was found, which keeps the -999 slot away from the
    // loader.
    if (check.kind == codeboxcheck::outcome::found) {
        store::dailypriceloadbare(state.codeboxslot, platform::today());
    }
    return check;
}

void codetextrefused(std::string_view text)
{
    const std::optional<double> value = platform::parseNumber(text);
    // Uses the same two conversions as codeboxlookup, so the warning appears for exactly the
    // non-empty texts that lookup calls unreadable.
    if (!text.empty() && !(value && platform::toInt32(*value))) {
        platform::notifier().message(platform::programtitle, common::numberrefused("銘柄コード"),
                                     platform::MessageIcon::Warning);
    }
}

codeboxcheck companycodeleave(formstate& state, std::string_view text)
{
    if (text == companylistword) {
        return {codeboxcheck::outcome::specialword, "ファイルに指定された銘柄の情報取得", ""};
    }
    // Unlike codeboxleave, this loads no daily bars.
    return codeboxlookup(state, text);
}

std::optional<int> helptopic(int tab, std::string_view showtext)
{
    switch (tab) {
    case 0:
        return 600050;
    case 1:
        return 600060;
    case 3:
        // A path that names no system file is turned into -1 so that the default branch can answer
        // it together with files that have no topic.
        switch (systemfileof(showtext).value_or(static_cast<systemfile>(-1))) {
        case systemfile::sys:
            return 600010;
        case systemfile::add:
            return 600015;
        case systemfile::del:
            return 600020;
        case systemfile::ind:
            return 600025;
        default:
            return std::nullopt;
        }
    case 4:
        return 600030;
    case 5:
        return 600040;
    default:
        return std::nullopt;
    }
}

}  // namespace qarn::maintenance
