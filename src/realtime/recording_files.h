#pragma once
// The files the tick recording keeps open between the updates of one clock second: the
// minute-bar day files and qarn.rtw, whose records each update reads and writes under
// their exclusive locks (released when the update ends, so that readers see it whole), and
// the tick files it appends to. Opening, locking and closing several files for each of
// thousands of updates a second was most of their cost. The files are closed together at
// the end of each clock second (tickfilessync), when the window closes and the day rolls
// over, and whenever a write fails; a file replaced or removed meanwhile is opened afresh,
// so that no update goes to a file no longer in the folder.

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/record_file.h"

namespace qarn::realtime {

/// The record file at the path, open for reading and writing (created when missing).
/// Throws platform::FileError when it cannot be opened.
std::shared_ptr<platform::RecordFile> recordingrecordfile(const std::string& path, std::size_t recordlength);

/// The text file at the path, open for appending; nothing when it cannot be opened.
platform::AppendFile* recordingappendfile(const std::string& path, platform::WriteResult& failure);

/// Syncs the open text file's data; false when it is not open here.
bool recordingappendsync(const std::string& path, platform::WriteResult& result);

/// Closes every file kept open.
void recordingfilesclose();

}  // namespace qarn::realtime
