#pragma once
// The editor's builders for what is not an analysis item: the arithmetic, logic, relation,
// bracket and numeric-function lists, the number field and the bound of Max and Min. Each
// gives a pending text that 項目確定 inserts into the formula box.

#include <string>
#include <string_view>
#include <vector>

namespace qarn::analysis {

enum class OperatorList { Arithmetic, Logic, Relation, Bracket, Function };

/// The design-time entries of a list, in order (the logic list before its per-use filter).
const std::vector<std::string>& operatorentries(OperatorList list);

/// The pending text of an entry, taken from its first characters: "> （大きい）" gives
/// "> ", "And（かつ）" gives "And" and CR LF, "Max（最大値）" gives "Ｍａｘ()? ". An entry
/// that matches no row, or no entry, gives "".
std::string operatorpending(OperatorList list, std::string_view entry);

/// The two function texts that take a bound before they are inserted.
inline constexpr std::string_view maxpending = "Ｍａｘ()? ";
inline constexpr std::string_view minpending = "Ｍｉｎ()? ";
inline bool needsbound(std::string_view pending) { return pending == maxpending || pending == minpending; }

/// The text 項目確定 inserts for a pending text: Max and Min with a numeric bound become
/// "Ｍａｘ(" bound ")? " (without one, nothing); any other text stays.
std::string functioncomplete(std::string_view pending, std::string_view bound);

/// The pending text of the number field: the text as typed and a blank when it converts to
/// a 32-bit integer, else "".
std::string numberpending(std::string_view text);

}  // namespace qarn::analysis
