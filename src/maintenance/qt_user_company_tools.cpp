// The user window's company-data tools of the tab 会社情報.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "download/market_pages.h"
#include "download/page_reading.h"
#include "download/stock_info.h"
#include "maintenance/maintenance_form.h"
#include "maintenance/qt_company_tools.h"
#include "maintenance/trading_units.h"
#include "platform/notifier.h"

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

}  // namespace

void usercompanytoolswire(maintenance_Form& form)
{
    QProgressBar* bar = form.ProgressBar2;
    QLabel* codelabel = form.meigaralabel1;
    buttonwire(form, "Command10", [&form, bar, codelabel] { stockinfodownload(form, bar, codelabel); });
    buttonwire(form, "Command37", [&form, bar, codelabel] { tradingunitsdownload(form, bar, codelabel); });
}

}  // namespace qarn::maintenance
