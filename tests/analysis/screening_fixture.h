#pragma once
// A screening over a store-builder store: eight stocks besides the market index, each of a
// listing code and listing-type code of its own (stock 9 deleted), 250 trading days in
// three block files, a results folder and a scripted notifier. Stock s closes between
// 1000 + 100 s and 1030 + 100 s, so "終値(0)>1450" finds stocks 5 to 9.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "analysis/analysis_tables.h"
#include "analysis/condition_file.h"
#include "analysis/screening/screening_run.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_list_text.h"
#include "store/system_tables.h"
#include "support/store_builder.h"

namespace qarn::analysis {

/// A view that keeps what the run showed.
class RecordingView : public ScreeningView {
public:
    void caption(const std::string& text) override { captions.push_back(text); }
    void stocklabel(const std::string& text) override { codes.push_back(text); }
    void daylabel(const std::string& text) override { day = text; }
    void progress(float value) override { values.push_back(value); }

    std::vector<std::string> captions;
    std::vector<std::string> codes;
    std::string day;
    std::vector<float> values;
};

class ScreeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        resetanalysistables();
        store.stocks(9).days(250);
        const int listings[][2] = {{1, 0}, {2, 2}, {3, 3}, {1, 4}, {2, 5}, {4, 0}, {5, 0}, {1, 1}};
        for (int s = 2; s <= 9; ++s) {
            store.listing(s, listings[s - 2][0], listings[s - 2][1]);
        }
        store.deleted(9, 1, -1);
    }
    void TearDown() override { resetanalysistables(); }

    /// Builds and opens the store; the application folder is the store's.
    void open()
    {
        store.open();
        settings::appfolder = store.folder();
        settings::deleteshow_check = 0;
        std::filesystem::create_directories(results());
    }

    std::string results() const { return store.folder() + "result/"; }

    /// Writes a condition file in the results folder; location "" is the results folder.
    std::string condition(const std::string& name, const std::string& formula, platform::DateTime date,
                          const std::string& market = "全銘柄", const std::string& location = "",
                          const std::string& single = "", int newestflag = 0, bool singleisfile = false)
    {
        ConditionFields fields;
        fields.title = "題" + name;
        fields.location = location.empty() ? results() : location;
        fields.date = platform::formatDate(date);
        fields.market = market;
        fields.formula = formula;
        fields.single = single;
        fields.singleisfile = singleisfile;
        fields.newestflag = newestflag;
        const std::string path = results() + name + ".txt";
        EXPECT_TRUE(conditionfilewrite(path, fields));
        return path;
    }

    /// The codes of the stock lines of a list file.
    std::set<std::int32_t> codes(const std::string& path) const
    {
        std::set<std::int32_t> found;
        for (const std::string& text : store::stocklistfilelines(path).value_or(std::vector<std::string>{})) {
            const store::stocklistline line = store::stocklistlineread(text);
            if (line.kind == store::stocklistlinekind::stock) {
                found.insert(line.code);
            }
        }
        return found;
    }

    std::string text(const std::string& path) const
    {
        const auto bytes = platform::readFileBytes(path);
        return bytes ? platform::utf8FromCp932(*bytes) : "<none>";
    }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope notifierscope{notifier};
    platform::FixedClock clock{platform::dateSerial(2025, 1, 6)};
    RecordingView view;
};

}  // namespace qarn::analysis
