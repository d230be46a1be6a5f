#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::platform {

/// Outcome of a write: success, or the reason it failed (for the caller's message).
class WriteResult {
public:
    static WriteResult success() { return WriteResult(); }
    static WriteResult failure(std::string reason) { return WriteResult(std::move(reason)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return reason_; }

private:
    WriteResult() = default;
    explicit WriteResult(std::string reason) : failed_(true), reason_(std::move(reason)) {}

    bool failed_ = false;
    std::string reason_;
};

/// The bytes of a file; nothing when it is missing or cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

/// The bytes of a file, "" when it is missing; nothing when it exists but cannot be read
/// (what a read-modify-write must not mistake for an empty file).
std::optional<std::string> readFileBytesOrEmpty(const std::filesystem::path& path);

/// Replaces the file with the bytes: written to a temporary file in the same folder,
/// flushed to disk and renamed over the old one, so a failure leaves the old file whole.
/// The folder must exist.
[[nodiscard]] WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Copies the file, replacing the target through a temporary file; the copy keeps the
/// source's modification time.
[[nodiscard]] WriteResult copyFileKeepingTime(const std::filesystem::path& from, const std::filesystem::path& to);

/// Flushes a file, or a folder's entries, to disk.
[[nodiscard]] WriteResult syncPath(const std::filesystem::path& path);

}  // namespace qarn::platform
