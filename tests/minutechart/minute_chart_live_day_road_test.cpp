// The minute chart after a live day, as a user meets it: the main window started on a store
// of fifty stocks whose three minute files hold the chart stock 1302 around 2000 and 1303
// around 7000, the quote window opened and linked on the next weekday, trades of both
// stocks recorded, the window closed; then the day before picked from the date caption's
// calendar with its readouts, and the quote window's 再表示 over the live day.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"

#include "realtime/board/quote_window_road.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "chart/chart_state.h"
#include "common/common_tables.h"
#include "picking/picking_state.h"
#include "platform/record_file.h"
#include "realtime/feed/quote_rows.h"
#include "settings/settings.h"

namespace qarn::realtime {
namespace {

using platform::timeSerial;

class LiveDayChartRoad : public QuoteWindowRoad {
protected:
    static constexpr int files = 3;
    static constexpr float chartlevel = 2000;  // 1302
    static constexpr float otherlevel = 7000;  // 1303

    /// Day files 1 to 3 as the store's newest three trading days: 1302 trades around 2000
    /// and 1303 around 7000 from 09:00 to 11:29, each a little higher day by day.
    void minutedays()
    {
        store.build();
        const std::string folder = home.path().string() + "/";
        for (int n = 1; n <= files; ++n) {
            const int day = store.daycount() - files + n;
            platform::RecordFile dat(store::minutefilepath(folder, n, ".dat"), store::minuterecordlength,
                                     platform::FileAccess::write);
            dat.write(1, store::minutedaterecord(store.date(day)));
            for (int s = 1; s <= store.stockcount(); ++s) {
                const float level = s == 2 ? chartlevel : s == 3 ? otherlevel : 0;
                dat.write(store.slot(s), store::encodeminutedayrecord(trading(level + 10 * n)));
            }
            for (const char* extension : {".da1", ".da2"}) {
                store::writeminutefile(store::minutefilepath(folder, n, extension), store::zerominuterecord(),
                                       store::zerominuterecord(), store.stockcount() + 1);
            }
            store::writeminutefile(store::minutefilepath(folder, n, ".adm"), store::encodeminutesummaryheader({}),
                                   store::defaultminutesummaryrecord(), store.stockcount() + 1);
        }
    }
    static store::minutedayrecord trading(float level)
    {
        store::minutedayrecord record = store::emptyminutedayrecord(true);
        if (level == 0) {
            return record;
        }
        for (int slot = 1; slot <= 150; ++slot) {
            const float close = level + static_cast<float>(slot % 7);
            record[static_cast<std::size_t>(slot - 1)].cells = {close - 1, close + 2, close - 2, close, 10};
        }
        return record;
    }
    QString label(const char* name) const { return chart()->findChild<QLabel*>(name)->text(); }
    /// A trade of the symbol: its price, then its day's volume (the board links at 100).
    void trade(const char* symbol, int row, const std::string& price, const std::string& volume)
    {
        const float before = quoterows[row].tickcount;
        server.push(symbol, "現在値", price);
        server.push(symbol, "出来高", volume);
        for (int wait = 0; wait < 100 && quoterows[row].tickcount == before; ++wait) {
            QTest::qWait(20);
        }
    }
    /// The date caption clicked and the day picked in its calendar.
    void pickday(platform::DateTime day)
    {
        onnextmodal([day](QWidget& calendar) {
            picking::pickeddate = platform::formatDate(day);
            calendar.close();
        });
        QTest::mousePress(chart()->findChild<QLabel*>("Label10"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        settle();
    }
};

TEST_F(LiveDayChartRoad, AfterALiveDayTheCaptionTheStatusBarAndTheReadoutsFollowTheDayShown)
{
    minutedays();
    serve({"RSS|1302.T", "RSS|1303.T"});
    startwithlist("1302,\r\n1303,\r\n", 1302);
    chooseminutechart();
    ASSERT_EQ(settings::charttype, 35);
    const platform::DateTime previous = store.date(store.daycount());
    clockonnextweekday();
    const platform::DateTime today = platform::dateOnly(platform::now());
    const QString todaycaption = QString::fromStdString(platform::formatDate(today));
    const QString previouscaption = QString::fromStdString(platform::formatDate(previous));

    // The live day: the window opened and linked at 09:00, trades of both stocks, the chart
    // redrawn with each trade of 1302.
    clock->set(today + timeSerial(9, 0, 20));
    ASSERT_NE(openwindow(), nullptr);
    settings::relay_localaddress = "127.0.0.1";
    settings::relay_port = 0;
    notifier.queueAnswer(platform::Answer::Yes);
    QTest::mouseClick(window->run_cmd, Qt::LeftButton);
    settle();
    ASSERT_TRUE(feedacquiring);
    trade("RSS|1302.T", 1, "2100", "150");
    trade("RSS|1303.T", 2, "7100", "150");
    settle();
    ASSERT_EQ(store::minutedisplayday, files);
    EXPECT_EQ(label("Label10").trimmed(), todaycaption) << "the caption names the live day the pane shows";

    // With the time left to the next candle asked for, the caption keeps the countdown
    // through the redraws of the next trades.
    notifier.queueAnswer(platform::Answer::Yes);
    QTest::mousePress(chart()->findChild<QLabel*>("Label10"), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                      QPoint(5, 5));
    settle();
    clock->set(today + timeSerial(9, 3, 10));
    window->Timer1_Timer();
    trade("RSS|1302.T", 1, "2105", "200");
    trade("RSS|1303.T", 2, "7105", "300");
    settle();
    EXPECT_EQ(label("Label10"), QStringLiteral("残時間：0110"));
    EXPECT_EQ(readoutpanels()[0], QStringLiteral("日付 ") + todaycaption);
    EXPECT_EQ(readoutpanels()[4], QStringLiteral("終値       2105"));
    look("live_day_chart");
    window->close();
    settle();
    EXPECT_EQ(label("Label10").trimmed(), todaycaption);

    // The day before picked from the date caption's calendar.
    pickday(previous);
    ASSERT_EQ(store::minutedisplayday, files - 1);
    EXPECT_EQ(label("Label10").trimmed(), previouscaption);
    const chart::minutedaysummaryrecord& summary = chart::chartstate.minutechart.daysummary;
    EXPECT_GT(summary.close, chartlevel);
    EXPECT_LT(summary.close, chartlevel + 100);
    const std::vector<QString> day = readoutpanels();
    EXPECT_EQ(day[0], QStringLiteral("日付 ") + previouscaption) << "the status bar follows the day shown";
    EXPECT_EQ(day[4], QStringLiteral("終値 %1").arg(QString::fromStdString(platform::formatNumber(summary.close)), 10));
    look("live_day_previous");

    // Alt and the left button over a traded minute of that day: its slot, then the day again.
    QWidget* pane = chart()->findChild<QWidget*>("Picture2");
    ASSERT_NE(pane, nullptr);
    const QPoint at(pane->width() / 20, pane->height() / 2);
    QTest::mousePress(pane, Qt::LeftButton, Qt::AltModifier, at);
    settle();
    EXPECT_TRUE(readoutpanels()[0].startsWith(QStringLiteral("取引時刻　　09:"))) << readoutpanels()[0].toStdString();
    const double close = readoutpanels()[4].mid(3).trimmed().toDouble();
    EXPECT_GE(close, chartlevel + 10 * files) << "a minute of the day shown, day file 3 before the live day";
    EXPECT_LT(close, chartlevel + 10 * files + 10);
    QTest::mouseRelease(pane, Qt::LeftButton, Qt::AltModifier, at);
    settle();
    EXPECT_EQ(readoutpanels(), day);

    // The base series left holding another stock's bars, as the real-time screening and the
    // analyses leave it; the quote window's 再表示 steps the chart stock's newest day.
    store::minutebarload(store.slot(3));
    ASSERT_NE(openwindow(), nullptr);
    QTest::mouseClick(window->rss_reshow_Command, Qt::LeftButton);
    settle();
    EXPECT_EQ(store::minutedisplayday, files);
    EXPECT_EQ(label("Label10").trimmed(), todaycaption) << "the caption follows the stepped day";
    EXPECT_EQ(readoutpanels()[0], QStringLiteral("取引時刻　　09:00"));
    EXPECT_EQ(readoutpanels()[4], QStringLiteral("終値       2105")) << "the chart stock's price, not 1303's";
    EXPECT_LT(platform::moneyToDouble(common::minutescalehigh), otherlevel);
    look("live_day_redisplayed");
}

}  // namespace
}  // namespace qarn::realtime
