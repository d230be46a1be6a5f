/*
 * Fills marketvolumetotals from the member page, then sets quotedate from the ranking page or,
 * failing that, from today's date. The member page passes through the work file: each attempt
 * saves it there first, and marketvolumepageparse reads it back from disk.
 */
#include "download/market_date.h"

#include "download/download_tables.h"
#include "download/download_view.h"
#include "download/market_pages.h"
#include "download/page_reading.h"
#include "download/web_download_state.h"
#include "download/web_history.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr int memberpageattempts = 3;
constexpr const char* memberworkfile = "gyos_00_00_01.htm";

}  // namespace

pageaddress memberpage(const std::string& path) { return hostpage("memberpage_host", settings::memberpage_host, path); }

void marketpagesfetch()
{
    downloadstatus("日経平均の情報を取得中です。");
    workfilesremove({memberworkfile});
    // The loop runs only while the first total is 0, and the parser keeps totals it does not find,
    // so a volume left from an earlier run would skip the fetch.
    marketvolumetotals = {0, 0, 0};
    for (int attempt = 1; attempt <= memberpageattempts && marketvolumetotals[0] == 0; ++attempt) {
        std::string page = pagefetchreported(memberpage("/cgi-bin/member/main.cgi")).value_or(std::string());
        pagesave(page, memberworkfile);
        marketvolumepageparse(workfilepath(memberworkfile));
    }
    // A ranking page that cannot be fetched counts as a page without a date: never the date
    // of an earlier run.
    historyoutcome ranking = rankingdatefetch();
    if (ranking.ok) {
        quotedate = rankingdate;
    } else {
        failedpages.push_back(ranking.failure);
        quotedate = platform::formatDateCompact(platform::today());
    }
}

}  // namespace qarn::download
