#pragma once
// A day's price file of another program's layout (one line a stock, the columns in any
// order, separated by commas, tabs or blanks) converted into Raravido.txt of the
// application folder, which the price import reads: the date line "yyyymmdd", then
// "code,listing code,"name",open,high,low,close,volume in thousands" per stock of the
// first three listing codes.

#include <array>
#include <string>

namespace qarn::download {

/// The conversion's settings as the window holds them.
struct conversionchoice {
    std::string sourcepath;
    std::string datadate;              // "yyyy/mm/dd"
    int firstline = 1;                 // the first source line converted, from 1
    int separator = 0;                 // 0 comma, 1 tab, 2 one blank
    std::array<int, 6> columns{};      // code, open, high, low, close, volume: 1-based, 0 none
    std::string volumeunit = "1000";   // shares per unit of the source volume: "1" or "1000"
    std::string nikkeicode = "1001";   // how the source names the Nikkei average
    bool otheronly = false;            // every line gets listing code 3
};

/// Converts the source file into appfolder + "Raravido.txt", replacing it only when every
/// line converted; shows "株価変換が終了しました。" then, else the message of the fault with
/// the file or line it lies in, the earlier Raravido.txt kept. True when written.
bool pricefileconvert(const conversionchoice& choice);

}  // namespace qarn::download
