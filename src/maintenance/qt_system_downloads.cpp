// The system maintenance window's page downloads: the daily history of every code and the
// margin balance history of every margin stock.

#include <QLabel>
#include <QProgressBar>

#include "maintenance/history_download.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/margin_reget.h"
#include "platform/notifier.h"

namespace qarn::maintenance {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

}  // namespace

// A failure text stands for the whole run, so it is shown alone; the list of codes without a
// history appears only when the run itself gave no failure.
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

void maintenance2_Form::Command39_Click()
{
    // Looked up by object name, so the form has to hold a QLabel named exactly Label7(0); the
    // callback and the reset after the import both write to it.
    auto* heading = findChild<QLabel*>(QStringLiteral("Label7(0)"));
    // Taken before the run, so that the window gets exactly this title back once marginreget
    // returns.
    const QString title = windowTitle();
    runtool(ProgressBar1, meigaralabel, [&] {
        const importviewshown shown(*this, ProgressBar1, meigaralabel);
        const marginregetoutcome outcome =
            marginreget(progressshown(ProgressBar1, meigaralabel), [&](const std::string& week, double) {
                // While the weeks are read, the code label shows a date instead of a code, so its
                // heading changes with it.
                heading->setText(QStringLiteral("更新日付："));
                meigaralabel->setText(qtext(week));
                platform::notifier().yieldToEvents();
            });
        // Heading, label and title are put back before any message, so a message box never stands
        // over the week display.
        heading->setText(QStringLiteral("銘柄コード："));
        meigaralabel->clear();
        setWindowTitle(title);
        if (!outcome.failure.empty()) {
            warn(outcome.failure);
        }
        // Not an else branch: a run that failed may also have left codes unfilled, and then both
        // messages appear in turn.
        if (!outcome.unfilled.empty()) {
            warn(listedtext("次の銘柄は信用残を取得できなかったか、途中までしか取得できませんでした。", outcome.unfilled));
        }
    });
}

}  // namespace qarn::maintenance
