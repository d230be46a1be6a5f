// The user maintenance window's company-data downloads of the tab "会社情報": settlement
// figures and financial indicators of every stock from the finance portal, and the company
// pages of one stock or of a list.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "download/page_reading.h"
#include "download/settlement_download.h"
#include "maintenance/code_box.h"
#include "maintenance/company_page_download.h"
#include "maintenance/finance_download.h"
#include "maintenance/maintenance_form.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

void message(const std::string& text, platform::MessageIcon icon)
{
    platform::notifier().message(platform::programtitle, text, icon);
}

/// The end of a download that imported its file: the pages that failed, the stocks that
/// kept their stored figures, and the import's completion (a failed import has told why).
void importclosing(const download::financeimportresult& imported, const std::vector<std::string>& kept,
                   const std::string& subject)
{
    download::failedpagesshow();
    // Shown whether or not the import succeeded, because the stocks that kept their older figures
    // matter in both cases.
    if (!kept.empty()) {
        message(listedtext("次の銘柄はページを取得できなかったため、これまでの" + subject + "を残しました。", kept),
                platform::MessageIcon::Warning);
    }
    if (imported.ok()) {
        message(subject + "を更新しました。（" + std::to_string(imported.records) + "銘柄）",
                platform::MessageIcon::Information);
    }
}

}  // namespace

void maintenance_Form::account_cmd_Click()
{
    // Without the host there is no page to ask for, so the handler ends before the progress
    // display starts.
    if (!hostset(settings::profileservice_host, "profileservice_host")) {
        return;
    }
    runtool(ProgressBar2, meigaralabel1, [&] {
        // Has to be a named object: it lives to the end of the block and so spans the download,
        // while a temporary would be gone at once.
        const downloadviewshown shown(ProgressBar2, meigaralabel1);
        const download::financeimportresult imported = download::accountdownload(download::maintenanceprofilereading);
        download::accountfileclear();
        // The kept codes are a shared list of the download code, so they are read only after
        // accountdownload has returned.
        importclosing(imported, download::accountkeptcodes, "決算情報");
    });
}

void maintenance_Form::zaimu_cmd_Click()
{
    if (!hostset(settings::quotepage_host, "quotepage_host")) {
        return;
    }
    runtool(ProgressBar2, meigaralabel1, [&] {
        // Here the kept codes come back in the outcome itself, together with the import's result.
        const financedownloadoutcome outcome = financeindicatordownload(progressshown(ProgressBar2, meigaralabel1));
        importclosing(outcome.imported, outcome.kept, "財務情報");
    });
}

void maintenance_Form::nikkei_cmd_Click(int index)
{
    const std::string entry = Text6->text().toStdString();
    // A refused entry stays in the box for correction, since the clearing below is not reached.
    if (std::optional<std::string> warning = companyentrycheck(entry)) {
        message(*warning, platform::MessageIcon::Warning);
        return;
    }
    runtool(ProgressBar2, meigaralabel1, [&] {
        // An index equal to the number of kinds means all of them. If there were 3 kinds, index 3
        // would run 0 to 2 and index 1 only 1.
        const int first = index == companypagekindcount ? 0 : index;
        const int last = index == companypagekindcount ? companypagekindcount - 1 : index;
        for (int kind = first; kind <= last; ++kind) {
            const std::optional<std::string> failure = companypagedownload(
                entry, kind, progressshown(ProgressBar2, meigaralabel1),
                [this](const std::string& caption) { Label3[2]->setText(qtext(caption)); });
            if (failure) {
                message(*failure, platform::MessageIcon::Warning);
                // The first failure ends the loop, so the kinds after it are not fetched. The
                // failed pages are still listed afterwards.
                break;
            }
        }
        download::failedpagesshow();
    });
    Text6->clear();
    Label3[2]->clear();
    Label3[3]->clear();
}

void maintenance_Form::Text6_LostFocus()
{
    // A focus change during the check can call this handler again; the flag makes that inner call
    // return at once. Every path after it is set must reach the reset at the end.
    if (checking_) {
        return;
    }
    checking_ = true;
    const std::string typed = Text6->text().toStdString();
    const codeboxcheck check = companycodeleave(state(), typed);
    if (check.kind != codeboxcheck::outcome::specialword && check.kind != codeboxcheck::outcome::found) {
        // The text was copied into typed beforehand, so the refusal can still name it after the
        // box is emptied.
        Text6->clear();
        codetextrefused(typed);
    }
    // Set for every outcome, so the name and reading of an earlier code do not stay beside a new
    // one.
    Label3[2]->setText(qtext(check.name));
    Label3[3]->setText(qtext(check.reading));
    checking_ = false;
}

void maintenance_Form::Text6_DblClick() { codeboxpick(Text6, Label3[2], Label3[3]); }

}  // namespace qarn::maintenance
