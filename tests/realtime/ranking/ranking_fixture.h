#pragma once
// A small minute-file day of the real-time ranking: a stock master of four stocks (master
// rows and data slots 2 .. 5) with their listing, sector and rank, day file 1 in a temporary
// minute folder, and received rows of the four stocks with a previous day.

#include <gtest/gtest.h>

#include "realtime/ranking/ranking_rows.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/temp_folder.h"

namespace qarn::realtime::testday {

class RankingDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        testing::stockmasterset({{1301, 1, 10, "極洋", 0}, {1332, 2, 20, "日本水産", 1}, {1333, 3, 20, "マルハ", 4},
                                 {1334, 1, 30, "ニチロ", 5}});
        for (int row = 2; row <= 5; ++row) {
            store::stockmaster[row].stockrank = static_cast<std::int16_t>(row == 3 || row == 5 ? 2 : 1);
        }
        settings::minutefolder = testing::folderOf(temp);
        files.date(1, platform::dateSerial(2026, 12, 16));
    }
    void TearDown() override
    {
        settings::resetsettings();
        store::resetsystemtables();
    }

    /// Received rows of master rows 2 .. 5, previous day 90 / 110 / 80 / 100 / 5000.
    static rankingtable received()
    {
        rankingtable rows;
        for (int row = 2; row <= 5; ++row) {
            rankingstockrow stock;
            stock.code = store::stockmaster[row].code;
            stock.name = store::stockmaster[row].companyname;
            stock.masterindex = static_cast<std::int16_t>(row);
            stock.previousday = {90, 110, 80, 100, 5000};
            rows.push_back(stock);
        }
        return rows;
    }

    /// The choices of the whole day from 取引開始時刻 over day file 1, every stock in scope.
    static rankingchoices wholeday(const std::array<std::string, rankingitemcount>& items)
    {
        rankingchoices choices;
        choices.daystem = "qarnt0001";
        choices.items = items;
        choices.scope.listingkind = 1;
        choices.scope.industry = 10;
        return choices;
    }

    testing::TempFolder temp;
    testing::MinuteDayFiles files{temp, 5};
};

}  // namespace qarn::realtime::testday
