#pragma once
// The stock master qarn.sys: its 48-byte records (and the old 30-byte layout, converted on
// load), the counts the stock menus are sized from, and the header written back by the
// tools that move the block-file numbers.

#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "store/system_tables.h"

namespace qarn::store {

constexpr std::size_t stockmasterrecordlength = 48;
constexpr std::size_t oldstockmasterrecordlength = 30;

stockmasterheader decodeStockMasterHeader(std::span<const std::uint8_t> bytes);
Bytes encodeStockMasterHeader(const stockmasterheader& header);
/// A stock record; from the old layout (30 bytes) the deleted flag reads 0.
stockmasterrecord decodeStockMasterRecord(std::span<const std::uint8_t> bytes);
Bytes encodeStockMasterRecord(const stockmasterrecord& record);

/// Raised when qarn.sys or qarn.ind cannot be loaded (missing, empty, unreadable, or a
/// header with an impossible day count).
class SystemFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Loads systemfolder + "qarn.sys" into the stock master tables, converting a file of the
/// old layout in place (through a temporary file). deleteshow_check 1 counts deleted
/// stocks in the menus. Needs the deleted list loaded. Empties the chart stock's daily
/// bars, which must be loaded again. Throws SystemFileError and changes nothing on failure;
/// a file of length 0 is removed.
void stockmasterload(const std::string& systemfolder, int deleteshow_check);

/// Loads another folder's qarn.sys, as stored, into the other-master tables.
void stockmasterloadother(const std::string& folder);

/// Writes masterheader as record 1 of systemfolder + "qarn.sys".
void stockmasterheadersave(const std::string& systemfolder);
/// Reads record 1 of qarn.sys (system folder in force) from disk, lets edit change it and
/// writes the file as it stands on disk with record 1 replaced, through a temporary file;
/// masterheader is then read back from disk, so a failed write leaves both as they were.
platform::WriteResult stockmasterheaderedit(const std::function<void(stockmasterheader&)>& edit);
/// Reads record 1 of systemfolder + "qarn.sys" into masterheader.
void stockmasterheaderreload(const std::string& systemfolder);

/// The stock master as qarn.sys bytes: record 1 the header in memory, then rows 2 to
/// stockcount.
std::string stockmasterfilebytes();

/// Days the daily block files hold by the header: (last - first) x 100 + days used.
int headerdaycount(const stockmasterheader& header);

/// What the user chose when a system file failed to load.
enum class LoadChoice { loaded, endprogram };

/// Runs a load; while it fails, asks under the program's title whether to change the
/// settings (the question's two lines are given). Yes shows the settings dialog and runs
/// the load again; No returns endprogram, after which the caller ends the program through
/// its normal shutdown.
LoadChoice loadorask(const std::function<void()>& load, const std::string& question,
                     const std::function<void()>& settingsdialogshow);

/// stockmasterload with its question: "qarn.sys" is missing.
LoadChoice stockmasterloadasking(const std::function<std::string()>& systemfolder,
                                 const std::function<int()>& deleteshow_check,
                                 const std::function<void()>& settingsdialogshow);

// The same from the system folder and deleteshow_check in force.
void stockmasterload();
void stockmasterheadersave();
/// The start-up load: the settings dialog is shown when the user asks to change the folder.
LoadChoice stockmasterloadasking(const std::function<void()>& settingsdialogshow);

}  // namespace qarn::store
