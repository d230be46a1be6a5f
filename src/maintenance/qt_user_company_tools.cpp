// The user window's company-data tools of the tab 会社情報.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <functional>

#include "common/number_helpers.h"
#include "download/financial_imports.h"
#include "download/market_pages.h"
#include "download/monthly_stock_info.h"
#include "download/page_reading.h"
#include "download/stock_splits.h"
#include "maintenance/maintenance_form.h"
#include "maintenance/qt_company_tools.h"
#include "maintenance/trading_units.h"
#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/finance_files.h"

namespace qarn::maintenance {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

/// 銘柄情報: 銘柄情報.txt rebuilt from every stock's profile page, then the stocks whose
/// name changed have their profiles collected. The pages that failed are listed.
void stockinfodownload(maintenance_Form& form, QProgressBar* bar, QLabel* codelabel)
{
    form.runtool(bar, codelabel, [&] {
        const downloadviewshown shown(bar, codelabel);
        platform::WriteResult written = download::stockinfofetch();
        if (written) {
            written = download::namechangelist(download::stockinfopath(), 1);
        }
        if (!written) {
            warn(written.reason());
        }
        download::failedpagesshow();
    });
}

/// 売買単位: 売買単位.txt rebuilt from every stock's profile page.
void tradingunitsdownload(maintenance_Form& form, QProgressBar* bar, QLabel* codelabel)
{
    form.runtool(bar, codelabel, [&] { tradingunitsfetch(progressshown(bar, codelabel)); });
}

/// 四季報財務 and 予想決算: the text file of the yahoo folder imported and its table reloaded;
/// a missing file is asked for. The import reports its own failure.
void financefileimport(maintenance_Form& form, QProgressBar* bar, QLabel* codelabel, const std::string& file,
                       download::financeimportresult (*import)(int), const std::function<void()>& load)
{
    form.runtool(bar, codelabel, [&] {
        const std::string path = settings::appfolder + "yahoo/" + file;
        if (!platform::fileExists(path)) {
            platform::notifier().message(platform::programtitle,
                                         settings::appfolder + "yahoo/のディレクトリに" + file + "ファイルが必要です。",
                                         platform::MessageIcon::Information);
            return;
        }
        if (import(common::filelinecount(path, 1)).ok()) {
            load();
        }
    });
}

/// 分割情報: the split and reverse-split lists of the month of a date chosen in the calendar
/// added to the split list, which is read back and written again sorted, each split once.
void splitsdownload(maintenance_Form& form, QProgressBar* bar, QLabel* codelabel)
{
    form.runtool(bar, codelabel, [&] {
        picking::pickeddate.clear();
        picking::calendarshow(&form);
        const std::optional<platform::DateTime> month = platform::parseDate(picking::pickeddate);
        if (!month) {
            return;
        }
        if (const platform::WriteResult written = download::stocksplitdownload(3, *month); !written) {
            warn(written.reason());
        } else {
            store::splitlistload();
            store::splitlistsave();
        }
        download::failedpagesshow();
    });
}

}  // namespace

void usercompanytoolswire(maintenance_Form& form)
{
    QProgressBar* bar = form.ProgressBar2;
    QLabel* codelabel = form.meigaralabel1;
    buttonwire(form, "Command10", [&form, bar, codelabel] { stockinfodownload(form, bar, codelabel); });
    buttonwire(form, "Command37", [&form, bar, codelabel] { tradingunitsdownload(form, bar, codelabel); });
    buttonwire(form, "bunkatsu_cmd", [&form, bar, codelabel] { splitsdownload(form, bar, codelabel); });
    buttonwire(form, "qarnfi2_Command", [&form, bar, codelabel] {
        financefileimport(form, bar, codelabel, "四季報財務情報.txt", download::handbookfinanceimport,
                          [] { store::finance2load(); });
    });
    buttonwire(form, "accountf_cmd", [&form, bar, codelabel] {
        financefileimport(form, bar, codelabel, "予想決算情報.txt", download::forecastdataimport,
                          [] { store::forecastload(); });
    });
}

}  // namespace qarn::maintenance
