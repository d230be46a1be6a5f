#pragma once
// The rules of the quote window's settings tab that need no window: what a typed computer
// number, a days answer or a symbols answer changes, the questions of the two count
// lists, and the changes of the minute-file counts with what they prepare and reload.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qarn::realtime {

/// A typed computer number: a number that fits 16 bits, 0 or below read as 1; nothing for
/// any other text (the number in use stays).
std::optional<std::int16_t> computernumberof(const std::string& text);
/// The most days of the minute chart answered: a number from 2 to 9999 and at most the
/// minute-file count, rounded; nothing for any other answer.
std::optional<std::int16_t> minutedaysof(const std::string& answer, int minutefilecount);
/// The three terminal symbols of a comma-separated answer: the first three parts when
/// all three are there and none is empty (later parts ignored); nothing otherwise.
std::optional<std::array<std::string, 3>> terminalsymbolsof(const std::string& answer);

/// The questions of the minute-file count lists.
std::string minutefilecountquestion(int oldcount, int newcount);
std::string fulldayfilecountquestion(int oldcount, int newcount);
std::string tickoutputquestion();

/// Takes the new count of minute-bar day files (also the days shown), saves group 14,
/// prepares the files and reloads the chart stock's minute series and the second stock's.
void minutefilecountchange(std::int16_t count);
/// Takes the new count of full-day minute files, saves group 14 and prepares that set.
void fulldayfilecountchange(std::int16_t count);

/// The full-day folder typed, as the check keeps it: an existing folder (tested without
/// one trailing separator) stays; a text shorter than 4 characters, or a folder that is
/// not there, empties it (the second with a message). True when the count list may be used.
bool fulldayfoldercheck(std::string& folder);

}  // namespace qarn::realtime
