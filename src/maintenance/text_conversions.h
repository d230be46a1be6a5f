#pragma once
// Conversions of other sources' price texts into comma-separated texts: option price
// tables of calls and puts, a 明日の朝刊 price text, and a 株勝 price file into price-list
// lines of one market section. Outputs that the old tool wrote under bare names go to the
// folder of the chosen input file.

#include <string>

namespace qarn::maintenance {

/// What a conversion wrote, or why it stopped (nothing written then).
struct conversionresult {
    std::string failure;
    /// The file the converted lines went to.
    std::string output;
};

/// The two tables of one option file: the same-named file of the folders optionc (calls)
/// and optionp (puts) beside the chosen file's folder, and their combined folder optionall.
struct optionpaths {
    std::string calls;
    std::string puts;
    std::string combinedfolder;
};
optionpaths optiontablepaths(const std::string& chosen);

/// Converts one option table (a date line yymmdd, "コ"/"プ" kind lines, "N月" month lines
/// and rows of numbers between full-width blanks) into C<yyyymmdd>.txt or P<yyyymmdd>.txt
/// beside it, replaced, and appends the same lines to the combined folder's O<yyyymmdd>.txt.
conversionresult optiontrans(const std::string& path, const std::string& combinedfolder);

/// Appends the 明日の朝刊 text's records of kind 0 and 6 to w<yymmdd>.txt beside it.
conversionresult cyoukantrans(const std::string& path);

/// Appends price-list lines of the section list's stocks, with prices from the 株勝 file of
/// its date beside it, to <section><yyyymmdd>.txt beside it. Leaves the last converted stock
/// the chart stock with its daily bars loaded to the date.
conversionresult kabukatutrans(const std::string& path);

}  // namespace qarn::maintenance
