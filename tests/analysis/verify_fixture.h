#pragma once
// A verification over a store-builder store: the index, stocks 1302 to 1305 and the
// calendar stock 6501, 30 trading days from 2024-01-04, every day open, high, low and
// close 1000 unless a test sets a day, today the day after the newest. The fee table
// charges nothing and a sale pays the transaction tax of 0.1 % alone, so that the report's
// money can be followed by hand; one trading unit is 1000 shares.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/verification/verify_run.h"
#include "common/number_helpers.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/finance_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"
#include "trades/trade_state.h"

namespace qarn::analysis {

class RecordingVerifyView : public VerifyView {
public:
    void stocklabel(const std::string& code) override { codes.push_back(code); }
    std::vector<std::string> codes;
};

class VerifyTest : public ::testing::Test {
protected:
    static constexpr int calendar = 6;

    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        trades::resettradestate();
        store.stocks(6).days(30).stockcode(calendar, 6501);
        store.prices([](int, int) { return testing::StoredDay{1000, 1000, 1000, 1000, 100}; });
    }

    /// Builds and opens the store, charges as said above, and sets today.
    void open()
    {
        store.open();
        store::feetables.reset(1);
        store::feetableheader = {1, 1};
        settings::taxsettings.torihiki_zeiritu = 0.1F;
        settings::taxsettings.syouhi_zeiritu = 5;
        settings::taxsettings.jyouto_zeiritu = 0;
        clock.set(store.date(30) + 1);
    }

    /// Stock s's day d: open 1000, the high, low and close given.
    void day(int stock, int d, float high, float low, float close)
    {
        store.setday(stock, d, testing::StoredDay{1000, high, low, close, 100});
    }

    /// Stock s's financial-data record in qarn.fin holds this trading unit; loaded as at start-up.
    void financeunit(int stock, float unit)
    {
        store::financerecord record{store.code(stock), {0, 0, 0, 0, 0, 0, 0, 3, unit}};
        store::countfirstwrite(store.folder() + "qarn.fin", store::financerecordlength,
                               {store::encodeCodeValuesRecord(record)});
        store::financeload();
    }

    /// A result list of the day's name in the folder, the lines after its title and date.
    std::string resultlist(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text = "T:出来高急増\r\nD:2024/02/01\r\n";
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        testing::writeBytes(folder / name, platform::cp932FromUtf8(text));
        return (folder / name).string();
    }

    std::vector<std::string> report(const std::string& name) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : common::textfilelines(folder / name)) {
            lines.push_back(platform::utf8FromCp932(line));
        }
        return lines;
    }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    platform::FixedClock clock{0};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    RecordingVerifyView view;
};

}  // namespace qarn::analysis
