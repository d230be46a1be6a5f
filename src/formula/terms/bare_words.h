#pragma once
// The two rewrites the first term stage makes before any word test: the 156 words that may
// be written bare become the word with "(0)", and during a weekly or monthly ranking run
// every non-numeric text takes its 週間 or 月間 form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::formula {

/// True for the 156 words that may be written without an argument list.
bool isbarealias(std::string_view text);

/// The text as stage 1 looks it up: an alias gets "(0)"; with rankingseriesmode 1 a text
/// that is not a number gets "週間" in front (a leading "前日比" becomes "前週比"), with any
/// other non-zero mode "月間" ("前月比"). Nothing when the text stays as it is.
std::optional<std::string> termrewrite(std::string_view text, std::uint8_t rankingseriesmode);

}  // namespace qarn::formula
