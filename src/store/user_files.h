#pragma once
// Small files loaded at start-up: the key assignments (qarn.key), the brokers' fee tables
// (qarn.fee), the last market analysis (qarn.ana) and the five work lists; and the repair
// of stock-code settings that name no stock.

#include <cstdint>
#include <span>
#include <string>

#include "store/system_tables.h"

namespace qarn::store {

constexpr std::size_t keyrecordlength = 16;
constexpr std::size_t feerecordlength = 216;
constexpr std::size_t analysisstatelength = 1549;
constexpr std::size_t worklistrecordlength = 12;
constexpr std::size_t oldworklistrecordlength = 4;
constexpr std::size_t grouptitlerecordlength = 204;
/// The most entries a work list holds: its count is 16 bits on disk.
constexpr int worklistcapacity = 32767;

keyassignrecord decodeKeyAssignRecord(std::span<const std::uint8_t> bytes);
Bytes encodeKeyAssignRecord(const keyassignrecord& record);
feerecord decodeFeeRecord(std::span<const std::uint8_t> bytes);
Bytes encodeFeeRecord(const feerecord& record);
analysisstaterecord decodeAnalysisState(std::span<const std::uint8_t> bytes);
Bytes encodeAnalysisState(const analysisstaterecord& record);
/// A group row as read: each text kept to its stored length in characters.
grouptitlerecord decodeGroupTitleRecord(std::span<const std::uint8_t> bytes);
Bytes encodeGroupTitleRecord(const grouptitlerecord& record);
/// The row for a title and a list-file path: each text cut to the 100 bytes of its field
/// (never inside a double-byte character), with its length in characters. Throws
/// platform::EncodingError for a character code page 932 lacks.
grouptitlerecord grouptitlerecordmake(const std::string& title, const std::string& path);

/// The table a new broker is entered in: "ＸＸ証券" with the standard bands.
feerecord defaultfeetable();

void keytableload(const std::string& settingsfolder);
void keytablesave(const std::string& settingsfolder);
/// Loads the fee tables; a file without a table gets the default table, written at once.
void feetableload(const std::string& systemfolder);
/// Writes the fee tables; registering the last table first appends a new default table.
void feetablesave(const std::string& systemfolder);
/// Writes record 1 alone (the table count and feetablechoice); the tables stay as stored.
void feeheadersave(const std::string& systemfolder);
void marketanalysisload(const std::string& settingsfolder);
void marketanalysissave(const std::string& settingsfolder);
/// Loads work list 1 (qarn.swk), 2 (qarn.cwk), 3 (qarn.per), 4 (qarn.ser) or 5 (qarn.com);
/// lists 1 to 3 of the older 4-byte layout are converted. Other numbers do nothing.
void worklistload(const std::string& settingsfolder, int list);

/// One of the three work-list files in the settings folder and its list in memory.
struct worklistfile {
    const char* name;
    groupworkheader& header;
    platform::Table<groupworkentry>& list;
};
/// Work list 1 (qarn.swk), 2 (qarn.cwk) or 3 (qarn.per); any other number gives qarn.per.
worklistfile worklistfileof(int list);
/// Appends the list's last entry to its file: record 1 the header, record count + 1 the
/// entry; the rest of the file is left as it is. The file is created when missing.
void worklistappend(const std::string& path, const groupworkheader& header,
                    const groupworkentry& entry);
/// Writes the whole file anew through a temporary file: the header, then entries 1..count.
void worklistwrite(const std::string& path, const groupworkheader& header,
                   const platform::Table<groupworkentry>& list);

/// Appends the entry to work list 1, 2 or 3: its file gets the header (layout flag 1) and
/// the new record, then the list in memory grows. A file that cannot be written is reported
/// by name and the list is kept as it was: false then.
bool worklistentryappend(int list, const groupworkentry& entry);
/// Makes entries 1..count work list 1, 2 or 3: its file is written whole first, then the
/// list in memory takes them. A failed write is reported and changes nothing, as above.
bool worklistentriesreplace(int list, platform::Table<groupworkentry> entries, int count);

/// The group list of the serial (qarn.ser) or comparison (qarn.com) display files and its
/// rows in memory.
struct grouplistfile {
    const char* name;
    grouptitleheader& header;
    platform::Table<grouptitlerecord>& list;
};
grouplistfile grouplistfileof(bool compare);
/// Appends the row as record count + 1 and the header as record 1; the rest of the file
/// is left as it is. The file is created when missing.
void grouplistappend(const std::string& path, const grouptitleheader& header,
                     const grouptitlerecord& row);
/// Writes the whole file anew through a temporary file: the header, then rows 1..count.
void grouplistwrite(const std::string& path, const grouptitleheader& header,
                    const platform::Table<grouptitlerecord>& list);

/// Puts "1001" (1001) in place of stock-code settings that name no stock of the master,
/// and drops a command-line code the master lacks (0).
void startcodescheck(std::string& key_second_Text, std::int32_t& correlation_meigaracode,
                     std::int32_t& commandlinecode);

// The same in the settings or system folder in force (qarn.fee lives in the system folder).
void keytableload();
void keytablesave();
void feetableload();
void feetablesave();
void feeheadersave();
void marketanalysisload();
void marketanalysissave();
void worklistload(int list);
/// startcodescheck on the settings key_second_Text and correlation_meigaracode.
void startcodescheck(std::int32_t& commandlinecode);

}  // namespace qarn::store
