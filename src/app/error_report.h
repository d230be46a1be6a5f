#pragma once
// The start-up error report qarnerr.txt in the application folder: step number, error
// number, error text and every folder the start-up had set, one labelled line each, in
// code page 932 with CR LF line ends.

#include <string>

namespace qarn::app {

struct StartupFailure {
    int step = 0;
    int errornumber = 0;
    std::string errortext;
};

inline constexpr const char* startuperrorfilename = "qarnerr.txt";
inline constexpr const char* startuperrortitle = "株ぽるてむ（初期化中のエラー）";

/// The report's lines (UTF-8, CR LF ends) from the failure and the folders now set.
std::string startuperrorreporttext(const StartupFailure& failure, const std::string& launchfolder);

/// Writes the report into appfolder, replacing an earlier one; returns its path, or ""
/// when it could not be written.
std::string startuperrorreportwrite(const StartupFailure& failure, const std::string& launchfolder);

/// The message that names the report: "エラー情報が<path>に出力されています。".
std::string startuperrormessage(const std::string& reportpath);

}  // namespace qarn::app
