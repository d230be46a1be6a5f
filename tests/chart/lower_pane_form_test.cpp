// The lower pane's kinds in the chart window itself, offscreen: each chosen from the chart
// menu on a stock of the store builder's data, its captions on the window's labels, and
// printed through the print menu to PDF.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTableWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "chart/window/chart_form.h"
#include "chart/window/qt_chart_menus.h"
#include "chart_window_fixture.h"
#include "support/test_application.h"

namespace qarn::chart::testing {
namespace {

// Each test gets a fresh window over generated bars, triggers menu actions and reads the outcome
// back from labels, table cells, the scroll bar and the global settings and store. SetUp writes
// the bars before the data is opened and opens the data before the form is built; a test then
// calls openstock before its first action. What a choice shows is grabbed to a picture and, in
// most steps, printed through printtopdf, which also counts the messages raised. Settings and
// store are shared globals, so the steps inside a test build on what earlier steps left there.
class LowerPaneForm : public ChartWindowTest {
protected:
    void SetUp() override
    {
        // The application object has to exist before any widget is created, so it comes ahead of
        // the base set-up and the form.
        qarn::testing::testApplication();
        ChartWindowTest::SetUp();
        resetchartkinds();  // the lower pane's charts as they are built now
        data.stocks(3).days(300);
        // The stock shown swings widely with a rising trend, so that every kind has
        // something to draw (columns, crossing spans, reversals).
        for (int day = 0; day < 300; ++day) {
            // The trend adds 1 a day while the sine moves up to 12.5 a day, so the closes fall as
            // well as rise, about four swings in 300 days. Day 0 closes at 1000 and day 299 at
            // 1267. Rounding keeps the closes whole, which the spread table's test can then
            // compare as integers.
            const auto close = static_cast<float>(std::round(1000 + day + 150 * std::sin(day / 12.0)));
            // Two days in three open 8 below the close and the third 8 above it, so both
            // directions of bar occur. The high and low lie 15 away, so the open stays inside the
            // day's range.
            const float open = day % 3 == 0 ? close + 8 : close - 8;
            // Day 0 has a volume of 2000 and day 16 one of 2480, after which the pattern starts
            // again. The days are written before data.open() below.
            data.setday(2, day, {open, close + 15, close - 15, close, 2000.0f + 30 * (day % 17)});
        }
        data.open();
        form = std::make_unique<chart_Form>();
        form->resize(1200, 800);
        form->show();
        // Showing a window leaves layout and paint events in the queue; they are worked off here
        // so that the tests start with a form that is laid out.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture takes down the state that the form was
        // built on.
        form.reset();
        ChartWindowTest::TearDown();
    }

    // The name must belong to a label inside the form, since the pointer found is used at once.
    QString labeltext(const char* name) const { return form->findChild<QLabel*>(name)->text(); }

    /// Pictures and prints go to the folder named by QARN_CHART_LOOK when it is set.
    void keep(const std::filesystem::path& file) const
    {
        // Without the variable nothing is copied. The folder must exist already, as copy_file
        // creates none; a file left from an earlier run is replaced.
        if (const char* look = std::getenv("QARN_CHART_LOOK")) {
            std::filesystem::copy_file(file, std::filesystem::path(look) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    /// Prints through the print menu to a PDF file, answering the colour question with yes.
    void printtopdf(const std::string& name)
    {
        const std::filesystem::path pdf = folder / name;
        // The callback takes the place of the printer dialog, and returning true accepts it. It
        // holds its own copy of the path because it stays in the form after this method has
        // returned.
        form->printerdialog = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        };
        // Counted before the print, so that messages from earlier steps of the test do not enter
        // the comparison below.
        const std::size_t messages = notifier.shown().size();
        // The answer is queued ahead of the trigger, because the question is put while the action
        // runs and there is nobody to answer it.
        notifier.queueAnswer(platform::Answer::Yes);
        form->printaction()->trigger();
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // step.
        ASSERT_TRUE(std::filesystem::exists(pdf));
        EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
        EXPECT_EQ(notifier.shown().size(), messages + 1) << "the colour question only, no failure";
        keep(pdf);
    }

    std::unique_ptr<chart_Form> form;
};

TEST_F(LowerPaneForm, EachKindChosenFromTheChartMenuAndPrinted)
{
    struct Kind {
        int code;
        const char* title;
        const char* legend;
    };
    // The legends are compared as beginnings of the label, because the figures that follow them
    // depend on the bars. The codes are the menu's item numbers and the values expected in
    // settings::charttype alike.
    const Kind kinds[] = {
        {40, "【出来高チャート】", "V25:"},     {50, "【ＲＣＩチャート】", "RCI14:"},   {70, "【ＲＳＩチャート】", "RSI14:"},
        {60, "【移動平均乖離チャート】", "乖離25:"}, {80, "【ストキャスティクス】", "%K5:"}, {90, "【ボリュームレシオ】", "VR14:"},
        {100, "【かぎ足チャート】", "かぎ足：7%  転換数："},
        {110, "【一目均衡表チャート】", ""},
        {120, "【日経平均乖離チャート】", "乖離25:"},
        {130, "【出来高対応チャート】", "出来高比率："},
        {140, "【逆ウォッチチャート】", "KI25:"},
        {150, "【ボリンジャーバンド】", ""},
        {160, "【パラボリック】", "SARB:"},
        {170, "【ポイント＆フィギュア】", "P&F値幅率：1%  総ﾎﾟｲﾝﾄ数："},
        {180, "【変化率相関チャート】", "α値:"},
        {810, "【サイコロジカルライン】", "サイコロ１２:"},
        {820, "【ＭＡＣＤチャート】", "ＭＡＣＤ:"},
        {830, "【ＤＭＩチャート】", "＋ＤＩ:"},
    };
    settings::current_check = 1;
    settings::startcharttype = 40;
    chartstate.logonusername = "yamada";
    form->openstock(data.code(2));
    // Looked up as a plain QWidget, since this test needs nothing of the table but its visibility.
    auto* table = form->findChild<QWidget*>("MSFlexGrid1");
    ASSERT_NE(table, nullptr);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.code);
        // Shown again by hand in every round. Otherwise the table hidden by the first kind would
        // still be hidden for the next ones, and the visibility check below would pass without
        // their doing anything.
        table->show();
        form->chartmenuaction(chartmenu::chart, kind.code)->trigger();
        EXPECT_EQ(settings::charttype, kind.code);
        EXPECT_TRUE(form->chartmenuaction(chartmenu::chart, kind.code)->isChecked());
        EXPECT_EQ(labeltext("Label7"), QString(kind.title));
        EXPECT_TRUE(labeltext("Label8").startsWith(QString(kind.legend))) << labeltext("Label8").toStdString();
        EXPECT_FALSE(labeltext("Label10").isEmpty());
        EXPECT_TRUE(form->windowTitle().startsWith("ユーザ情報：yamada　チャート銘柄：")) << form->windowTitle().toStdString();
        EXPECT_FALSE(table->isVisible()) << "the pane in place of the price table";

        const std::filesystem::path picture = folder / ("lower_" + std::to_string(kind.code) + ".png");
        // grab() renders the whole form into a pixmap, so the painting of the chosen kind runs
        // here even though the window is offscreen.
        ASSERT_TRUE(form->grab().save(QString::fromStdString(picture.string())));
        keep(picture);

        printtopdf("lower_" + std::to_string(kind.code) + ".pdf");
        // Checked after the print, so neither drawing the pane nor drawing on paper may leave
        // another bar count behind.
        EXPECT_EQ(settings::barsshown, 240);
    }

    // The point-and-figure box menu redraws the chart with its box size.
    auto* menus = form->findChild<chartmenus*>("chartmenus");
    ASSERT_NE(menus, nullptr);
    // The loop ended on another kind, so the point-and-figure chart is chosen again first. Its
    // label read 1% in the loop, so the 5% below can come only from the box menu.
    form->chartmenuaction(chartmenu::chart, 170)->trigger();
    menus->action("pandfnehaba", 5)->trigger();
    EXPECT_TRUE(labeltext("Label8").startsWith("P&F値幅率：5%")) << labeltext("Label8").toStdString();

    // The correlation chart over weekly, monthly and minute bars; the minute pairs are
    // not formed yet, so that type draws the chart without pairs. Few pairs of short
    // periods, so that the 300 days hold them in months too.
    settings::correlationplot_number = 5;
    settings::correlationplot_idouheikin = 5;
    // The setting is changed before the chart item is triggered, since that trigger is what draws
    // the chart with the new bar type.
    for (int datatype : {2, 3, 4}) {
        SCOPED_TRACE(datatype);
        settings::correlationplot_datatype = static_cast<std::uint8_t>(datatype);
        form->chartmenuaction(chartmenu::chart, 180)->trigger();
        EXPECT_EQ(labeltext("Label7"), "【変化率相関チャート】");
        EXPECT_TRUE(labeltext("Label8").startsWith("α値:")) << labeltext("Label8").toStdString();
        // This compares two truth values, so it checks both directions: type 4 must show exactly
        // -999, and types 2 and 3 must show something else.
        EXPECT_EQ(labeltext("Label8") == "α値:-999", datatype == 4);
        const std::filesystem::path picture = folder / ("lower_180_" + std::to_string(datatype) + ".png");
        ASSERT_TRUE(form->grab().save(QString::fromStdString(picture.string())));
        keep(picture);
    }
}

TEST_F(LowerPaneForm, PriceTablesChosenFromTheDataMenuAndPagedWithTheScrollBar)
{
    settings::current_check = 1;
    settings::startcharttype = 40;
    form->openstock(data.code(2));
    auto* grid = form->findChild<QTableWidget*>("MSFlexGrid1");
    auto* scroll = form->findChild<QScrollBar*>("VScroll1");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(scroll, nullptr);
    // A cell that was never filled reads as an empty text, so a gap in the table fails a
    // comparison instead of crashing the test.
    const auto cell = [grid](int r, int c) { return grid->item(r, c) != nullptr ? grid->item(r, c)->text() : QString(); };

    form->chartmenuaction(chartmenu::chartdata, 1)->trigger();
    EXPECT_EQ(labeltext("Label7"), "【株価データ（日足）】");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(form->findChild<QWidget*>("Picture2")->isVisible());
    // One heading row and nine days, which is also why the page step below is 9 and the newest day
    // stands in row 9.
    ASSERT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(cell(0, 5), "前日比");
    // Read after the menu action, when the table is up; the bottom row is compared with the bar at
    // this index.
    const int end = store::dailytableendindex;
    EXPECT_EQ(cell(9, 0), QString::fromStdString(platform::formatDate(store::dailybars[end].date)));
    EXPECT_EQ(cell(9, 4), QString::fromStdString(platform::formatNumber(store::dailybars[end].close)));
    EXPECT_EQ(scroll->pageStep(), 9);
    // The scroll bar's value is itself a day index, so its maximum is the newest day and setting
    // it moves the table's end directly.
    EXPECT_EQ(scroll->maximum(), store::newestdayindex);
    EXPECT_EQ(grid->currentRow(), 9);
    const std::filesystem::path picture = folder / "pricetable_daily.png";
    ASSERT_TRUE(form->grab().save(QString::fromStdString(picture.string())));
    keep(picture);
    printtopdf("pricetable_daily.pdf");

    // With nine days to a page, the end moves back by nine and the day before the former top row
    // becomes the bottom one.
    scroll->setValue(end - 9);  // one page back
    EXPECT_EQ(store::dailytableendindex, end - 9);
    EXPECT_EQ(cell(9, 0), QString::fromStdString(platform::formatDate(store::dailybars[end - 9].date)));

    // The choice number is the menu item and the stored setting at once. The form is not reopened
    // between them, so each table also has to replace the one before it.
    for (const auto& [choice, title] : {std::pair{2, "【株価データ（週足）】"}, std::pair{3, "【株価データ（月足）】"}}) {
        form->chartmenuaction(chartmenu::chartdata, choice)->trigger();
        EXPECT_EQ(labeltext("Label7"), title);
        EXPECT_EQ(settings::pricetablechoice, choice);
        EXPECT_TRUE(grid->isVisible());
        const std::filesystem::path shot = folder / ("pricetable_" + std::to_string(choice) + ".png");
        ASSERT_TRUE(form->grab().save(QString::fromStdString(shot.string())));
        keep(shot);
        printtopdf("pricetable_" + std::to_string(choice) + ".pdf");
    }

    // Goes back from a table to a chart, to see that the grid and the pane change places again in
    // this direction too.
    form->chartmenuaction(chartmenu::chart, 40)->trigger();
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(form->findChild<QWidget*>("Picture2")->isVisible()) << "a chart kind shows its pane again";
}

TEST_F(LowerPaneForm, SpreadTableChosenFromTheChartMenuPagedAndPrinted)
{
    settings::startcharttype = 40;
    form->openstock(data.code(2));
    // Answers the request for a second stock, so it has to be in place before the spread item is
    // triggered below.
    form->onpicksecondstock = [this] { return data.code(1); };
    auto* grid = form->findChild<QTableWidget*>("MSFlexGrid1");
    auto* scroll = form->findChild<QScrollBar*>("VScroll1");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(scroll, nullptr);
    const auto cell = [grid](int r, int c) { return grid->item(r, c) != nullptr ? grid->item(r, c)->text() : QString(); };
    // The expected text of a price cell: a whole number with halves going to the even neighbour,
    // so 1000.5 would read 1000 and 1001.5 would read 1002.
    const auto whole = [](float close) { return QString::number(static_cast<long long>(platform::roundHalfEven(close))); };

    form->chartmenuaction(chartmenu::chart, 940)->trigger();
    EXPECT_EQ(settings::charttype, 940);
    EXPECT_EQ(labeltext("Label7"), "【さや株価データ】");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(form->findChild<QWidget*>("Picture2")->isVisible());
    ASSERT_EQ(grid->columnCount(), 8);
    ASSERT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(cell(0, 0), "年月日");
    EXPECT_EQ(cell(0, 3), "さや");
    const int end = store::dailytableendindex;
    EXPECT_EQ(cell(9, 0), QString::fromStdString(platform::formatDate(store::dailybars[end].date)));
    EXPECT_EQ(cell(9, 1), whole(store::dailybars[end].close));
    EXPECT_EQ(cell(9, 2), whole(store::secondbars[end].close));
    // Worked out from the two cells as shown, so the spread has to agree with the closes the
    // reader sees beside it.
    EXPECT_EQ(cell(9, 3).toLongLong(), cell(9, 1).toLongLong() - cell(9, 2).toLongLong());
    EXPECT_EQ(scroll->pageStep(), 9);
    EXPECT_EQ(scroll->maximum(), store::newestdayindex);
    const std::filesystem::path picture = folder / "spreadtable.png";
    ASSERT_TRUE(form->grab().save(QString::fromStdString(picture.string())));
    keep(picture);

    scroll->setValue(end - 9);  // one page back
    EXPECT_EQ(store::dailytableendindex, end - 9);
    EXPECT_EQ(cell(9, 1), whole(store::dailybars[end - 9].close));

    printtopdf("spreadtable.pdf");
}

TEST_F(LowerPaneForm, EachSecondStockChartChosenFromItsMenuAndPrinted)
{
    struct Kind {
        int code;
        const char* title;
        const char* label8;
    };
    const Kind kinds[] = {
        {910, "【日足チャート２】", "（"},
        {920, "【さやチャート】", ""},
        {930, "【株価比率チャート】", ""},
    };
    settings::startcharttype = 40;
    settings::ShowTrendline = -1;
    form->openstock(data.code(2));
    int picks = 0;
    // Counts the requests as well as answering them. The counter is captured by reference, so the
    // callback may run only while this test's body is alive.
    form->onpicksecondstock = [this, &picks] {
        ++picks;
        return data.code(1);
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.code);
        form->chartmenuaction(chartmenu::chart, kind.code)->trigger();
        EXPECT_EQ(settings::charttype, kind.code);
        EXPECT_EQ(store::secondstockcode, data.code(1));
        EXPECT_EQ(labeltext("Label7"), QString(kind.title));
        EXPECT_FALSE(labeltext("Label6").isEmpty()) << "the second stock's market section";
        EXPECT_TRUE(labeltext("Label8").contains(kind.label8)) << labeltext("Label8").toStdString();
        EXPECT_FALSE(labeltext("Label10").isEmpty());
        EXPECT_TRUE(form->windowTitle().contains("－")) << form->windowTitle().toStdString();
        EXPECT_TRUE(form->findChild<QWidget*>("Picture2")->isVisible());

        const std::filesystem::path picture = folder / ("second_" + std::to_string(kind.code) + ".png");
        ASSERT_TRUE(form->grab().save(QString::fromStdString(picture.string())));
        keep(picture);
        printtopdf("second_" + std::to_string(kind.code) + ".pdf");
        EXPECT_EQ(settings::barsshown, 240);
    }
    // The prints ran in the same loop, so a count of 3 also shows that printing does not ask
    // again.
    EXPECT_EQ(picks, 3) << "each item of the chart menu asks for the second stock";

    // The second-stock chart menu shows the current second stock without asking.
    for (int item = 1; item <= 3; ++item) {
        // Item 1 stands for kind 910, item 2 for 920 and item 3 for 930, the same order as the
        // table above, hence the index item - 1.
        form->chartmenuaction(chartmenu::secondchart, item)->trigger();
        EXPECT_EQ(settings::charttype, 900 + 10 * item);
        EXPECT_EQ(labeltext("Label7"), QString(kinds[item - 1].title));
    }
    EXPECT_EQ(picks, 3);
}

TEST_F(LowerPaneForm, EachCompositeChartChosenFromItsMenuAndPrinted)
{
    struct Chart {
        chartmenu menu;
        int item;
        int code;
        const char* title;
        const char* name;
    };
    // The item and the resulting kind are kept apart because they differ outside the chart menu:
    // item 3 of the weekly menu gives kind 20, and item 3 of the monthly menu gives kind 30.
    const Chart charts[] = {
        {chartmenu::chart, 840, 840, "【２５日移動平均チャート】", "daily"},
        {chartmenu::wchartsubchart, 3, 20, "【６週移動平均チャート】", "weekly"},
        {chartmenu::mchartsubchart, 3, 30, "【６月移動平均チャート】", "monthly"},
    };
    settings::current_check = 1;
    form->openstock(data.code(2));
    for (const Chart& chart : charts) {
        SCOPED_TRACE(chart.name);
        form->chartmenuaction(chart.menu, chart.item)->trigger();
        EXPECT_EQ(settings::charttype, chart.code);
        EXPECT_EQ(labeltext("Label7"), QString(chart.title));
        EXPECT_TRUE(labeltext("Label8").contains(":")) << labeltext("Label8").toStdString();
        EXPECT_FALSE(labeltext("Label10").isEmpty());

        const std::filesystem::path picture = folder / ("composite_" + std::string(chart.name) + ".png");
        ASSERT_TRUE(form->grab().save(QString::fromStdString(picture.string())));
        keep(picture);
        printtopdf("composite_" + std::string(chart.name) + ".pdf");
    }
}

}  // namespace
}  // namespace qarn::chart::testing
