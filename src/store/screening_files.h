#pragma once
// The screening result files: settings folder + "qarnt" + the day number in four digits +
// ".scr", one per minute-bar day (the highest number the newest). A random-access file of
// 116-byte records: records 1 to 10 name the ten analyses of the day, records 11 onward
// are the hits in the order they were found.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/record_file.h"

namespace qarn::store {

constexpr std::size_t screeningresultrecordlength = 116;
constexpr int screeningheadercount = 10;

/// Header record k (1 .. 10): analysis k of the day. Bytes 108 .. 115 are written zero.
struct screeningresultheader {
    std::string item;   // at most 20 bytes
    std::string title;  // at most 80 bytes
    platform::DateTime date = 0;
};

/// One hit. The name is stored without blanks and cut to eight characters.
struct screeningresultrecord {
    std::int32_t code = 0;  // negated when the hit was withdrawn
    std::string name;
    std::int16_t titlenumber = 0;  // 0 .. 9 for titles 1 .. 10
    platform::DateTime hittime = 0;
    float previousopen = 0;
    float previoushigh = 0;
    float previouslow = 0;
    float previousclose = 0;
    float previousvolume = 0;  // -1 when the stock had none
};

platform::Bytes encodescreeningresultheader(const screeningresultheader& header);
screeningresultheader decodescreeningresultheader(std::span<const std::uint8_t> record);
platform::Bytes encodescreeningresultrecord(const screeningresultrecord& row);
screeningresultrecord decodescreeningresultrecord(std::span<const std::uint8_t> record);

/// The ten item names and titles of a day, element k - 1 for analysis k.
using screeninganalyses = std::array<std::string, screeningheadercount>;

/// Header k as a new day gets it: "分析項目k" and "分析タイトルk" (k in full-width digits).
screeningresultheader screeningplaceholderheader(int title, platform::DateTime day);
/// The ten placeholder headers dated with the day: a result file of a new day.
std::string screeningplaceholderfile(platform::DateTime day);

/// The result file of day number n (1 .. minutefilecount) in the settings folder.
std::string screeningfilepath(int number);
/// The newest day's result file.
std::string newestscreeningfilepath();

/// Hits in the file: its length / 116 - 10, never below 0 (a missing file has none).
std::int64_t screeningrowcount(const std::string& path);
/// The ten headers (a missing or short file reads as zero records) and every hit.
struct screeningfilecontent {
    std::array<screeningresultheader, screeningheadercount> headers;
    std::vector<screeningresultrecord> rows;
};
screeningfilecontent screeningfileread(const std::string& path);

/// Writes a hit as row count + 1. Throws platform::FileError.
void screeningrowappend(const std::string& path, const screeningresultrecord& row);
/// Rewrites hit r (from 1) in its place. Throws platform::FileError.
void screeningrowwrite(const std::string& path, std::int64_t row, const screeningresultrecord& record);
/// While one lives (the walk of a run over recorded data, which writes a hit at nearly every
/// step), screeningrowwrite keeps the file it wrote open for the next row: the path is looked
/// at before each write, and a file replaced or removed since is opened afresh.
class screeningrowskept {
public:
    screeningrowskept();
    ~screeningrowskept();
    screeningrowskept(const screeningrowskept&) = delete;
    screeningrowskept& operator=(const screeningrowskept&) = delete;
};

/// Makes the file at path the ten headers of the analyses dated with the day, and nothing
/// else: item names and titles with every blank removed. Throws platform::FileError.
void screeningfileinit(const std::string& path, platform::DateTime day, const screeninganalyses& items,
                       const screeninganalyses& titles);
/// Rewrites records 1 to 10 of the file at path in place (the file is made when missing):
/// the item names and titles with every blank removed, dated with the day; the hits stay.
/// Throws platform::FileError.
void screeningheadersrewrite(const std::string& path, platform::DateTime day, const screeninganalyses& items,
                             const screeninganalyses& titles);
/// Writes the newest result file's headers as screeningfileinit does when the file holds
/// no hit yet; a file with hits keeps its headers. True when it wrote them.
bool screeningheaderwrite(platform::DateTime day, const screeninganalyses& items, const screeninganalyses& titles);

/// Starts a new day in the result files of days 1 .. minutefilecount: number 1 goes, the
/// others move down one number, the newest is copied below and becomes ten placeholder
/// headers dated with the day. A missing file is created with placeholders dated 0. All or
/// nothing under the store's journal; the caller holds the store lock. Throws
/// platform::FileError when the roll could not be made (the files then as before).
void screeningfileroll(platform::DateTime day);

}  // namespace qarn::store
