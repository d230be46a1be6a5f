#pragma once
// The web download window's status controls as its run steps drive them: the caption, the
// status label Label3, the code label meigaracodelbl and ProgressBar1. Callbacks, empty in
// tests and when no window is shown; resetdownloadtables empties them.

#include <functional>
#include <string>
#include <string_view>

namespace qarn::download {

struct downloadrunview {
    std::function<void(const std::string&)> caption;
    std::function<void(const std::string&)> status;  // Label3
    std::function<void(const std::string&)> code;    // meigaracodelbl
    std::function<void(int)> progress;                // ProgressBar1, 0 to 100
    std::function<void(bool)> progressshown;
};
extern downloadrunview downloadview;

/// The whole caption text.
void downloadcaption(const std::string& caption);
void downloadstatus(const std::string& text);
void downloadcode(const std::string& text);
/// The bar at count / total x 100, as the price-update window's bar shows a share.
void downloadprogress(int count, int total);
void downloadprogressbar(bool shown);
/// A line of a code list read: its code in the code label, the share of the lines read
/// (percent) on the bar.
void codelistlineshow(const std::string& code, double percent);

}  // namespace qarn::download
