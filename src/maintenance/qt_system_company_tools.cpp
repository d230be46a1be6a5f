// The system window's company-data tools of the tab ツール２.

#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "download/company_profiles.h"
#include "download/foreign_orders.h"
#include "download/page_reading.h"
#include "maintenance/company_urls.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/nikkei225.h"
#include "maintenance/qt_company_tools.h"
#include "maintenance/trading_units.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "store/record_sorts.h"

namespace qarn::maintenance {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

platform::Answer ask(const std::string& question, platform::QuestionButtons buttons)
{
    return platform::notifier().ask(platform::programtitle, question, platform::MessageIcon::Information, buttons,
                                    platform::Answer::No);
}

/// 売買単位: the list rebuilt from the pages (Yes) or from the units in memory (No).
void Command37_Click(maintenance2_Form& form)
{
    form.runtool(form.ProgressBar2, form.meigaralabel2, [&] {
        const platform::Answer answer =
            ask("売買単位情報をインターネットにアクセスして作り直しますか", platform::QuestionButtons::YesNoCancel);
        if (answer == platform::Answer::Yes) {
            tradingunitsfetch(progressshown(form.ProgressBar2, form.meigaralabel2));
        } else if (answer == platform::Answer::No) {
            if (const std::optional<std::string> refused = tradingunitlistwrite()) {
                warn(*refused);
            }
        }
    });
}

/// What a company address run could not read, then why it stopped, each in a warning.
void report(const companyurloutcome& outcome)
{
    if (!outcome.missing.empty()) {
        warn(listedtext("次のページを読めませんでした。", outcome.missing));
    }
    if (!outcome.failure.empty()) {
        warn(outcome.failure);
    }
}

/// 投資ﾚｰﾀﾞｰ: 企業url.txt rebuilt from the saved list pages (Yes), or written from the list
/// in memory (No, then Yes), or the stocks without an address listed (No, then No).
void Command26_Click(maintenance2_Form& form)
{
    form.setWindowTitle(QStringLiteral("株ぽるてむ（企業ＵＲＬ）"));
    form.runtool(form.ProgressBar2, form.meigaralabel2, [] {
        const platform::Answer answer =
            ask("企業ＵＲＬをインターネットにアクセスして作り直しますか", platform::QuestionButtons::YesNoCancel);
        if (answer == platform::Answer::Yes) {
            report(companyurlsrebuild());
        } else if (answer == platform::Answer::No) {
            const bool all = ask("全ての銘柄を出力しますか？\r\nはい　：全ての銘柄を出力\r\nいいえ：ＵＲＬなしの銘柄を出力",
                                 platform::QuestionButtons::YesNo) == platform::Answer::Yes;
            if (const platform::WriteResult written = all ? companyurlsrewrite() : urllesscompanieswrite(); !written) {
                warn(written.reason());
            }
        }
    });
}

/// 東洋経済: the addresses of the stocks without one from their company-detail pages.
void Command27_Click(maintenance2_Form& form)
{
    form.setWindowTitle(QStringLiteral("株ぽるてむ（東洋経済から企業のｕｒｌを求める）"));
    form.runtool(form.ProgressBar2, form.meigaralabel2,
                 [&] { report(companyurlslookup(progressshown(form.ProgressBar2, form.meigaralabel2))); });
}

/// 日経２２５: the constituent list and the correction text of the listing kinds.
void Command30_Click(maintenance2_Form& form)
{
    form.runtool(form.ProgressBar1, form.meigaralabel, [&] {
        if (const std::string failure = nikkei225update(progressshown(form.ProgressBar1, form.meigaralabel));
            !failure.empty()) {
            warn(failure);
        }
        download::failedpagesshow();
    });
}

/// 全社名変更: the profiles of the stocks of the list file named in the box collected
/// again, the kana index in code order meanwhile.
void Command46_Click(maintenance2_Form& form)
{
    const std::string path = form.sysfiletext2->text().toStdString();
    form.runtool(form.ProgressBar2, form.meigaralabel2, [&] {
        if (path.empty() || !platform::fileExists(path) || std::filesystem::is_directory(path)) {
            warn("ファイルが見つかりません。（" + path + "）");
            return;
        }
        store::kanaindexsortcode();
        const platform::WriteResult written = download::companyprofilecollect(path, 2);
        store::kanaindexsortreading();
        if (!written) {
            warn(written.reason());
        }
        download::failedpagesshow();
    });
}

/// 外資系注文: the foreign investors' orders of this and the previous month.
void foreign_funding_Click(maintenance2_Form& form)
{
    form.runtool(form.ProgressBar2, form.meigaralabel2, [] {
        download::foreignorderdownload(3);
        download::failedpagesshow();
    });
}

}  // namespace

void systemcompanytoolswire(maintenance2_Form& form)
{
    buttonwire(form, "Command37", [&form] { Command37_Click(form); });
    buttonwire(form, "Command46", [&form] { Command46_Click(form); });
    buttonwire(form, "Command26", [&form] { Command26_Click(form); });
    buttonwire(form, "Command27", [&form] { Command27_Click(form); });
    buttonwire(form, "Command30", [&form] { Command30_Click(form); });
    buttonwire(form, "foreign_funding", [&form] { foreign_funding_Click(form); });
}

}  // namespace qarn::maintenance
