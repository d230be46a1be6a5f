// The system maintenance window's page downloads: the daily history of every code.

#include <QLabel>
#include <QProgressBar>

#include "maintenance/history_download.h"
#include "maintenance/maintenance2_form.h"
#include "platform/notifier.h"

namespace qarn::maintenance {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

}  // namespace

void maintenance2_Form::Command52_Click()
{
    runtool(ProgressBar3, meigaralabel3, [&] {
        const dailyhistoryoutcome outcome = dailyhistoryrun(progressshown(ProgressBar3, meigaralabel3));
        if (!outcome.failure.empty()) {
            warn(outcome.failure);
        } else if (!outcome.failed.empty()) {
            warn(listedtext("次の銘柄は時系列を取得できなかったため、ファイルを書きませんでした。", outcome.failed));
        }
    });
}

}  // namespace qarn::maintenance
