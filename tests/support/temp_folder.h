#pragma once
// A fresh folder under the test temporary directory, removed with everything in it: when it
// goes, and when an interrupt, a termination or an abort ends the program first.

#include <filesystem>
#include <string>

namespace qarn::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    int slot_ = -1;  // where a signal finds it; -1 none
};

/// Writes the bytes to the file, replacing it (test fixtures).
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
/// The bytes of the file; throws when it is missing (or no file), which fails the test.
std::string readBytes(const std::filesystem::path& file);

}  // namespace qarn::testing
