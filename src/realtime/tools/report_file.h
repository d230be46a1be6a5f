#pragma once
// The reports of the feed window's tools are replaced whole through a temporary file, so
// that a failure leaves the earlier report as it was.

#include <optional>
#include <string>
#include <string_view>

namespace qarn::realtime {

/// Replaces the file with the bytes; the reason it failed, which names the file.
std::optional<std::string> reportreplace(const std::string& path, std::string_view bytes);

}  // namespace qarn::realtime
