#pragma once
// The pages of the settings dialog ini_Form as field tables: sixteen tabs, each with its
// help context.

#include <span>

#include "settings/settings_fields.h"

namespace qarn::settings {

/// The sixteen pages in tab order.
std::span<const Page> inidialogpages();

/// The help context of a tab; 400000 for a tab the dialog does not have.
int inidialoghelpcontext(int tab);

/// veawday and moveday from veaw_number and move_number, as storing the page sets them.
void chartactionderive();
/// The ranking viewer's current sort from ranksortkey and ranksortarray, as storing the
/// ranking page sets it.
void rankingderive();

}  // namespace qarn::settings
