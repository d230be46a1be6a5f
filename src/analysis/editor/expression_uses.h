#pragma once
// What the expression editor does differently for each of its uses (exprmode 0 to 10):
// caption, rows shown, catalogue filter, logic list, help topic, and the set-up and
// hand-back of the formula through the transfer globals (expression_transfer.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_hooks.h"

namespace qarn::analysis {

/// Where the display-name row (表示項目) stands: hidden, in place of the title row, or
/// below the title in place of the result-location row.
enum class NameRow { Hidden, TitlePlace, LocationPlace };

struct ExpressionUse {
    std::string caption;       // window caption
    std::string titlelabel;    // caption of the title row
    NameRow namerow = NameRow::Hidden;
    bool titleshown = true;
    bool logicshown = true;    // the logic and relation lists with their labels
    int helpcontext = 0;
};

/// The use's layout, or nothing outside 0 to 10.
std::optional<ExpressionUse> expressionuse(int exprmode);

/// The catalogue filter code of the use; nothing keeps the whole catalogue (use 1 with a
/// data slot outside 0 to 9, a use outside 0 to 10).
std::optional<int> itemfiltercode(int exprmode, int dataitemslot);

/// The design-time entries of the logic list.
const std::vector<std::string>& logicentries();
/// The logic list for a code (the use): every entry for 5, none above 10, else all but Not.
std::vector<std::string> logiccombofilter(int code, const std::vector<std::string>& entries);

/// What the set-up of uses 1 to 10 puts into the window: the display name, the formula
/// laid out for editing, and the title (empty where the use has none).
struct ExpressionFields {
    std::string name;
    std::string formula;
    std::string title;
};
ExpressionFields expressionsetup(int exprmode);

/// ＯＫ of uses 1 to 10: writes the use's globals from the window's texts (the box is the
/// formula box's text, line breaks and all); an empty box hands back the empty formula and
/// the default name and title of the slot.
void expressionhandback(int exprmode, const ExpressionFields& window);

/// The opener's side of uses 1 to 10: sets exprmode and the use's globals from a row, and
/// reads the globals back into the row.
void expressionrowput(const settings::ExpressionRow& row);
void expressionrowtake(settings::ExpressionRow& row);

}  // namespace qarn::analysis
