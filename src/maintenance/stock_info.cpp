/*
 * Translates between a stock's master record and the choices of an edit form, in both directions.
 * stockinfoshow selects a stock and turns its sector and listing numbers into list positions;
 * stockinfoline turns the positions back into numbers and hands a complete line to the code list
 * writer. Both rely on currentstockselect to set the shared current stock index, so the master
 * record may be read only after a successful selection.
 */
#include "maintenance/stock_info.h"

#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/numbers.h"
#include "store/code_list.h"
#include "store/kana_index.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr int industrycount = 33;  // the industries before "未登録"
constexpr int unregistered = 500;

/// The text without the blanks that pad it on the right.
std::string unpadded(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Text that isn't numeric gives no code, and so does a number that toInt32 can't turn into one.
std::optional<std::int32_t> codeof(const std::string& text)
{
    const std::optional<double> value = platform::isNumeric(text) ? platform::parseNumber(text) : std::nullopt;
    return value ? platform::toInt32(*value) : std::nullopt;
}

}  // namespace

std::optional<stockinfo> stockinfoshow(formstate& state, const std::string& codetext)
{
    const std::optional<std::int32_t> code = codeof(codetext);
    // The slot is kept in the form's state even when it is -999, so a failed lookup also replaces
    // the slot of the stock shown before.
    state.codeboxslot = code ? store::currentstockselect(*code) : -999;
    if (state.codeboxslot == -999) {
        return std::nullopt;
    }
    stockinfo shown;
    shown.name = store::currentcompanyname;
    store::indexnameget(*code, shown.registeredname, shown.reading);
    shown.registeredname = unpadded(shown.registeredname);
    shown.reading = unpadded(shown.reading);
    const store::stockmasterrecord& stock = store::stockmaster[store::currentstockindex];
    const int sector = stock.sectorcode;
    // Sector 10 gives item 0, 330 gives item 32 and 500 gives item 33, the entry after the
    // industries. Others, such as 335 or 340, give -1, no choice.
    shown.industryitem = sector == unregistered ? industrycount
                         : sector % 10 == 0 && sector >= 10 && sector <= industrycount * 10 ? sector / 10 - 1
                                                                                           : -1;
    // The listing type is preferred; the coarser listing code fills in only when the type is 0.
    const int listing = stock.listingtype != 0 ? stock.listingtype : stock.listingcode;
    shown.listingitem = listing >= 1 && listing <= 5 ? listing - 1 : -1;
    return shown;
}

std::optional<std::string> stockinfoline(const stockinfoedit& edit)
{
    const std::optional<std::int32_t> code = codeof(edit.code);
    const bool chosen = edit.industryitem >= 0 && edit.industryitem <= industrycount && edit.listingitem >= 0 &&
                        edit.listingitem <= 4;
    // The stock is selected last, so an incomplete edit or an unreadable code leaves the current
    // stock as it was.
    if (!chosen || !code || store::currentstockselect(*code) == -999) {
        return std::nullopt;
    }
    const store::stockmasterrecord& stock = store::stockmaster[store::currentstockindex];
    // A new name is cut at its first blank and then to 8 characters; without one the master's name
    // is kept, less its padding.
    const std::string name = edit.newname ? common::textleft(common::textbeforeblank(*edit.newname), 8)
                                          : unpadded(stock.companyname);
    // Items 3 and 4 share code 1 with item 0, so the code alone can't bring the item back. The
    // line therefore also carries item + 1: item 3 is written as code 1 and type 4.
    constexpr int listingcodes[] = {1, 2, 3, 1, 1};
    store::codelistfields fields;
    // The empty first element makes the fields count from 1, which is why count is 8 for nine
    // elements. Item 33 goes back to 500, item 0 to 10.
    fields.field = {"",
                    std::to_string(*code),
                    std::to_string(listingcodes[edit.listingitem]),
                    name,
                    common::textbeforeblank(edit.registeredname),
                    common::textbeforeblank(edit.reading),
                    std::to_string(edit.industryitem >= industrycount ? unregistered : (edit.industryitem + 1) * 10),
                    std::to_string(edit.listingitem + 1),
                    std::to_string(stock.stockrank)};
    fields.count = 8;
    return store::codelistlinewrite(fields);
}

}  // namespace qarn::maintenance
