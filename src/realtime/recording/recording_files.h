#pragma once
// The files the tick recording keeps open between the updates of one clock second: the
// minute-bar day files and qarn.rtw, whose records each update reads and writes under
// their exclusive locks (released when the update ends, so that readers see it whole), and
// the tick files it appends to. Opening, locking and closing several files for each of
// thousands of updates a second was most of their cost. The record files are closed at the
// end of each clock second (tickfilessync), and so is a tick file whose name no longer
// names it; all are closed when the window closes and the day rolls over, and whenever a
// write fails. A file replaced or removed meanwhile is opened afresh, so that no update
// goes to a file no longer in the folder.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/record_file.h"

namespace qarn::realtime {

/// Success, or why the file at the path cannot be opened when the file layer's fault hook
/// fails its opening (platform::ReplaceStep::open): every opening of a file an update of
/// the recording writes is a step of its own, as its writes are.
platform::WriteResult recordingopening(const std::string& path);

/// The record file at the path, open for reading and writing (created when missing).
/// Throws platform::FileError when it cannot be opened.
std::shared_ptr<platform::RecordFile> recordingwritefile(const std::string& path, std::size_t recordlength);

/// The record file at the path, open for reading and writing (created when missing) and
/// locked exclusively; a file kept open that was removed or replaced before the lock was
/// taken is opened afresh. Throws platform::FileError when it cannot be opened or locked.
std::shared_ptr<platform::RecordFile> recordinglockedfile(const std::string& path, std::size_t recordlength);

/// A text file open for appending and its length, as one look at it found them.
struct appendtarget {
    platform::AppendFile* file = nullptr;  // nothing when it cannot be opened, or was left missing
    std::int64_t length = 0;
    bool missing = false;  // no file was at the path, and none was made
};

/// What recordingappendfile does where no file is at the path.
enum class missingfile { create, leave };

/// The text file at the path, open for appending (created when missing, unless left so);
/// a file kept open that was removed or replaced is opened afresh. Nothing (and why in
/// failure) when it cannot be opened.
appendtarget recordingappendfile(const std::string& path, platform::WriteResult& failure,
                                 missingfile missing = missingfile::create);

/// A descriptor of its own of the text file kept open at the path, for syncing it beside
/// the updates (the caller closes it); -1 when it is not open here.
int recordingappendduplicate(const std::string& path);

/// Closes every file kept open.
void recordingfilesclose();

/// The end of a clock second: closes the record files, and the text files their paths no
/// longer name (renamed away, removed or replaced); the other text files stay open for the
/// next second.
void recordingfilessecondend();

}  // namespace qarn::realtime
