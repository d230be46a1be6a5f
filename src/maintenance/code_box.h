#pragma once
// The stock-code boxes of the user window's price and company tabs, and the window's help
// topics.

#include <optional>
#include <string>
#include <string_view>

#include "maintenance/form_state.h"

namespace qarn::maintenance {

/// The caption of a special word of the code box ("*fnallcode", "brandfile" ...), compared
/// exactly, case included; nothing for any other text.
std::optional<std::string> specialwordcaption(std::string_view text);

struct codeboxcheck {
    enum class outcome { specialword, found, notfound, unreadable };
    outcome kind = outcome::unreadable;
    /// The two name labels: a special word's caption and "", or the stock's registered name
    /// and reading.
    std::string name;
    std::string reading;
};

/// The code box left: a special word changes no stock; else the text is taken as a stock
/// code and made the chart stock (codeboxslot set), its daily bars loaded as of today.
/// A code that is not in the stock master has been reported by the lookup.
codeboxcheck codeboxleave(formstate& state, std::string_view text);

/// Says, naming the box, that a code box refused a text that reads as no stock code; an
/// empty box says nothing, and a code the master lacks has been said by its lookup.
void codetextrefused(std::string_view text);

/// The company tab's code box left: "*accountfile" names the list file; else the text is
/// taken as a stock code and made the chart stock (codeboxslot set).
codeboxcheck companycodeleave(formstate& state, std::string_view text);

/// The help topic of the user window's tab; on the viewer's tab it depends on the file
/// the path names. Nothing where the help button does nothing.
std::optional<int> helptopic(int tab, std::string_view showtext);

}  // namespace qarn::maintenance
