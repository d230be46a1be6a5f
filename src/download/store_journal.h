#pragma once
// The rollback journal of an import: every store file the import changes is written
// through it, and it remembers what each file held before its first change (the whole of
// a small file, the records of a large one, and its length), so that a failure half-way
// puts every file back exactly as it was.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/record_file.h"

namespace qarn::download {

class storejournal {
public:
    storejournal();
    ~storejournal();
    storejournal(const storejournal&) = delete;
    storejournal& operator=(const storejournal&) = delete;

    /// Remembers the whole file as it is now, or that it is missing (first call only).
    void keepfile(const std::string& path);

    /// Length of the file in bytes, -1 when it is missing.
    std::int64_t length(const std::string& path);
    /// Record n into the buffer; false (zeros) when the file does not hold all of it. A
    /// missing file is not created.
    bool read(const std::string& path, std::int64_t n, std::span<std::uint8_t> buffer);
    platform::Bytes read(const std::string& path, std::size_t recordlength, std::int64_t n);
    /// Writes record n (the file created or extended as needed), remembering first what
    /// the file held there.
    void write(const std::string& path, std::int64_t n, std::span<const std::uint8_t> bytes);
    /// Replaces the whole file, remembering it first.
    void replace(const std::string& path, std::string_view bytes);
    /// Copies a file over another, remembering the target first.
    void copy(const std::string& from, const std::string& to);
    /// Appends bytes to a text file (created when missing), remembering it first.
    void append(const std::string& path, std::string_view bytes);

    /// Puts every file back as it was before its first change, newest change first, and
    /// forgets them. Returns false when a file could not be put back.
    bool rollback();
    /// Forgets what was kept: the changes stand.
    void commit();
    /// Closes the files kept open for record writes (before others replace them).
    void closefiles();

private:
    struct kept {
        bool whole = false;
        std::optional<std::string> content;  // whole: the bytes, nothing when missing
        std::int64_t length = -1;            // records: the length before, -1 missing
        std::map<std::int64_t, platform::Bytes> records;  // byte offset -> the bytes that existed there
    };

    kept& entry(const std::string& path);
    static bool restorerecords(const std::string& path, const kept& k);
    platform::RecordFile& open(const std::string& path, std::size_t recordlength);

    std::map<std::string, kept> files_;
    std::map<std::string, int> order_;  // first-change order, to undo newest first
    std::map<std::string, std::unique_ptr<platform::RecordFile>> open_;
};

/// The journal of the running import.
storejournal& importjournal();

}  // namespace qarn::download
