#pragma once
// Two small list tools appending to texts of the application folder: the added-stock list
// as "code,name" lines (追加銘柄.txt), and the repeated market-3 lines of the stocks of
// qarndata2.csv that have no line of market 1 or 2 before them (その他市場二重銘柄.txt).

#include <optional>
#include <string>

namespace qarn::maintenance {

/// Appends a line "code,name cut before its first blank" per entry of the added-stock list.
void addedlistprint();

/// Appends fields 1 to 3 of every market-3 line of a stock of qarndata2.csv after its
/// first one, while the stock has had no line of market 1 or 2; a field 2 that is no
/// number reads as 0. A missing input is the returned message.
std::optional<std::string> duplicatelisting();

}  // namespace qarn::maintenance
