// The system maintenance window's margin tools: the margin block files built anew.

#include <QLabel>
#include <QLineEdit>

#include "maintenance/maintenance2_form.h"
#include "maintenance/margin_build.h"
#include "platform/notifier.h"

namespace qarn::maintenance {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

}  // namespace

void maintenance2_Form::Command13_Click()
{
    // Copied out of the box before the run; the lambda refers to this copy, so it has to be
    // finished before the handler returns.
    const std::string datelist = sysfiletext->text().toStdString();
    runtool(ProgressBar1, meigaralabel, [&] {
        const marginbuildoutcome outcome = marginblocksbuild(datelist, progressshown(ProgressBar1, meigaralabel));
        // Codes left without margin balances are listed only after a build that succeeded; after a
        // failure the reason alone is shown.
        if (!outcome.failure.empty()) {
            warn("信用データファイルを作成できませんでした。ファイルは元のままです。\r\n" + outcome.failure);
        } else if (!outcome.unfilled.empty()) {
            warn(listedtext("次の銘柄は信用ＣＳＶファイルがないか正しくない行があるため、信用残が空のままです。", outcome.unfilled));
        }
    });
}

}  // namespace qarn::maintenance
