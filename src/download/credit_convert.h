#pragma once
// Margin balances of a fixed-column text capture into the day's margin-data file
// credit/data/S<yyyymmdd>.txt of the application folder: in the section that starts at
// "銘柄", blocks of three rows give up to a row's worth of names (row 1) and each name's
// two values (rows 2 and 3); each name is found in credit/kabucode.csv for its code, and
// advertisement and notice lines are dropped.

#include <string>

namespace qarn::download {

/// Converts the capture at the path; a name the code list lacks is left out. The output is
/// replaced only when the conversion finishes, and the input file is kept. A failure shows
/// "信用データファイルが見つかりません。" with the file or line that failed, and leaves
/// any earlier output of the day as it was. True when the output was written.
bool creditdataconvert(const std::string& inputpath);
/// The same, writing a name the code list lacks with the code "0000" (and passing over the
/// name "Ｙ").
bool creditdataconvertzero(const std::string& inputpath);

}  // namespace qarn::download
