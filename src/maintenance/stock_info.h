#pragma once
// The stock information form of both maintenance windows: a stock's names, industry and
// listing kind shown from the master and the kana index, and the one-stock code-list line
// that applies the form's values through the kana index and master corrections.

#include <optional>
#include <string>

#include "maintenance/form_state.h"

namespace qarn::maintenance {

/// What the form shows of a stock: its display name, registered name and reading, and the
/// items of the industry and listing lists (-1 selects none).
struct stockinfo {
    std::string name;
    std::string registeredname;
    std::string reading;
    int industryitem = -1;
    int listingitem = -1;
};

/// The code box left: the text as a stock code made the chart stock (codeboxslot set);
/// nothing when it is no number or the master lacks it (the lookup has said so).
std::optional<stockinfo> stockinfoshow(formstate& state, const std::string& codetext);

/// The form's values to apply to the stock of the code.
struct stockinfoedit {
    std::string code;
    std::string registeredname;
    std::string reading;
    int industryitem = -1;
    int listingitem = -1;
    /// A short name given through the name input; the stored name stays without one.
    std::optional<std::string> newname;
};

/// The stock line of the edit, CR LF ended: the names cut before their first half-width
/// blank; sector (item + 1) x 10, or 500 for "未登録"; listing kind item + 1 and listing
/// code 1, 2, 3, 1, 1 by item; the stock's own rank; the stored short name unless a new
/// one is given (then cut before a blank and to 8 characters). Nothing when the master
/// lacks the code (the lookup has said so).
std::optional<std::string> stockinfoline(const stockinfoedit& edit);

}  // namespace qarn::maintenance
