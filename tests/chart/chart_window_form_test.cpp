// The chart window itself, offscreen: a stock of the store builder's data opened, paged,
// switched between chart kinds by its menus, its minute-view options and display-file
// menus used, its price table scrolled, saved as a picture and printed to PDF.

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "chart/key_commands.h"
#include "chart/serial_form.h"
#include "chart/window/chart_form.h"
#include "chart_window_fixture.h"
#include "picking/picking_hooks.h"
#include "store/stock_lookup.h"
#include "support/test_application.h"

namespace qarn::chart::testing {
namespace {

// Runs a real chart_Form over three stocks of 300 days, with the built lower charts in place of
// the recording ones. Most prompts and printer dialogs are answered through the form's replaceable
// functions and questions by the scripted notifier. Where a real dialog opens, a timer set
// beforehand closes it.
class FormTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        qarn::testing::testApplication();
        ChartWindowTest::SetUp();
        // The base SetUp has just replaced the chart kinds with recorders, so this has to come
        // after it.
        resetchartkinds();  // the lower pane's charts as they are built now
        settings::ChartList = -1;
        data.stocks(3).days(300).open();
        form = std::make_unique<chart_Form>();
        // An entry is added when a stock is opened, so a second entry tells the tests that a menu
        // choice loaded the stock again.
        form->onhistoryadd = [this](std::int32_t code) { history.push_back(code); };
        form->resize(1200, 800);
        form->show();
        // Handles the waiting show and resize events, so that the tests start from a window
        // already laid out.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window is destroyed before the base teardown resets the tables, the settings and the
        // window host.
        form.reset();
        ChartWindowTest::TearDown();
    }

    QAction* menubaraction(const QString& text) const
    {
        for (QAction* action : form->findChild<QMenuBar*>()->actions()) {
            // The whole text must match, with its mnemonic, as in 前頁(&L). With no match the result
            // is null.
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }

    QAction* namedaction(const char* name) const { return form->findChild<QAction*>(name); }

    /// The menu item with the caption, anywhere in the window's menus.
    QAction* captionedaction(const QString& caption) const
    {
        // The first action found wins if several carry the same caption.
        for (QAction* action : form->findChildren<QAction*>()) {
            if (action->text() == caption) {
                return action;
            }
        }
        return nullptr;
    }

    /// Pictures and prints are kept in the test's folder, and copied to the folder named by
    /// QARN_CHART_LOOK when it is set, to be looked at.
    void keep(const std::filesystem::path& file) const
    {
        if (const char* look = std::getenv("QARN_CHART_LOOK")) {
            // A copy from an earlier run is replaced. The target folder must already exist, since
            // copy_file does not create it and throws on failure.
            std::filesystem::copy_file(file, std::filesystem::path(look) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    /// A printer dialog that prints to a PDF file in the test's folder.
    void printtopdf(const std::filesystem::path& file)
    {
        // The path is captured by value because the function is called after this method has
        // returned. Returning true stands for a user who accepted the dialog.
        form->printerdialog = [file](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(file.string()));
            return true;
        };
    }

    std::unique_ptr<chart_Form> form;
    std::vector<std::int32_t> history;
};

// Tells whether an image holds more than one colour. The top left pixel counts as the background,
// and every second pixel of every second row is compared with it, so a mark lying wholly between
// these points goes unseen.
bool drawnon(const QImage& image)
{
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            if (image.pixel(x, y) != background) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(FormTest, OpensPagesAndSwitchesChartKindsByMenu)
{
    // Set before the stock is opened, since the opening takes the lower chart's kind from it.
    settings::startcharttype = 50;
    form->openstock(data.code(2));
    EXPECT_EQ(history, std::vector<std::int32_t>{data.code(2)});
    EXPECT_EQ(store::displayendindex, 300);
    EXPECT_TRUE(form->chartmenuaction(chartmenu::chart, 50)->isChecked());
    EXPECT_GT(chartstate.layoutunit, 1);
    auto* upper = form->findChild<QWidget*>("Picture1");
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(drawnon(upper->grab().toImage())) << "the daily chart is drawn";

    // The view ends at bar 300 and shows 240, so paging back stops at 240, and paging forward
    // returns to the newest bar.
    menubaraction("前頁(&L)")->trigger();
    EXPECT_EQ(store::displayendindex, 240);
    menubaraction("次頁(&R)")->trigger();
    EXPECT_EQ(store::displayendindex, 300);

    // Choosing a chart from another menu must move the check mark across menus, and the weekly
    // view starts at its newest week.
    form->chartmenuaction(chartmenu::wchartsubchart, 1)->trigger();
    EXPECT_EQ(settings::charttype, 20);
    EXPECT_TRUE(form->chartmenuaction(chartmenu::wchartsubchart, 1)->isChecked());
    EXPECT_FALSE(form->chartmenuaction(chartmenu::chart, 50)->isChecked());
    EXPECT_EQ(store::weeklydisplayendindex, store::weeklycount);

    form->chartmenuaction(chartmenu::chart, 150)->trigger();
    EXPECT_EQ(settings::charttype, 150);
    // A redraw must keep both the chosen kind and the place in the data.
    form->run(chartredraw);
    EXPECT_TRUE(form->chartmenuaction(chartmenu::chart, 150)->isChecked());
    EXPECT_EQ(store::displayendindex, 300);
    EXPECT_FALSE(form->findChild<QLabel*>("Label2")->text().isEmpty()) << "the daily chart's caption";

    // The share is the upper pane's part of the window, so a full lower pane means 0 and the ratio
    // chosen next means 0.6.
    form->viewmenuaction("view_full", 2)->trigger();
    EXPECT_EQ(settings::mainchartshare, 0.0F);
    EXPECT_TRUE(chartstate.lowerpanefull);
    EXPECT_TRUE(form->viewmenuaction("view_full", 2)->isChecked());
    form->viewmenuaction("view_ratio", 2)->trigger();
    EXPECT_EQ(settings::mainchartshare, 0.6F);
    EXPECT_FALSE(form->viewmenuaction("view_full", 2)->isChecked());

    form->viewmenuaction("view_day", 1)->trigger();
    EXPECT_EQ(settings::barsshown, 60);
    EXPECT_EQ(settings::moveday, 30);
    // The first entry came from openstock, the second from the change in the number of bars.
    EXPECT_EQ(history.size(), 2u) << "the stock is opened again with the new number of bars";
}

TEST_F(FormTest, APictureOfTheWindowAndAPrintToPdf)
{
    settings::startcharttype = 40;
    form->openstock(data.code(2));
    const std::filesystem::path picture = folder / "chart_window.png";
    ASSERT_TRUE(form->grab().save(QString::fromStdString(picture.string())));
    keep(picture);

    const std::filesystem::path pdf = folder / "chart_print.pdf";
    printtopdf(pdf);
    // Queued before the trigger, because the colour question is asked while the print command
    // runs.
    notifier.queueAnswer(platform::Answer::Yes);
    form->printaction()->trigger();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    // A PDF file begins with these four bytes, so the check goes further than the file's
    // existence: it shows that PDF output was written.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    EXPECT_TRUE(chartstate.printincolour);
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_EQ(notifier.shown().back().text, "カラー印刷指定ですがカラー印刷しますか？");
    keep(pdf);
}

TEST_F(FormTest, ACancelledPrinterDialogPrintsNothingAndSaysNothing)
{
    form->openstock(data.code(2));
    // Set by hand, so that the last check can tell a cancelled print from one that changed the
    // colour choice.
    chartstate.printincolour = true;
    // Opening the stock may have shown messages already, so the count is compared before and
    // after.
    const std::size_t messages = notifier.shown().size();
    form->printerdialog = [](QPrinter&) { return false; };
    form->printaction()->trigger();  // a question would throw: none is queued
    EXPECT_EQ(notifier.shown().size(), messages);
    EXPECT_TRUE(chartstate.printincolour);
}

TEST_F(FormTest, EachPrintJobIsNamedForTheStockAndTheChartItPrints)
{
    settings::startcharttype = 110;
    form->openstock(data.code(2));
    std::vector<std::string> names;
    // The job's name is already set when the dialog is called, so it can be read here. Returning
    // false then cancels, and none of the three jobs is printed.
    form->printerdialog = [&names](QPrinter& printer) {
        names.push_back(printer.docName().toStdString());
        return false;
    };
    form->printaction()->trigger();
    form->chartmenuaction(chartmenu::chartdata, 1)->trigger();
    form->printaction()->trigger();
    // With the upper pane alone in the window the name follows the daily chart, not the price
    // table still chosen for the lower pane.
    form->viewmenuaction("view_full", 1)->trigger();  // the daily chart alone
    form->printaction()->trigger();
    const std::string stock = "株ぽるてむ - " + store::currentcompanyname + "(1302) ";
    EXPECT_EQ(names, (std::vector<std::string>{stock + "一目均衡表チャート", stock + "株価データ（日足）",
                                               stock + "日足チャート"}));
}

/// The controls of the print dialog that are shown on any of its tabs, by object name,
/// with its options pane opened.
std::set<std::string> offeredcontrols(QDialog& dialog)
{
    // A closed options pane hides its controls from the visibility test below, so it is opened
    // first. The >> in the caption marks the button that does it.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text().contains(">>")) {
            button->click();
        }
    }
    std::set<std::string> offered;
    const auto collect = [&] {
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            const bool input = qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
                               qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control);
            // The dialog's own buttons (print, cancel, options) carry no name.
            const bool dialogbutton = qobject_cast<QPushButton*>(control) && control->objectName().isEmpty();
            // isVisibleTo asks whether a control would show if the dialog did, so the result does
            // not depend on the dialog being on screen. Names starting with qt_ belong to the
            // inner parts of compound controls, such as the edit field of a spin box.
            if (input && !dialogbutton && control->isVisibleTo(&dialog) && !control->objectName().startsWith("qt_")) {
                offered.insert(control->objectName().toStdString());
            }
        }
    };
    // The controls of a tab count as visible just while it is the current one, so each tab is
    // brought forward and its controls are added to the set.
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            collect();
        }
    }
    // One more pass covers a dialog that has no tabs at all.
    collect();
    return offered;
}

TEST_F(FormTest, ThePrintDialogOffersNoChoiceOfPagesForItsOnePage)
{
    form->openstock(data.code(2));
    QPrinter printer(QPrinter::HighResolution);
    std::set<std::string> offered;
    // The dialog blocks the call below until it is closed, so the inspection is scheduled
    // beforehand and runs inside the dialog's own event loop. It ends with a rejection, which is
    // why printerdialog returns false.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves the lambda, not the test around it.
        ASSERT_NE(dialog, nullptr);
        offered = offeredcontrols(*dialog);
        dialog->reject();
    });
    EXPECT_FALSE(form->printerdialog(printer));
    // The printer, its properties, a PDF file, the copies, the sides, the colour and the
    // order; no page range, no Pages field, no odd or even pages.
    const std::set<std::string> printable{"printers", "properties", "filename", "fileBrowser", "copies",
                                          "noDuplex", "duplexLong", "duplexShort", "color", "grayscale", "reverse"};
    std::vector<std::string> pagechoices;
    // set_difference needs both ranges sorted, which std::set provides. Taking the difference
    // rather than comparing the sets lets a platform offer fewer controls, while any additional
    // one fails the test.
    std::set_difference(offered.begin(), offered.end(), printable.begin(), printable.end(),
                        std::back_inserter(pagechoices));
    EXPECT_EQ(pagechoices, std::vector<std::string>{}) << "offered beside the printer's own choices";
    // Without this check an empty set, from a dialog that was not read, would pass the comparison
    // above.
    EXPECT_TRUE(offered.count("printers") && offered.count("copies")) << "the dialog's controls are read";
}

TEST_F(FormTest, FormulaChartTitlesAndTheOneOffSplitRatio)
{
    settings::original_title2 = "ＭＡＣＤ チャート";
    // Cleared so that Form_Activate does its work for a first activation, which puts the title
    // from the settings into the menu.
    chartstate.chartactivated = false;
    form->Form_Activate();
    // The word チャート at the end of the title is left out of the menu's caption and the mnemonic
    // (&Q) is added.
    EXPECT_EQ(form->chartmenuaction(chartmenu::chart, 820)->text(), QString("ＭＡＣＤ(&Q)"));

    form->openstock(data.code(2));
    settings::bunkatsu_auto_check = 1;
    settings::kabukarevisionoption = 0;
    // Answers the prompt with its own default, as a user would who just presses OK.
    form->inputbox = [](const std::string&, const std::string&, const std::string& dflt) { return dflt; };
    form->viewmenuaction("view_revision", 20)->trigger();  // the default answer 2
    // The ratio is back at 1 after the load, so a stock opened later is not divided by it again.
    EXPECT_EQ(store::splitratio, 1.0F) << "the ratio serves one load only";
    EXPECT_EQ(history.size(), 2u);

    settings::kabukarevisionoption = 0;
    // This choice asks a question instead of calling the input box; the answer No is the one that
    // leads to direction 2 below.
    notifier.queueAnswer(platform::Answer::No);
    form->viewmenuaction("view_revision", 40)->trigger();  // manual correction asks the question
    EXPECT_EQ(settings::bunkatsu_auto_check, 0);
    EXPECT_EQ(store::splitdirection, 2);
}

TEST_F(FormTest, TheStockListsOpenStocksHereAndClearTheListDates)
{
    chartstate.listentrydate = 45000;
    chartstate.secondlistentrydate = 45001;
    // Called with true, the hook clears the second list's date and leaves the first at 45000.
    picking::pickinghooks().listentryclear(true);
    EXPECT_EQ(chartstate.secondlistentrydate, 0);
    EXPECT_EQ(chartstate.listentrydate, 45000);
    // A stock opened through the hook takes the same path as one opened in the window: it becomes
    // the current stock and enters the history.
    picking::pickinghooks().chartopen(data.code(3));
    EXPECT_EQ(store::currentstockcode, data.code(3));
    EXPECT_EQ(history, std::vector<std::int32_t>{data.code(3)});
    EXPECT_EQ(chartstate.pagingfocus, 1);
}

TEST_F(FormTest, TheWindowIsOnlyHiddenWhenClosed)
{
    form->openstock(data.code(2));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(store::currentstockcode, data.code(2));
    // The closed form is still the registered window host, so calls made through chartwindow() go
    // on reaching it.
    EXPECT_EQ(&chartwindow(), static_cast<chartwindowhost*>(form.get()));
}

TEST_F(FormTest, MinuteOptionsShowTheirChoiceByCheckMarks)
{
    // These actions are found by names that carry their number in brackets, so the tests build the
    // names from the number.
    ASSERT_NE(namedaction("eveningview(1)"), nullptr);
    EXPECT_TRUE(namedaction("eveningview(1)")->isChecked());
    EXPECT_TRUE(namedaction("meigara_viewdate(1)")->isChecked());
    namedaction("eveningview(4)")->trigger();
    EXPECT_EQ(chartstate.eveningviewmode, 4);
    EXPECT_EQ(store::eveningdataoff, -1);
    // Goes through all six modes to show that the choice of 4 also took the check mark off mode 1.
    for (int mode = 1; mode <= 6; ++mode) {
        EXPECT_EQ(namedaction(("eveningview(" + std::to_string(mode) + ")").c_str())->isChecked(), mode == 4) << mode;
    }
    namedaction("meigara_viewdate(2)")->trigger();
    EXPECT_EQ(store::keepviewdate, -1);
    EXPECT_FALSE(namedaction("meigara_viewdate(1)")->isChecked());
    EXPECT_TRUE(namedaction("meigara_viewdate(2)")->isChecked());
    // Qt switches a checkable action's mark at each trigger, so choosing the same item twice would
    // clear it if the window did not set it again.
    namedaction("meigara_viewdate(2)")->trigger();  // chosen again: stays checked
    EXPECT_TRUE(namedaction("meigara_viewdate(2)")->isChecked());
    EXPECT_TRUE(namedaction("Closed_door_Value")->isEnabled());
    EXPECT_TRUE(namedaction("Long_Time_dir")->isEnabled());
}

TEST_F(FormTest, MinuteCaptionsMenuItemsAndKeysRunTheMinutePrompts)
{
    settings::charttype = 35;
    std::vector<std::string> titles;
    // Gives 2 to whichever prompt comes and notes its title, so the list at the end proves both
    // which prompts ran and in what order.
    form->inputbox = [&titles](const std::string& title, const std::string&, const std::string&) {
        titles.push_back(title);
        return std::string("2");
    };
    namedaction("Closed_door_MaximumDays")->trigger();
    EXPECT_EQ(settings::DaytimeFileViewcount, 2);
    keycommandrun(5435);  // a bar length of 2 minutes
    // The fixture starts with 5 minutes a bar, so the 2 must come from the prompt's answer.
    EXPECT_EQ(settings::minutesperbar, 2);
    notifier.queueAnswer(platform::Answer::Yes);
    keycommandrun(5455);
    EXPECT_TRUE(chartstate.minuteremaintime);

    auto* label10 = form->findChild<QLabel*>("Label10");
    notifier.queueAnswer(platform::Answer::Yes);
    // The same label takes two commands by modifier: a right click with Alt asks about the
    // tooltips, and one with Ctrl prompts for the number of days.
    QTest::mouseClick(label10, Qt::RightButton, Qt::AltModifier);
    EXPECT_TRUE(chartstate.tooltipalways);
    QTest::mouseClick(label10, Qt::RightButton, Qt::ControlModifier);  // two days need three files
    EXPECT_TRUE(chartstate.minutemultiday);
    notifier.queueAnswer(platform::Answer::Yes);
    QTest::mouseDClick(form->findChild<QLabel*>("Label7"), Qt::LeftButton);
    EXPECT_EQ(settings::RealChartLastView, -1);
    EXPECT_EQ(titles, (std::vector<std::string>{"株ぽるてむ（表示可能な最大数）", "株ぽるてむ（分足チャートの分足値）",
                                                "株ぽるてむ（複数日のチャート表示）"}));
    // Three answers were queued for three questions; none left over means that each question was
    // really asked.
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}

TEST_F(FormTest, PriceTableScrollBarStopsAtTheLowestRow)
{
    settings::charttype = 10;
    settings::pricetablechoice = 1;
    form->openstock(data.code(2));
    auto* bar = form->findChild<QScrollBar*>("VScroll1");
    // Moving the bar moves both the table and the daily chart to the same end.
    bar->setValue(280);
    EXPECT_EQ(store::dailytableendindex, 280);
    EXPECT_EQ(store::displayendindex, 280);
    bar->setValue(2);
    // The table has ten rows here, the top one for headings, so nine bars fill it and 9 is the
    // lowest end. A value of 2 is put back to 9 on the bar itself.
    EXPECT_EQ(bar->value(), 9);
    EXPECT_EQ(store::dailytableendindex, 9);
    // The chart stops earlier than the table, at 240, because it needs 240 bars to fill its view.
    EXPECT_EQ(store::displayendindex, 240);
}

// At the window's smallest size the price table's texts stand at 7 points or more, each
// whole in its cell, its columns within the grid and its rows as tall as a line: below the
// upper pane (10 rows) and filling the window (28).
TEST_F(FormTest, ThePriceTableKeepsItsTextsAtTheReadableFloorAtTheSmallestSize)
{
    settings::charttype = 10;
    settings::pricetablechoice = 1;
    const auto* grid = form->findChild<QTableWidget*>("MSFlexGrid1");
    // The list is built before the first pass, so it keeps the default share of 0.5 although the
    // body overwrites the setting.
    for (const float share : {settings::mainchartshare, 0.0F}) {
        SCOPED_TRACE(share);
        settings::mainchartshare = share;
        form->openstock(data.code(2));
        // Qt holds a window to its minimum size, so asking for 1 by 1 gives the smallest window
        // allowed.
        form->resize(1, 1);
        QApplication::processEvents();
        ASSERT_TRUE(grid->isVisible());
        ASSERT_EQ(grid->rowCount(), share == 0.0F ? 28 : 10);
        ASSERT_EQ(grid->item(0, 9)->text(), QStringLiteral("２６日乖離"));
        EXPECT_GE(grid->font().pointSize(), 7);
        const QFontMetrics metrics(grid->font());
        // A cell's text stands inside the margins the grid keeps on each side, or it is cut short.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            columns += grid->columnWidth(c);
            for (int r = 0; r < grid->rowCount(); ++r) {
                // A cell without an item gives null and has no text to measure.
                if (const QTableWidgetItem* item = grid->item(r, c)) {
                    EXPECT_LE(metrics.horizontalAdvance(item->text()) + margins, grid->columnWidth(c))
                        << item->text().toStdString();
                }
            }
        }
        // Columns wider together than the viewport would need sideways scrolling to be read.
        EXPECT_LE(columns, grid->viewport()->width());
        for (int r = 0; r < grid->rowCount(); ++r) {
            EXPECT_GE(grid->rowHeight(r), metrics.height()) << "row " << r;
        }
    }

    // Another chart in the lower pane gives the table's room up.
    const int withtable = form->minimumSizeHint().width();
    // Leaving the price table must also lower the window's minimum width, or the window would stay
    // held to the table's needs.
    form->chartmenuaction(chartmenu::chart, 50)->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(grid->isVisible());
    EXPECT_LT(form->minimumSizeHint().width(), withtable);
}

TEST_F(FormTest, ComparisonModeFileClosedWithoutAFileKeepsComparisonMode)
{
    chartstate.comparemode = false;
    bool asked = false;
    // The serial file dialog is modal and blocks the trigger below, so its closing is arranged
    // first. With the form as context, Qt drops the call if the form is gone.
    QTimer::singleShot(0, form.get(), [&asked] {
        if (auto* window = qobject_cast<serial_Form*>(QApplication::activeModalWidget())) {
            asked = true;
            window->Command2()->click();
        }
    });
    ASSERT_NE(captionedaction("比較モードファイル"), nullptr);
    captionedaction("比較モードファイル")->trigger();
    // Shows that the dialog did open; otherwise the mode could have been set without it and the
    // test would prove less.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(chartstate.comparemode);
    EXPECT_NE(captionedaction("連続表示ファイル(&S)..."), nullptr);
}

TEST_F(FormTest, TheMarketCaptionFitsBeforeTheNextCaptionWithOrWithoutTheSideList)
{
    // Changed before the stock is opened, so that the caption drawn is a long one.
    store::stockmaster[store::stocklookup(data.code(2))].listingcode = 2;  // スタンダード
    // The side list takes room from the captions, so the fit is checked with the list shown (-1)
    // and hidden (0).
    for (const std::int16_t sidelist : {-1, 0}) {
        SCOPED_TRACE(sidelist);
        settings::ChartList = sidelist;
        form->openstock(data.code(2));
        form->Form_Resize();
        const auto* market = form->findChild<QLabel*>("Label1");
        const auto* next = form->findChild<QLabel*>("Label2");
        ASSERT_EQ(market->text(), QStringLiteral("スタンダード"));
        // The space up to the next label's left edge is what the text may fill before the two
        // captions touch.
        EXPECT_LE(QFontMetrics(market->font()).horizontalAdvance(market->text()), next->x() - market->x());
    }
}

// A caption too long for its label even at the readable floor stays at that floor: cut at
// 7 points rather than shrunk past reading. (The window's smallest size keeps every caption
// whole at 7 points; this is the label's own floor behind it.)
TEST_F(FormTest, ACaptionTooLongForItsLabelStaysAtSevenPoints)
{
    form->openstock(data.code(2));
    auto* caption = form->findChild<QLabel*>("Label2");
    ASSERT_FALSE(caption->text().isEmpty());
    // A quarter of the text's present width is meant to be too little at 7 points, which drives
    // the fitting down to its floor.
    caption->resize(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) / 4, caption->height());
    // Sets the captions again, and with them the font size for the narrowed label.
    form->drawingsshow();
    EXPECT_EQ(caption->font().pointSize(), 7);
}

TEST_F(FormTest, TheSideListOfTheComparisonGroupHasTwoRowsAPairAndFortySixMore)
{
    form->openstock(data.code(2));
    chartstate.comparemode = true;
    // Thirty pairs take 60 rows, and the 46 more make 106.
    chartstate.grouplists.comparecount = 30;
    chartstate.compareposition = 3;
    form->Form_Resize();
    auto* list = form->findChild<QTableWidget*>("MSFlexGrid_List");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->rowCount(), 2 * 30 + 46);
    const QList<QTableWidgetSelectionRange> selected = list->selectedRanges();
    ASSERT_EQ(selected.size(), 1);
    // Pairs count from 1 and rows from 0, so pair 3 begins at row 2 * (3 - 1) = 4 and ends at row
    // 5. Both rows are selected as one range.
    EXPECT_EQ(selected[0].topRow(), 4);
    EXPECT_EQ(selected[0].bottomRow(), 5);
}

}  // namespace
}  // namespace qarn::chart::testing
