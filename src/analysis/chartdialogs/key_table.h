#pragma once
// The key table as the key-assignment dialog keeps it: the command list in the dialog's
// order, the 33 default bindings, and preparing the table read at start-up (creating it
// when there is none, upgrading the tables of the older 100- and 116-key lists).

#include <cstdint>
#include <string>
#include <vector>

namespace qarn::analysis {

struct keycommandentry {
    std::int16_t code;
    std::string name;
};

/// The command list in the dialog's order (not sorted); position 0 is "（なし）", code 0.
const std::vector<keycommandentry>& keycommandlist();
/// The first position in the command list with the code; 0 ("（なし）") when none has it.
int keycommandposition(std::int16_t code);

/// Prepares the key table as keytableload left it: with keycount 0 every one of the 122
/// keys gets its default binding; with 100 or 116 rows the key fields of every row are set
/// anew and the rows past those read are unbound (with 100 rows the four left and right
/// arrow keys get their defaults); in these three cases the table grows to 122 rows and is
/// written, unless writefile is false (a file that could not be read stays as it is).
/// Any other count leaves the table as read.
void keytableprepare(bool writefile = true);

}  // namespace qarn::analysis
