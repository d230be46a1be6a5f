// A store made from nothing, as a newcomer makes one from the main window: a code list and
// the daily texts in an empty home folder, the three buttons of システムファイル作成 in their
// order, then the price update for each new day; the chart shows the days so added.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "maintenance/maintenance2_form.h"
#include "picking/stock_search_form.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "store/price_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

struct liststock {
    std::int32_t code;
    const char* name;
};
// The code list's stocks, the index among them; 6501's daily text is the trading calendar.
const liststock liststocks[] = {{1001, "指数"}, {1301, "水産"}, {6501, "電機"}, {7203, "自動車"}};

class FirstStoreRoad : public MainWindowRoad {
protected:
    /// The weekdays from 2025/01/06 on: the calendar's days, then the two new days.
    static platform::DateTime weekday(int n)
    {
        platform::DateTime day = platform::dateSerial(2025, 1, 6);
        for (int k = 1; k < n; ++k) {
            do {
                day += 1;
            } while (platform::weekday(day) == 1 || platform::weekday(day) == 7);
        }
        return day;
    }
    static int closeof(std::int32_t code, int day) { return 1000 + code % 100 * 10 + day; }

    void writetext(const fs::path& path, const std::string& utf8)
    {
        fs::create_directories(path.parent_path());
        writeBytes(path, platform::cp932FromUtf8(utf8));
    }
    void writesources()
    {
        std::string codelist = "20250101\r\n";
        for (const liststock& stock : liststocks) {
            codelist += std::to_string(stock.code) + ",1,\"" + stock.name + "\",\"" + stock.name + "株式会社\",\"ｶﾌﾞ" +
                        std::to_string(stock.code) + "\",10,0,0\r\n";
            std::string daily = "日付,始値,高値,安値,終値,出来高\r\n";
            for (int d = 1; d <= days; ++d) {
                const std::string close = std::to_string(closeof(stock.code, d));
                daily += platform::formatDate(weekday(d)) + "," + close + "," + close + "," + close + "," + close +
                         ",1000\r\n";
            }
            writetext(home / "brand" / (std::to_string(stock.code) + ".csv"), daily);
        }
        writetext(home / "sysdata" / "kabucode.txt", codelist);
    }
    /// The Zuvodezu text of new day n: every stock listed, and the extra ones.
    fs::path newday(int n, const std::vector<liststock>& extra)
    {
        std::string text = platform::formatDateCompact(weekday(n)) + "\r\n";
        std::vector<liststock> stocks(std::begin(liststocks), std::end(liststocks));
        stocks.insert(stocks.end(), extra.begin(), extra.end());
        for (const liststock& stock : stocks) {
            const std::string close = std::to_string(closeof(stock.code, n));
            text += std::to_string(stock.code) + ",1,\"" + stock.name + "\"," + close + "," + close + "," + close + "," +
                    close + ",2000\r\n";
        }
        const fs::path path = home / ("day" + std::to_string(n) + ".txt");
        writetext(path, text);
        return path;
    }
    void pressbuilder(const char* button, const fs::path& file)
    {
        onnextmodal([&](QWidget& modal) {
            auto* form = qobject_cast<maintenance::maintenance2_Form*>(&modal);
            ASSERT_NE(form, nullptr) << modal.metaObject()->className();
            form->sysfiletext->setText(QString::fromStdString(file.string()));
            auto* pressed = form->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(pressed, nullptr) << button;
            pressed->click();
            look(button, form);
        });
        choose("system_maintenance(2)");
    }
    void update(const fs::path& file)
    {
        onnextmodal(updatefrom(file.string()));
        const std::size_t before = messagetexts().size();
        choose("kabuka_update");
        const std::vector<std::string> shown = messagetexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()),
                  std::vector<std::string>{"株価更新が終了しました。"})
            << file;
    }
    void expectchartends(std::int32_t code, int day)
    {
        // A store of five stocks shows them all in the search's first rows.
        onnextmodal([code](QWidget& modal) {
            auto* search = qobject_cast<picking::meigaraselect2_Form*>(&modal);
            ASSERT_NE(search, nullptr) << modal.metaObject()->className();
            for (int row = 1; row <= 5; ++row) {
                if (search->celltext(row, 0) == QString::number(code)) {
                    search->MSFlexGrid1_MouseDown(Qt::LeftButton, row, 1);
                    return;
                }
            }
            ADD_FAILURE() << code << " is not in the search's rows";
        });
        choose("meigara_mnuselect(50)");
        ASSERT_EQ(store::currentstockcode, code);
        const std::vector<QString> panels = readoutpanels();
        ASSERT_EQ(panels.size(), 7U);
        EXPECT_EQ(panels[0], QString::fromStdString("日付 " + platform::formatDate(weekday(day)))) << code;
        EXPECT_TRUE(panels[4].contains(QString::number(closeof(code, day)))) << panels[4].toStdString();
    }

    const int days = 30;
};

TEST_F(FirstStoreRoad, TheThreeBuildersMakeAStoreThatTakesNewDaysAndNewStocks)
{
    writesources();
    startempty(weekday(days + 2) + platform::timeSerial(18, 0, 0));

    notifier.queueAnswer(platform::Answer::Yes);  // make the new store
    pressbuilder("Command6", home / "sysdata" / "kabucode.txt");
    pressbuilder("Command7", home / "brand" / "6501.csv");
    pressbuilder("Command4", home / "sysdata" / "kabucode.txt");
    ASSERT_EQ(store::newestdayindex, days) << "the store holds the calendar's days";
    EXPECT_EQ(messagetexts().front(),
              "システムファイル（qarn.sys）を作り直し、追加銘柄ファイル（qarn.add）を削除します。\r\nよろしいですか？")
        << "an empty store has no block file to name";

    update(newday(days + 1, {}));
    update(newday(days + 2, {{8001, "商社"}}));  // a stock the code list lacks
    EXPECT_EQ(store::newestdayindex, days + 2);

    expectchartends(7203, days + 2);
    look("chart_after_two_days");
    expectchartends(8001, days + 2);
}

}  // namespace
}  // namespace qarn::testing
