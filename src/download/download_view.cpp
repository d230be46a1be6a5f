#include "download/download_view.h"

#include <algorithm>

#include "download/download_tables.h"

namespace qarn::download {

downloadrunview downloadview;

namespace {

template <typename Control, typename Value>
void show(const Control& control, const Value& value)
{
    if (control) {
        control(value);
    }
}

}  // namespace

void downloadcaption(const std::string& caption) { show(downloadview.caption, caption); }

void downloadstatus(const std::string& text) { show(downloadview.status, text); }

void downloadcode(const std::string& text) { show(downloadview.code, text); }

void downloadprogress(int count, int total) { show(downloadview.progress, progresspercent(count, total)); }

void downloadprogressbar(bool shown) { show(downloadview.progressshown, shown); }

void codelistlineshow(const std::string& code, double percent)
{
    downloadcode(code);
    show(downloadview.progress, std::clamp(static_cast<int>(static_cast<float>(percent)), 0, 100));
}

}  // namespace qarn::download
