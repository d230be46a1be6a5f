#pragma once
// Sorting lines of text: the rows of the CSV text sort tool, and a comma-separated list
// file sorted by one of its fields. Texts are compared ordinally, character code by
// character code, with no case, width or locale folding; a shorter text that begins
// another comes first.

#include <filesystem>

#include "platform/files.h"

namespace qarn::common {

/// Sorts textrows 1..count ascending by the whole blank-padded field of column 0 to 20
/// (the padding takes part: a reading that begins another sorts first). The table is
/// first given room for a spare row after count.
void textrowsort(int count, int column);

/// Sorts the lines of a comma-separated text file (code page 932, lines ended by CR LF)
/// by the text of field column (1 = the first), ascending or descending; a heading line
/// sorts like any other. Every field of every line is written back as it was, each line
/// ended by CR LF, and the file is replaced only once the sorted text is completely
/// written. A file that cannot be read or decoded, or a column below 1, leaves it as it is.
platform::WriteResult csvfilesort(const std::filesystem::path& path, int column, bool descending);

}  // namespace qarn::common
