// The real-time screening window's passes while another window's run lets events through:
// 株価更新 imports today's prices stock by stock, and until it ends the newest block file is
// the import's work, not the store (a pass run then found none of the hits). The timed pass
// waits for a later tick, 分析実行 is refused with the name of the run at work, and the pass
// made up after the import shows every hit.

// First, before the Qt headers (see there).
#include "screening_window_road.h"

#include <QTableWidget>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "platform/encoding.h"
#include "platform/run_hold.h"
#include "realtime/screening/engine/summary_fixture.h"
#include "support/minute_fixture.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

class ScreeningPassDuringImportRoad : public ScreeningWindowRoad {
protected:
    static constexpr int receivedfirst = 2;  // stocks 2 .. 6 are received today
    static constexpr int receivedlast = 6;

    ScreeningPassDuringImportRoad() { store.kanaindex(); }  // which an import of a day updates

    /// Today, the trading day after the store's newest, recorded in day file 3: a trade of
    /// each received stock at 10:00.
    void SetUp() override
    {
        ScreeningWindowRoad::SetUp();
        settings::minutefolder = days.folder();
        days.date(1, store.date(store.daycount() - 1));
        days.date(2, store.date(store.daycount()));
        days.date(3, platform::today());
        std::map<int, std::vector<SummaryRow>> blocks;
        for (int s = receivedfirst; s <= receivedlast; ++s) {
            days.trade(3, store.slot(s), 10, 1000, 100);
            blocks[1].push_back({store.code(s), "銘柄" + std::to_string(s), 1000});
        }
        days.write();
        summarywrite(days.folder() + "qarnt0003.adm", blocks);
    }
    /// Today's prices of every stock in the program's own layout, which 株価更新 imports.
    std::string todayfile() const
    {
        std::string text = platform::formatDateCompact(platform::today()) + "\r\n";
        for (int s = 1; s <= store.stockcount(); ++s) {
            text += std::to_string(store.code(s)) + ",1,\"銘柄\",1500,1510,1490,1505,1000\r\n";
        }
        const auto path = home.path() / "today.txt";
        writeBytes(path, platform::cp932FromUtf8(text));
        return path.string();
    }
    /// The codes title 1's grid shows hit.
    static std::set<std::string> hitcodes(realtime::rssanalysis_Form& window)
    {
        std::set<std::string> codes;
        QTableWidget* grid = window.MSFlexGrid1(0);
        for (int row = 1; row < grid->rowCount(); ++row) {
            const QTableWidgetItem* cell = grid->item(row, 1);
            if (cell != nullptr && !cell->text().trimmed().isEmpty()) {
                codes.insert(cell->text().trimmed().toStdString());
            }
        }
        return codes;
    }

    TempFolder minutes;
    MinuteDayFiles days{minutes, 32};
};

TEST_F(ScreeningPassDuringImportRoad, ThePassWaitsForTheImportsEndAndIsMadeUpAfterIt)
{
    // 10:00 of today, the shown day, and no pass has run yet.
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto& title = realtime::screeningwindow.titles[0];
    title.formula = "移動平均(5,0) > 0";  // the stored days with today's price
    title.checkvalue = 1;
    std::set<std::string> every;
    for (int s = receivedfirst; s <= receivedlast; ++s) {
        every.insert(std::to_string(store.code(s)));
    }
    const std::string update = todayfile();

    YieldingNotifier during;
    bool ticked = false;
    std::set<std::string> hitsduring;
    during.onyield = [&] {
        if (!ticked) {
            ticked = true;
            window->Timer1_Timer();   // a second of the window's timer, a pass due
            window->Command1_Click();  // and 分析実行 pressed
            hitsduring = hitcodes(*window);
        }
    };
    {
        const platform::NotifierScope scope(during);
        // The import's first stock line lets events through: its pace is due by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        onnextmodal(updatefrom(update));
        choose("kabuka_update");
    }
    ASSERT_TRUE(ticked) << "the import let no events through";
    ASSERT_FALSE(during.shown().empty());
    EXPECT_EQ(during.shown().back().text, "株価更新が終了しました。");
    EXPECT_TRUE(hitsduring.empty()) << "a pass ran on the day the import was making";
    const std::string refused = platform::runworkingstarttext("株価更新", "リアルタイム株価分析");
    EXPECT_EQ(std::count_if(during.shown().begin(), during.shown().end(),
                            [&](const auto& box) { return box.text == refused; }),
              1);

    // The next second's tick makes the pass up over the stored days.
    clock->set(platform::now() + 1.0 / 86400);
    window->Timer1_Timer();
    EXPECT_EQ(hitcodes(*window), every);
}

}  // namespace
}  // namespace qarn::testing
