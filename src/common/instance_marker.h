#pragma once
// In-use marker files: qarn.act in the application folder and qarnuser.act in the
// settings folder tell a starting copy of the program whether another copy already holds
// that folder's shared data. Each file holds one 2-byte record, a little-endian 16-bit
// integer: -1 (FF FF) while a copy holds the folder; a missing or empty file, or 0, is
// free. A copy that ends normally deletes the markers it holds; one that crashed leaves
// them held until a later copy takes the folder over on recovery.

#include <filesystem>

namespace qarn::common {

/// This copy holds qarn.act (the application folder); set by instancemarkersclaim, or by
/// start-up on recovery.
extern bool ownsappfolder;
/// This copy holds qarnuser.act (the settings folder); set by instancemarkersclaim, or by
/// start-up on recovery.
extern bool ownsuserfolder;
/// Both flags false (tests).
void resetinstanceflags();

inline constexpr const char* appmarkername = "qarn.act";
inline constexpr const char* usermarkername = "qarnuser.act";

/// Claims qarn.act in the application folder and qarnuser.act in the settings folder as
/// one step, and sets ownsappfolder and ownsuserfolder.
void instancemarkersclaim(const std::filesystem::path& appfolder, const std::filesystem::path& settingsfolder);
/// Deletes qarn.act when this copy owns the application folder.
void instanceflagclose(const std::filesystem::path& appfolder);
/// Deletes qarnuser.act when this copy owns the settings folder.
void instancemarkerrelease(const std::filesystem::path& settingsfolder);

/// Claims a marker file, creating it when missing: true, with -1 written, when it was
/// free; false, leaving it as it is, when it was held. The read and the write happen under
/// an exclusive lock of the file, so of two copies starting together only one wins.
/// Throws platform::FileError when the file cannot be opened, read or written.
bool markerclaim(const std::filesystem::path& file);

}  // namespace qarn::common
