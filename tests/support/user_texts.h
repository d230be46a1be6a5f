#pragma once
// Whether a text a user reads holds English words of the program's own: what no box, status
// line or report may show. The system's account of an error (strerror's text, which a
// message may end with in brackets) and paths or file names pass; two English words in a
// row, or a text with letters and no Japanese at all, do not.

#include <optional>
#include <string>
#include <string_view>

namespace qarn::testing {

/// The English words found in the text (the first run of them), or nothing.
std::optional<std::string> englishin(std::string_view text);

}  // namespace qarn::testing
