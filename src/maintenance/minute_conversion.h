#pragma once
// The copy of chosen stocks' minute data from day files of the old layout (1,140 minutes
// of six values per stock) into day files of the current layout (1,440 minutes of five).

#include <cstdint>
#include <functional>
#include <string>

namespace qarn::store {
class storejournal;
}

namespace qarn::maintenance {

constexpr std::size_t oldminuterecordlength = 27360;

/// Converts one stock's record of every day number 1 .. count and extension: the old
/// record at oldslot into minutes 1 .. 1140 of the new record at newslot, the later
/// minutes kept.
void minuterecordconvert(store::storejournal& journal, const std::string& newfolder,
                         const std::string& oldfolder, int oldslot, int newslot, int count);

/// How many of the data files (.dat, .da1, .da2) of day numbers 1 .. count the folder holds.
int minutedatafilespresent(const std::string& folder, int count);

/// The whole conversion for the code list: the checks of the two day files 0001 and of the
/// list (their message, nothing changed), then each listed code that both masters hold,
/// all or nothing. Returns the message to show, empty when it went through.
std::string minuteconvert(const std::string& newfolder, const std::string& oldfolder, const std::string& listpath,
                          const std::function<void(std::int32_t code, double percent)>& progress);

}  // namespace qarn::maintenance
