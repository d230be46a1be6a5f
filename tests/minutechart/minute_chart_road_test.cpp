// The minute chart as a user reaches it: the main window started on a store of fifty
// stocks whose three minute day files hold a day of trading (an index with its evening
// session too), the chart chosen from チャート２(&C) → 分足チャート(&Y) under the daily chart,
// then the day as it stood at one minute, and an index in its evening views.

// The store headers come before Qt's, whose "slots" keyword would take a member of that name.
#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/kinds/price_table.h"
#include "common/common_tables.h"
#include "platform/record_file.h"
#include "platform/registry.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QWheelEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QTableWidget>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <map>
#include <tuple>

#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "minutechart/tooltip2_form.h"
#include "platform/qt_canvas.h"
#include "support/main_window_road.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

class MinuteChartRoad : public MainWindowRoad {
protected:
    static constexpr int files = 3;
    static constexpr int stocks = 50;

    MinuteChartRoad() { store.stockcode(2, 1005); }

    /// Day files 1 to 3 as the newest three trading days of the store: every stock trades
    /// around its close of the day from 09:00 to 11:30 and 12:30 to 15:30 in one-minute
    /// bars (shown in the 5-minute bars of the default), the index 1005 also from 16:30 to 05:30.
    void minutedays()
    {
        store.build();
        for (int n = 1; n <= files; ++n) {
            const int day = store.daycount() - files + n;
            const std::string folder = home.path().string() + "/";
            platform::RecordFile dat(store::minutefilepath(folder, n, ".dat"), store::minuterecordlength,
                                     platform::FileAccess::write);
            dat.write(1, store::minutedaterecord(store.date(day)));
            for (int s = 1; s <= stocks; ++s) {
                dat.write(store.slot(s), tradingbytes(s, day));
            }
            for (const char* extension : {".da1", ".da2"}) {
                store::writeminutefile(store::minutefilepath(folder, n, extension), store::zerominuterecord(),
                                       store::zerominuterecord(), stocks + 1);
            }
            store::writeminutefile(store::minutefilepath(folder, n, ".adm"),
                                   store::encodeminutesummaryheader({}), store::defaultminutesummaryrecord(),
                                   stocks + 1);
        }
    }

    /// The encoded record of trading(s, day), made once a run for each day, close and kind
    /// of stock: the same stock-days come back in every test, and their encoding was most of
    /// the files' making.
    const platform::Bytes& tradingbytes(int s, int day) const
    {
        static std::map<std::tuple<int, double, bool>, platform::Bytes> encoded;
        const std::tuple key(day, store.price(s, day).close, store.code(s) == 1005);
        auto found = encoded.find(key);
        if (found == encoded.end()) {
            found = encoded.emplace(key, store::encodeminutedayrecord(trading(s, day))).first;
        }
        return found->second;
    }

    store::minutedayrecord trading(int s, int day) const
    {
        store::minutedayrecord record = store::emptyminutedayrecord(true);
        const double base = store.price(s, day).close;
        double close = base;
        const auto trade = [&](int first, int last) {
            for (int slot = first; slot <= last; ++slot) {
                const double open = close;
                close = base * (1 + 0.012 * std::sin((slot + 37.0 * day) / 45.0) + 0.004 * std::sin(slot / 6.0));
                const double high = std::max(open, close) * 1.0008;
                const double low = std::min(open, close) * 0.9992;
                record[static_cast<std::size_t>(slot - 1)].cells = {
                    static_cast<float>(open), static_cast<float>(high), static_cast<float>(low),
                    static_cast<float>(close), static_cast<float>(100 + (slot * 7 + day) % 60 * 10)};
            }
        };
        trade(1, 150);
        trade(211, 390);
        if (store.code(s) == 1005) {
            trade(451, 1230);
        }
        return record;
    }

    /// Every cell's text, the headers' too, fits its column, and the columns the grid.
    static void columnsshowtheirtexts(const QTableWidget& grid)
    {
        const QFontMetrics metrics(grid.font());
        int total = 0;
        for (int c = 0; c < grid.columnCount(); ++c) {
            total += grid.columnWidth(c);
            for (int r = 0; r < grid.rowCount(); ++r) {
                const QString text = grid.item(r, c) != nullptr ? grid.item(r, c)->text() : QString();
                EXPECT_LT(metrics.horizontalAdvance(text), grid.columnWidth(c)) << text.toStdString();
            }
        }
        EXPECT_LE(total, grid.width());
    }
    /// A turn of the mouse wheel over the grid (120 a notch, up positive).
    static void wheel(QTableWidget& grid, int delta)
    {
        const QPointF at(grid.viewport()->width() / 2.0, grid.viewport()->height() / 2.0);
        QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
        settle();
    }
    QString label(const char* name) const { return chart()->findChild<QLabel*>(name)->text(); }
    /// The real-time view at the slot, as the readout and the replay set it.
    void replayat(int slot)
    {
        chart::chartstate.replayview = true;
        chart::chartstate.replayslot = slot;
        chart::chartstate.replaytime =
            store::minutebars[(store::minutedisplayday - 1) * settings::barsperday + slot].datetime;
        chart()->run([] { chart::commands().chartredraw(); });
        settle();
    }
    void standardview()
    {
        chart::chartstate.replayview = false;
        chart()->run([] { chart::commands().chartredraw(); });
        settle();
    }
    /// The day session shown, and the first line at the defaults, the three-bar average,
    /// with its newest value within the day's prices.
    void dayfirstlineinside() const
    {
        EXPECT_EQ(chart::chartstate.minuteendslot, 90);
        const auto latest =
            static_cast<float>(platform::moneyToDouble(chart::chartstate.latestvalues.compositelatest[0]));
        EXPECT_GT(latest, chart::chartstate.minutechart.daysummary.low);
        EXPECT_LT(latest, chart::chartstate.minutechart.daysummary.high);
    }
    /// The chart with the lower pane full, its day's readout, then as it stood at 10:35
    /// with that slot's readout, saved as name_standard and name_realtime.
    /// Chooses the minute composite chart of the menu item: checked, of its sub-kind, titled
    /// by its first line at the defaults.
    void choosecomposite(const char* caption, int subkind)
    {
        QAction* item = menupath({"チャート２(&C)", "分足チャート(&Y)", caption});
        ASSERT_NE(item, nullptr);
        item->trigger();
        settle();
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(settings::charttype, 35);
        EXPECT_EQ(settings::chartsubtype, subkind);
        EXPECT_EQ(label("Label7"), QStringLiteral("【３分足移動平均チャート】"));
    }
    void lookatbothviews(const std::string& name)
    {
        chart::chartstate.lowerpanefull = true;
        standardview();
        EXPECT_TRUE(readoutpanels()[0].startsWith(QStringLiteral("日付 ")));
        look((name + "_standard").c_str());
        replayat(20);  // 10:35
        EXPECT_EQ(readoutpanels()[0], QStringLiteral("取引時刻　　10:35"));
        look((name + "_realtime").c_str());
        standardview();
    }
    /// The chart over three days as the multi-day prompt sets them, pictured and printed
    /// through 印刷(&P) and the system print dialog, then the standard view again.
    void lookandprintoverthreedays(const std::string& name, int subkind)
    {
        chart::chartstate.minutemultiday = true;
        chart::chartstate.minutemultidaydays = 3;
        standardview();
        EXPECT_EQ(chart::chartstate.minutechart.window.days, 3);
        EXPECT_EQ(settings::chartsubtype, subkind);
        look((name + "_multiday3").c_str());
        EXPECT_TRUE(printtopdf(name + "_print_multiday3"));
        EXPECT_EQ(chart::chartstate.minutechart.window.days, 3) << "the screen's window after the print";
        chart::chartstate.minutemultiday = false;
        standardview();
        EXPECT_EQ(chart::chartstate.minutechart.window.days, 1);
    }
};

TEST_F(MinuteChartRoad, TheDayOfAStockThenAsItStoodAtOneMinute)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    chooseminutechart();
    EXPECT_EQ(settings::charttype, 35);
    EXPECT_EQ(label("Label7"), QStringLiteral("【分足チャート】"));
    EXPECT_EQ(label("Label10").trimmed(), QString::fromStdString(platform::formatDate(store.date(store.daycount()))));
    EXPECT_TRUE(fillsworkspace(chart()));
    EXPECT_EQ(chart::chartstate.minuteendslot, 90) << "09:00 to 16:30 in 5-minute bars";
    EXPECT_EQ(store::previousdayclose, store.price(5, store.daycount() - 1).close);
    // A press in the lower pane hands the readout to it; the redraw then writes the day.
    chart::chartstate.lowerpanefull = true;
    standardview();
    const std::vector<QString> panels = readoutpanels();
    EXPECT_TRUE(panels[0].startsWith(QStringLiteral("日付 "))) << panels[0].toStdString();
    EXPECT_TRUE(panels[5].startsWith(QStringLiteral("前日比 ")));
    look("minute_standard");

    // Shift and the left button held on the caption: the day's volume by price band.
    QLabel* caption = chart()->findChild<QLabel*>("Label7");
    QTest::mousePress(caption, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 5));
    settle();
    QWidget* panel = chart()->findChild<QWidget*>("Picture4");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    look("minute_priceband");
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 5));
    settle();
    EXPECT_FALSE(panel->isVisible());

    // Shift and Ctrl held: the days held side by side, the day again on release.
    QTest::mousePress(caption, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(20, 5));
    settle();
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 3);
    look("minute_multiday_held");
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(20, 5));
    settle();
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 1);

    // Printed through 印刷(&P) and the system print dialog, to a PDF file.
    EXPECT_TRUE(printtopdf("minute_print_standard"));
    EXPECT_TRUE(readoutpanels()[0].startsWith(QStringLiteral("日付 "))) << "the screen's readout stays";

    replayat(13);  // 10:00
    const std::vector<QString> realtime = readoutpanels();
    EXPECT_EQ(realtime[0], QStringLiteral("取引時刻　　10:00"));
    EXPECT_TRUE(realtime[5].startsWith(QStringLiteral("時刻比 ")));
    look("minute_realtime");
    standardview();
    EXPECT_TRUE(readoutpanels()[0].startsWith(QStringLiteral("日付 ")));
}

TEST_F(MinuteChartRoad, SeveralDaysSideBySideAndTheTwoDayWindow)
{
    minutedays();
    start("/1005/");
    ASSERT_NE(chart(), nullptr);
    chooseminutechart();
    // The days as the multi-day prompt sets them.
    chart::chartstate.minutemultiday = true;
    chart::chartstate.minutemultidaydays = 3;
    standardview();
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 3);
    const QString first = QString::fromStdString(platform::formatDate(store.date(store.daycount() - 2)).substr(2));
    EXPECT_TRUE(label("Label10").startsWith(first)) << label("Label10").toStdString();
    look("minute_multiday3");

    chart::chartstate.minutemultidaydays = 2;
    chart::chartstate.minutemultidayoption = 1;  // 16:30 of the day before to 11:00
    standardview();
    EXPECT_EQ(chart::chartstate.minutechart.window.startcut, 90);
    look("minute_twoday_window");
    EXPECT_TRUE(printtopdf("minute_print_twoday"));
    chart::chartstate.minutemultidayoption = 0;
    chart::chartstate.minutemultidaydays = 3;
    standardview();
    EXPECT_TRUE(printtopdf("minute_print_multiday3"));
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 3) << "the screen's window after the print";
}

TEST_F(MinuteChartRoad, AnIndexWithItsEveningSessionInViewsOneAndFive)
{
    minutedays();
    start("/1005/");
    ASSERT_NE(chart(), nullptr);
    chooseminutechart();
    const auto evening = [this](const char* item) {
        return menupath({"画面表示(&V)", "分足チャート専用表示機能(&C)", "イブニングチャート(&E)", item});
    };
    QAction* whole = evening("日中＋イブニング表示(&1)");
    ASSERT_NE(whole, nullptr);
    whole->trigger();
    settle();
    EXPECT_EQ(chart::chartstate.minuteendslot, 288);
    chart::chartstate.lowerpanefull = true;
    standardview();
    look("minute_index_view1");
    replayat(180);  // 23:55
    look("minute_index_view1_realtime");

    QAction* hours = evening("Ｅデータ有効＋３時間表示(&5)");
    ASSERT_NE(hours, nullptr);
    hours->trigger();
    settle();
    chart::chartstate.minutewindowhour = 9;  // 18:00 to 21:00
    standardview();
    EXPECT_EQ(chart::chartstate.minuteendslot, 144);
    EXPECT_TRUE(label("Label10").contains(QString::fromStdString(platform::formatDate(store.date(store.daycount())))));
    look("minute_index_view5");
    replayat(121);  // 19:00
    look("minute_index_view5_realtime");
}

TEST_F(MinuteChartRoad, TheCompositeChartOfTheDayThenAsItStoodAtOneMinute)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    chooseminutechart();
    choosecomposite("３分足移動平均チャート(&1)", 3);
    EXPECT_EQ(settings::complex_dailychart_check, 1);
    dayfirstlineinside();
    lookatbothviews("minute_composite");
    // Printed through 印刷(&P) and the system print dialog, to a PDF file.
    const platform::Money scaletop = common::minutescalehigh;
    EXPECT_TRUE(printtopdf("minute_composite_print_standard"));
    EXPECT_EQ(common::minutescalehigh, scaletop) << "the screen's scale after the print";
}

TEST_F(MinuteChartRoad, CompositeChartTwoInItsThreeViews)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    choosecomposite("３分足移動平均チャート(&2)", 4);
    EXPECT_EQ(settings::complex_dailychart2_check, 1);
    dayfirstlineinside();
    lookatbothviews("minute_composite2");
    // Printed through 印刷(&P) and the system print dialog, to a PDF file.
    EXPECT_TRUE(printtopdf("minute_composite2_print_standard"));
    EXPECT_TRUE(readoutpanels()[0].startsWith(QStringLiteral("日付 "))) << "the screen's readout stays";

    lookandprintoverthreedays("minute_composite2", 4);
}

TEST_F(MinuteChartRoad, CompositeChartFourInItsThreeViews)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    choosecomposite("３分足移動平均チャート(&4)", 6);
    EXPECT_EQ(settings::complex_dailychart4_check, 1);
    EXPECT_EQ(chart::chartstate.minuteendslot, 90);
    const float latest = static_cast<float>(platform::moneyToDouble(chart::chartstate.latestvalues.compositelatest[0]));
    EXPECT_GT(latest, chart::chartstate.minutechart.daysummary.low);
    EXPECT_LT(latest, chart::chartstate.minutechart.daysummary.high);
    lookatbothviews("minute_composite4");
    // Printed through 印刷(&P) and the system print dialog, to a PDF file, in either view.
    const platform::Money scaletop = common::minutescalehigh;
    EXPECT_TRUE(printtopdf("minute_composite4_print_standard"));
    EXPECT_EQ(common::minutescalehigh, scaletop) << "the screen's scale after the print";

    lookandprintoverthreedays("minute_composite4", 6);
}

TEST_F(MinuteChartRoad, CompositeChartFiveWithTwelveLinesAndBothAverages)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    chooseminutechart();
    using namespace settings;
    // Lines 7 to 12 on with formulas of their own; the averages over 5 and 20 bars.
    const struct {
        std::uint8_t* check;
        std::string* formula;
        std::uint8_t* mode;
    } lastsix[] = {
        {&complex91_check, &complex91_analysis, &complex91_maxminid},
        {&complex92_check, &complex92_analysis, &complex92_maxminid},
        {&complex93_check, &complex93_analysis, &complex93_maxminid},
        {&complex94_check, &complex94_analysis, &complex94_maxminid},
        {&complex95_check, &complex95_analysis, &complex95_maxminid},
        {&complex96_check, &complex96_analysis, &complex96_maxminid},
    };
    const char* formulas[] = {"分足移動平均(6,0)",       "分足移動平均(40,0)",     "分足移動平均(60,0)",
                              "分足移動平均乖離率(12,0)", "分足ＭＡＣＤ(12,26,0)", "分足移動平均乖離率(26,0)"};
    for (std::size_t n = 0; n < 6; ++n) {
        *lastsix[n].check = 1;
        *lastsix[n].formula = formulas[n];
        *lastsix[n].mode = n < 3 ? 1 : 10;
    }
    complexchart5_idou = 1;
    timeidou1_number = 5;
    timeidou2_number = 20;
    choosecomposite("３分足移動平均チャート(&5)", 7);
    const chart::latestvaluesrecord& latest = chart::chartstate.latestvalues;
    for (std::size_t n : {0, 6, 7, 8}) {
        const double value = platform::moneyToDouble(latest.compositelatest[n]);
        EXPECT_GT(value, chart::chartstate.minutechart.daysummary.low) << n;
        EXPECT_LT(value, chart::chartstate.minutechart.daysummary.high) << n;
    }
    EXPECT_GT(platform::moneyToDouble(latest.timeidou2value), chart::chartstate.minutechart.daysummary.low);
    lookatbothviews("minute_composite5");
    // Printed through 印刷(&P) and the system print dialog, to a PDF file, in either view.
    const platform::Money scaletop = common::minutescalehigh;
    EXPECT_TRUE(printtopdf("minute_composite5_print_standard"));
    EXPECT_EQ(common::minutescalehigh, scaletop) << "the screen's scale after the print";

    lookandprintoverthreedays("minute_composite5", 7);
}

TEST_F(MinuteChartRoad, CompositeChartThreeInItsThreeViews)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    choosecomposite("３分足移動平均チャート(&3)", 5);
    EXPECT_EQ(settings::complex_dailychart3_check, 1);
    dayfirstlineinside();
    lookatbothviews("minute_composite3");
    // Printed through 印刷(&P) and the system print dialog, to a PDF file.
    EXPECT_TRUE(printtopdf("minute_composite3_print_standard"));

    // Shift and Ctrl held on the lower caption: the three days held side by side.
    QLabel* caption = chart()->findChild<QLabel*>("Label7");
    QTest::mousePress(caption, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(20, 5));
    settle();
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 3);
    EXPECT_EQ(settings::chartsubtype, 5);
    look("minute_composite3_multiday_held");
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(20, 5));
    settle();
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 1);

    lookandprintoverthreedays("minute_composite3", 5);
}

TEST_F(MinuteChartRoad, CaptionLegendsPromptsAndTheCursorReadout)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    chooseminutechart();
    chart::chartstate.lowerpanefull = true;
    standardview();
    const auto popup = [this]() -> QWidget* {
        QWidget* found = chart()->findChild<QWidget*>("Tooltip_Form");
        return found != nullptr && found->isVisible() ? found : nullptr;
    };
    const auto line = [&](int number) {
        return popup()->findChild<QLabel*>(QStringLiteral("Label%1").arg(number))->text();
    };
    QLabel* caption = chart()->findChild<QLabel*>("Label7");

    // The left button held on the caption: the two averages with their latest values.
    QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    settle();
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(line(1).startsWith(QStringLiteral("  3本移動平均　（"))) << line(1).toStdString();
    EXPECT_TRUE(line(2).startsWith(QStringLiteral(" 12本移動平均　（"))) << line(2).toStdString();
    lookwith("minute_legend", popup());
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    settle();
    EXPECT_EQ(popup(), nullptr);

    // Label10 with Shift and Ctrl and the right button: the remaining-time question.
    notifier.queueAnswer(platform::Answer::Yes);
    QTest::mousePress(chart()->findChild<QLabel*>("Label10"), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
    settle();
    EXPECT_TRUE(chart::chartstate.minuteremaintime);

    // Alt and the left button in the lower pane: the slot under the cursor, then the day.
    QWidget* pane = chart()->findChild<QWidget*>("Picture2");
    ASSERT_NE(pane, nullptr);
    const QPoint at(pane->width() / 5, pane->height() / 2);
    QTest::mousePress(pane, Qt::LeftButton, Qt::AltModifier, at);
    settle();
    EXPECT_TRUE(readoutpanels()[0].startsWith(QStringLiteral("取引時刻　　09:"))) << readoutpanels()[0].toStdString();
    look("minute_cursor_readout");
    QTest::mouseRelease(pane, Qt::LeftButton, Qt::AltModifier, at);
    settle();
    EXPECT_TRUE(readoutpanels()[0].startsWith(QStringLiteral("日付 ")));

    // Minute composite chart 1: its lines' names and latest values.
    QAction* item = menupath({"チャート２(&C)", "分足チャート(&Y)", "３分足移動平均チャート(&1)"});
    ASSERT_NE(item, nullptr);
    item->trigger();
    settle();
    ASSERT_EQ(settings::chartsubtype, 3);
    QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    settle();
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(line(1).contains(QStringLiteral("　（"))) << line(1).toStdString();
    lookwith("minute_composite_legend", popup());
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    settle();
}

TEST_F(MinuteChartRoad, CompositeChartOneOverSeveralDaysFromItsCaptions)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    settings::current_check = 1;  // the legend with the selected line's value, on screen and paper
    QAction* item = menupath({"チャート２(&C)", "分足チャート(&Y)", "３分足移動平均チャート(&1)"});
    ASSERT_NE(item, nullptr);
    item->trigger();
    settle();
    ASSERT_EQ(settings::chartsubtype, 3);
    const chart::minutewindowrecord& window = chart::chartstate.minutechart.window;
    const auto tradingday = [this](int back) {
        return QString::fromStdString(platform::formatDate(store.date(store.daycount() - back)).substr(2));
    };

    // Shift and Ctrl held on the lower caption: the days held side by side until the release.
    QLabel* caption = chart()->findChild<QLabel*>("Label7");
    QTest::mousePress(caption, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(20, 5));
    settle();
    EXPECT_EQ(window.days, 3);
    EXPECT_EQ(label("Label10"), tradingday(2) + "-" + tradingday(0));
    look("minute_composite_multiday3");
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(20, 5));
    settle();
    EXPECT_EQ(window.days, 1);

    // The minute caption's multi-day prompt: two days, from 16:30 of the day before to 11:00.
    chart()->inputbox = [](const std::string&, const std::string&, const std::string&) {
        return std::string("2,1,16:30,11:00");
    };
    QTest::mousePress(chart()->findChild<QLabel*>("Label10"), Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
    settle();
    ASSERT_TRUE(chart::chartstate.minutemultiday);
    EXPECT_EQ(window.days, 2);
    EXPECT_EQ(window.startcut, 90);
    EXPECT_EQ(window.endcut, 264);
    EXPECT_EQ(label("Label10"), tradingday(1) + "-" + tradingday(0));
    look("minute_composite_twoday");

    // Printed in the view the screen shows, through 印刷(&P) and the system print dialog.
    const platform::Money scaletop = common::minutescalehigh;
    EXPECT_TRUE(printtopdf("minute_composite_print_twoday"));
    EXPECT_EQ(common::minutescalehigh, scaletop) << "the screen's scale after the print";
    chart::chartstate.minutemultidayoption = 0;
    chart::chartstate.minutemultidaydays = 3;
    standardview();
    EXPECT_EQ(window.days, 3);
    look("minute_composite_multiday_view");
    EXPECT_TRUE(printtopdf("minute_composite_print_multiday3"));
    EXPECT_EQ(window.days, 3) << "the screen's window after the print";
}

TEST_F(MinuteChartRoad, MinutePriceTablesFromTheDataMenuScrolledFullAndPrinted)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    auto* grid = chart()->findChild<QTableWidget*>("MSFlexGrid1");
    auto* scroll = chart()->findChild<QScrollBar*>("VScroll1");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(scroll, nullptr);
    const auto cell = [grid](int r, int c) { return grid->item(r, c) != nullptr ? grid->item(r, c)->text() : QString(); };
    const int shown = store::minuteviewslots;
    ASSERT_EQ(shown, 3 * 288);
    const int close1500 = 2 * 288 + 73;  // 15:00 of the newest day

    QAction* table1 = menupath({"チャート２(&C)", "株価データ(&D)", "分足(&Y)"});
    ASSERT_NE(table1, nullptr);
    table1->trigger();
    settle();
    EXPECT_EQ(settings::charttype, 10);
    EXPECT_EQ(settings::pricetablechoice, 4);
    EXPECT_EQ(label("Label7"), QStringLiteral("【株価データ（分足）】"));
    EXPECT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(cell(0, 5), QStringLiteral("前分比"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("分足ＲＳＩ"));
    EXPECT_EQ(scroll->maximum(), shown);
    EXPECT_EQ(scroll->pageStep(), 9);
    // The table opens on the newest trade (15:25), not on the untraded slots of the next morning.
    const int close1525 = close1500 + 5;
    EXPECT_EQ(chart::chartstate.minutetablerow, close1525);
    EXPECT_EQ(scroll->value(), close1525);
    for (int r = 1; r <= 9; ++r) {
        const store::minutebar& row = store::minutebars[close1525 - 9 + r];
        EXPECT_EQ(cell(r, 4), QString::fromStdString(chart::tablenumber(row.close, 3))) << r;
    }
    EXPECT_NE(cell(9, 4), QString());
    EXPECT_TRUE(cell(9, 0).endsWith(" 15:25")) << cell(9, 0).toStdString();
    look("minute_table1_opened");

    scroll->setValue(close1500);
    settle();
    EXPECT_EQ(chart::chartstate.minutetablerow, close1500);
    const store::minutebar& bar = store::minutebars[close1500];
    const QString day = QString::fromStdString(platform::formatDateCompact(bar.datetime).substr(2));
    const QString stamp = day + " 15:00";
    EXPECT_EQ(cell(9, 0), stamp);
    EXPECT_EQ(cell(9, 4), QString::fromStdString(chart::tablenumber(bar.close, 3)));
    EXPECT_EQ(store::displayendindex, store.daycount()) << "the daily chart follows to the slot's day";
    columnsshowtheirtexts(*grid);
    look("minute_table1");

    // The wheel over the grid moves the table as its scroll bar does.
    const int lines = QApplication::wheelScrollLines();
    wheel(*grid, -120);
    EXPECT_EQ(chart::chartstate.minutetablerow, close1500 + lines);
    EXPECT_EQ(scroll->value(), close1500 + lines);
    EXPECT_EQ(cell(9, 0), day + " 15:" + QString::number(5 * lines).rightJustified(2, '0'));
    wheel(*grid, 120);
    EXPECT_EQ(chart::chartstate.minutetablerow, close1500);
    EXPECT_EQ(cell(9, 0), stamp);
    EXPECT_TRUE(printtopdf("minute_table1_print"));

    QAction* table2 = menupath({"チャート２(&C)", "株価データ(&D)", "分足２(&Z)"});
    ASSERT_NE(table2, nullptr);
    table2->trigger();
    settle();
    EXPECT_EQ(settings::pricetablechoice, 5);
    EXPECT_EQ(label("Label7"), QStringLiteral("【株価データ（分足２）】"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("分足高値"));
    EXPECT_EQ(chart::chartstate.minutetablerow, close1500) << "the menu opens the table where it was scrolled";
    EXPECT_EQ(cell(9, 0), stamp);
    columnsshowtheirtexts(*grid);
    EXPECT_EQ(cell(9, 3), QString::fromStdString(chart::tablenumber(bar.close, 3))) << "分足終値(0), from 1000 up";
    look("minute_table2");

    // The lower pane in full: 27 rows, and the scroll bar still reaches the newest slot.
    QAction* full = menupath({"画面表示(&V)", "拡大表示(&Z)", "チャート２(&2)"});
    ASSERT_NE(full, nullptr);
    full->trigger();
    settle();
    EXPECT_EQ(grid->rowCount(), 28);
    EXPECT_EQ(scroll->maximum(), shown);
    scroll->setValue(shown);
    settle();
    EXPECT_EQ(chart::chartstate.minutetablerow, shown);
    scroll->setValue(close1500);
    settle();
    look("minute_table2_full");
    EXPECT_TRUE(printtopdf("minute_table2_print_full"));
}

TEST(PrintedPagePicture, HoldsThePageThePrinterPaintsInTwipsAndInTextWidths)
{
    testApplication();
    TempFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((folder.path() / "page.pdf").string()));
    const std::unique_ptr<platform::QtImageCanvas> picture = printedpagepicture(printer.pageLayout());
    platform::QtPrinterCanvas paper(printer);
    // A pixel of the picture is ten twips.
    EXPECT_NEAR(picture->width(), paper.width(), 10);
    EXPECT_NEAR(picture->height(), paper.height(), 10);
    picture->setFontSize(9);
    paper.setFontSize(9);
    EXPECT_NEAR(picture->textWidth("2894.83"), paper.textWidth("2894.83"), 0.1 * paper.textWidth("2894.83"));
    paper.finish();
}

TEST_F(MinuteChartRoad, TheMinuteInfoPopupFollowsTheChartDrawnLast)
{
    minutedays();
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    chooseminutechart();
    minutechart::minuteinfopopup(*chart());  // as a real-time window calls it after its redraw
    minutechart::Tooltip2_Form* popup = minutechart::minuteinfopopupwindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->label(1)->text().startsWith(QStringLiteral("  3本移動平均　（"))) << popup->label(1)->text().toStdString();
    lookwith("minute_info_popup", popup);

    QAction* item = menupath({"チャート２(&C)", "分足チャート(&Y)", "３分足移動平均チャート(&1)"});
    ASSERT_NE(item, nullptr);
    item->trigger();
    settle();
    minutechart::minuteinfopopup(*chart());
    EXPECT_EQ(minutechart::minuteinfopopupwindow(), popup);
    EXPECT_TRUE(popup->label(6)->isVisible());
    EXPECT_TRUE(popup->label(1)->text().startsWith(QStringLiteral(" ３分足移動平均"))) << popup->label(1)->text().toStdString();
    lookwith("minute_info_popup_composite", popup);
    popup->close();
    EXPECT_TRUE(minutechart::minuteinfopopupclosed);
}

/// A chart kind the lower pane showed when the program last closed, as registry.txt keeps it.
struct SavedKind {
    const char* name;
    int code;     // Chart2Default
    int subkind;  // Chart2SubchartDefault, or Chart2DataDefault for the price tables
    const char* title;  // Label7 once the stock is open
};

class SavedKindRoad : public MinuteChartRoad, public ::testing::WithParamInterface<SavedKind> {};

// The next start opens the stock named on its command line in the kind saved last: the
// chart window is made then, and its first drawing already draws that kind.
TEST_P(SavedKindRoad, TheNextStartOpensAStockInTheSavedKind)
{
    const SavedKind& kind = GetParam();
    minutedays();
    platform::registry().setValue("QARN", "Common", "Chart2Default", std::to_string(kind.code));
    if (kind.subkind != 0) {
        platform::registry().setValue("QARN", "Common",
                                      kind.code == 10 ? "Chart2DataDefault" : "Chart2SubchartDefault",
                                      std::to_string(kind.subkind));
    }
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    EXPECT_EQ(store::currentstockcode, 1305);
    EXPECT_EQ(settings::charttype, kind.code);
    if (kind.subkind != 0) {
        EXPECT_EQ(kind.code == 10 ? settings::pricetablechoice : settings::chartsubtype, kind.subkind);
    }
    EXPECT_TRUE(fillsworkspace(chart()));
    EXPECT_EQ(label("Label7").toStdString(), kind.title);
    look((std::string("saved_kind_") + kind.name).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, SavedKindRoad,
    ::testing::Values(
        SavedKind{"MinuteChart", 35, 1, "【分足チャート】"},
        SavedKind{"MinuteMarginOff", 35, 2, ""},
        SavedKind{"MinuteComposite1", 35, 3, "【３分足移動平均チャート】"},
        SavedKind{"MinuteComposite2", 35, 4, "【３分足移動平均チャート】"},
        SavedKind{"MinuteComposite3", 35, 5, "【３分足移動平均チャート】"},
        SavedKind{"MinuteComposite4", 35, 6, "【３分足移動平均チャート】"},
        SavedKind{"MinuteComposite5", 35, 7, "【３分足移動平均チャート】"},
        SavedKind{"DailyTable", 10, 1, "【株価データ（日足）】"},
        SavedKind{"WeeklyTable", 10, 2, "【株価データ（週足）】"},
        SavedKind{"MonthlyTable", 10, 3, "【株価データ（月足）】"},
        SavedKind{"MinuteTable", 10, 4, "【株価データ（分足）】"},
        SavedKind{"MinuteTable2", 10, 5, "【株価データ（分足２）】"},
        SavedKind{"Weekly", 20, 1, "【週足チャート】"},
        SavedKind{"WeeklyMargin", 20, 2, "【週足チャート】"},
        SavedKind{"WeeklyComposite", 20, 3, "【６週移動平均チャート】"},
        SavedKind{"Monthly", 30, 1, "【月足チャート】"},
        SavedKind{"MonthlyMargin", 30, 2, "【月足チャート】"},
        SavedKind{"MonthlyComposite", 30, 3, "【６月移動平均チャート】"},
        SavedKind{"Volume", 40, 0, "【出来高チャート】"},
        SavedKind{"Rci", 50, 0, "【ＲＣＩチャート】"},
        SavedKind{"Divergence", 60, 0, "【移動平均乖離チャート】"},
        SavedKind{"Rsi", 70, 0, "【ＲＳＩチャート】"},
        SavedKind{"Stochastics", 80, 0, "【ストキャスティクス】"},
        SavedKind{"VolumeRatio", 90, 0, "【ボリュームレシオ】"},
        SavedKind{"Kagi", 100, 0, "【かぎ足チャート】"},
        SavedKind{"Ichimoku", 110, 0, "【一目均衡表チャート】"},
        SavedKind{"IndexDivergence", 120, 0, "【日経平均乖離チャート】"},
        SavedKind{"VolumePrice", 130, 0, "【出来高対応チャート】"},
        SavedKind{"ReverseWatch", 140, 0, "【逆ウォッチチャート】"},
        SavedKind{"Bollinger", 150, 0, "【ボリンジャーバンド】"},
        SavedKind{"Parabolic", 160, 0, "【パラボリック】"},
        SavedKind{"PointFigure", 170, 0, "【ポイント＆フィギュア】"},
        SavedKind{"Correlation", 180, 0, "【変化率相関チャート】"},
        SavedKind{"Original", 810, 0, "【サイコロジカルライン】"},
        SavedKind{"Original2", 820, 0, "【ＭＡＣＤチャート】"},
        SavedKind{"Original3", 830, 0, "【ＤＭＩチャート】"},
        SavedKind{"Composite", 840, 0, "【２５日移動平均チャート】"},
        SavedKind{"SecondDaily", 910, 0, "【日足チャート２】"},
        SavedKind{"SecondSpread", 920, 0, "【さやチャート】"},
        SavedKind{"SecondRatio", 930, 0, "【株価比率チャート】"},
        SavedKind{"SecondSpreadTable", 940, 0, "【さや株価データ】"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qarn::testing
