#pragma once
// The record files the loaders read, kept open from one load to the next: a pass over
// every stock would otherwise open and close each block file once per stock.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/mapped_file.h"

#include "store/fields.h"

namespace qarn::store {

/// The record file at the path, opened on first use (created empty when missing, as
/// RecordFile does) and kept open. Every call first checks that the path still names the
/// opened file: a file replaced (written aside and renamed) or deleted since is opened
/// afresh; a file written in place is read as it is now, the handle being the file's.
/// The reference holds until the next call.
RecordFile& cachedrecordfile(const std::string& path, std::size_t recordlength);

/// The mapping of the record file at the path as cachedrecordfile finds it, kept with the
/// file from one pass to the next (a pass then maps nothing anew, nor unmaps it); null when
/// the file is missing, empty or cannot be mapped. Held, it stays whole after the file is let go.
std::shared_ptr<const platform::MappedFile> cachedrecordmap(const std::string& path, std::size_t recordlength);

/// Closes every kept file (tests; a writer may call it, it never needs to).
void closecachedrecordfiles();

/// While one lives, a kept file is identified once, at its first use in the pass, and not
/// stat'ed again: a pass over every stock reads each file as it was when the pass first
/// used it. A file replaced during the pass is noticed by the first call after it ends.
class RecordFilePass {
public:
    RecordFilePass();
    ~RecordFilePass();
    RecordFilePass(const RecordFilePass&) = delete;
    RecordFilePass& operator=(const RecordFilePass&) = delete;
};

}  // namespace qarn::store
