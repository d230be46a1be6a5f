#pragma once
// One update of the recording's files made whole across a kill or a failing disk: before
// any of its files changes, every step it will make (records written in place, a line
// appended to a tick file, a small file replaced) is written to the intent file
// qarnt.upd in the system folder; then the steps are made and the intent is voided. The
// next start makes the steps of an intent a kill left, and an update after a failure
// whose steps could not all be put back makes them first, so the files of one update are
// never left part before and part after it. Each step is made so that making it again
// leaves what making it once does. The intent is not synced: it keeps the files together
// across a kill of the program, as the tick files' sync at each clock second keeps them
// across a power cut.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/record_file.h"

namespace qarn::realtime {

/// The file steps of one update, in the order they are made.
class updateintent {
public:
    /// Bytes written at an offset within record n of a record file.
    void recordwrite(const std::string& path, std::size_t recordlength, std::int64_t record, std::size_t offset,
                     std::span<const std::uint8_t> bytes);
    /// A text appended to a file of lengthbefore bytes, after the opening when it is empty.
    void append(const std::string& path, std::int64_t lengthbefore, const std::string& opening,
                const std::string& text);
    /// The whole file replaced by the text.
    void replace(const std::string& path, const std::string& text);

    /// Writes the intent, first making the steps of one still standing. Throws
    /// platform::FileError; nothing has changed then.
    void begin();
    /// The update stands: the intent is voided in place. Throws platform::FileError; the
    /// intent then stands for the next update or start to make again.
    void end();
    /// After a failed step: when every step made was put back, the intent is voided as by
    /// end; otherwise it stands for the next update or start to make whole. Never throws.
    void abandon(bool putback);

    struct step {
        enum kind { record, append, replace } what = record;
        std::string path;
        std::size_t recordlength = 0;
        std::int64_t number = 0;  // the record, or the length before an append
        std::size_t offset = 0;
        std::string bytes;    // written, appended or the whole file
        std::string opening;  // an append's opening lines for an empty file
    };

private:
    std::vector<step> steps_;
};

/// qarnt.upd in the system folder.
std::string updateintentpath();
/// Makes the steps of an intent left standing by a kill or a failure, then empties it;
/// nothing when none stands. The record files' steps read back into the recording's
/// tables (qarn.rtw's tick runs). Throws platform::FileError when a step cannot be made:
/// the intent then still stands.
void updateintentreplay();
/// Makes the intent an update of this run left standing after a failure; nothing when none
/// stands. Making it locks each record file on a descriptor of its own, which waits for
/// ever on a lock this process holds: an update calls this before it locks its files.
/// Throws as updateintentreplay.
void updateintentmakestanding();
/// Closes the intent file kept open between updates (the end of a clock second).
void updateintentclose();
/// The recording's files are copied home from the RAM disk: an intent standing there is
/// written to the home system folder with its steps on the home files (one left there
/// before is removed), so that the next start makes the update whole at home even when
/// the RAM disk is gone by then. Nothing without a RAM disk. Throws platform::FileError.
void updateintentcopyhome();

}  // namespace qarn::realtime
