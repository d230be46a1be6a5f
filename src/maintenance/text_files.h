#pragma once
// Text files the maintenance tools write whole: lines ended by CR LF, replaced through a
// temporary file so that a failure leaves the old file as it was.

#include <optional>
#include <string>
#include <vector>

namespace qarn::maintenance {

/// The lines, each ended by CR LF.
std::string crlftext(const std::vector<std::string>& lines);

/// Writes the UTF-8 lines in code page 932 in place of the file ("?" for a character code
/// page 932 lacks); the failure, or nothing.
std::optional<std::string> writelines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace qarn::maintenance
