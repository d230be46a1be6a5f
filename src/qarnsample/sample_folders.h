#pragma once
// Whether the sample can be made in its folders: each one empty or not there yet, and one
// the sample can make and write into. Decided by looking only, so that a refused run leaves
// no byte and no folder behind.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qarn::sample {

/// The refusal of the first folder that holds anything, cannot be made or cannot be
/// written, naming it and why; nothing when the sample can be made in each.
std::optional<std::string> samplefoldersrefusal(const std::vector<std::filesystem::path>& folders);

}  // namespace qarn::sample
