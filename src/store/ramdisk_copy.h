#pragma once
// Working on a RAM disk: at start the system files, the daily and margin block files and
// the minute-bar day files are copied into the RAM-disk folder and the system, price and
// minute folders are pointed at it; at exit the folders are pointed back and every copy
// that changed is copied home. The tick files (*.csv of the tick folder under the
// application folder) are copied to the working folder of the tick recording and back.
// Copies only ever replace an older file, never a newer one. A failing copy throws
// platform::FileError at that file.

#include <string>

namespace qarn::store {

/// The home folders while the folders point at the RAM disk; empty before the first
/// completed copy-in.
extern std::string savedsystemfolder;
extern std::string savedpricefolder;
extern std::string savedminutefolder;

/// Copies what is missing or newer into ramdiskfolder, then points the three folders at it.
/// Does nothing without a RAM-disk folder or while the folders already point at one.
void ramdiskcopyin();
/// Points the three folders back home and copies every RAM-disk file in `folder` that is
/// newer than its home file over it (a block file started on the RAM disk also when the
/// home file is missing, and one past the header's range too, as a run a kill ended leaves
/// it), then writes the minute files back. Only the running copy that owns the application
/// folder, and only after a completed copy-in.
void ramdiskcopyback(const std::string& folder);

/// The home file a RAM-disk file is copied to at the end (a tick file to the tick
/// folder); any other path as it is.
std::string ramdiskhomepath(const std::string& path);

/// The folders were pointed elsewhere (the settings file read again, the long-term minute
/// folder taken): points them at the RAM-disk folder again, copying nothing. Only after a
/// completed copy-in: a RAM-disk folder that was never filled is not worked on, and what
/// was written there would never be copied home.
void ramdiskfoldersrepoint();

/// The quote window closes: copies every minute day file of the RAM-disk folder that is
/// newer than the one in the home minute folder over it; the folders stay on the RAM disk.
/// Nothing without a RAM-disk folder or before a completed copy-in.
void ramdiskminutecopyback();

/// Copies the tick files into the working folder of the tick recording.
void tickfilescopyin();
/// The folder of the tick files while the program runs: the RAM-disk folder, else a
/// minute folder apart from the price folder, when this copy owns the application
/// folder; otherwise "tick/" below it. Ends in the separator.
std::string tickfilefolder();
/// Copies the tick files of the working folder back into the tick folder.
void tickfilescopyback();

/// The system, price and minute folders as the settings keep them.
struct homefolders {
    std::string system;
    std::string price;
    std::string minute;
    friend bool operator==(const homefolders&, const homefolders&) = default;
};

/// The settings dialog opens: remembers the RAM-disk folder in use and returns the home
/// folders for the dialog to show and edit. The live folders stay where they are, so
/// that timers writing meanwhile keep writing to the files in use.
homefolders ramdisksettingsopened();
/// The settings dialog closes with ramdiskfolder as edited and the home folders as
/// edited: switches between the RAM disk and the home folders as the change asks (the
/// hourglass shown while files are copied), then prepares the minute files and copies
/// the tick files in.
void ramdisksettingsclosed(const homefolders& edited);

/// Forgets the saved folders and the switch (tests).
void resetramdisk();

}  // namespace qarn::store
