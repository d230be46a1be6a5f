// The price ranking as a user meets it: run from the price-update window's 分析 button
// and after a new-day import with 株価更新と同時分析.

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/rankselect_form.h"
#include "app/mdiform1_form.h"
#include "app/qt_program_start.h"
#include "chart/window/chart_form.h"
#include "download/update_form.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "store/user_files.h"
#include "support/desktop_font.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

class RankingRoad : public MainWindowRoad {
protected:
    /// Opens 株価更新, lets the form be set up and closes it.
    void updatewindow(const std::function<void(download::update_Form&)>& act)
    {
        onnextmodal([&act](QWidget& modal) {
            auto* form = qobject_cast<download::update_Form*>(&modal);
            ASSERT_NE(form, nullptr) << modal.metaObject()->className();
            act(*form);
        });
        choose("kabuka_update");
    }

    /// A daily ranking of the store's day d through the 分析 button.
    void rank(int d)
    {
        notifier.queueAnswer(platform::Answer::Yes);  // 日足データで分析
        updatewindow([&](download::update_Form& form) {
            form.analysis_day_Text->setText(QString::fromStdString(platform::formatDate(store.date(d))));
            form.Command5->click();
        });
    }

    /// Imports today's prices (lines "code,listing,name,open,high,low,close,volume") with
    /// 株価更新と同時分析.
    void importranking(const std::vector<std::string>& lines)
    {
        const platform::DateTime today = platform::today();
        std::string text = platform::formatDateCompact(today) + "\r\n";
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        const fs::path file = home / "newday.txt";
        ASSERT_TRUE(platform::writeFileAtomically(file, platform::cp932FromUtf8(text)));
        updatewindow([&](download::update_Form& form) {
            form.Text1->setText(QString::fromStdString(file.string()));
            form.Check2->setChecked(true);
            form.stockchange->setChecked(false);
            form.Ranking_Check->setChecked(true);
            form.analysis_day_Text->setText(QString::fromStdString(platform::formatDate(today)));
            form.Command1->click();
        });
    }

    /// Opens ランキング銘柄 from the main window and acts on the viewer.
    void viewer(const std::function<void(analysis::rankselect_Form&)>& act)
    {
        onnextmodal([&act](QWidget& modal) {
            auto* form = qobject_cast<analysis::rankselect_Form*>(&modal);
            ASSERT_NE(form, nullptr) << modal.metaObject()->className();
            act(*form);
        });
        choose("meigara_mnuselect(70)");
    }

    /// The texts of column c of the page's ten rows.
    static std::vector<QString> column(const analysis::rankselect_Form& form, int c)
    {
        std::vector<QString> texts;
        for (int r = 0; r < 10; ++r) {
            const QTableWidgetItem* item = form.MSFlexGrid1->item(r, c);
            texts.push_back(item == nullptr ? QString() : item->text());
        }
        return texts;
    }

    static void pressrow(analysis::rankselect_Form& form, int r, Qt::MouseButton button = Qt::LeftButton)
    {
        const QRect cell = form.MSFlexGrid1->visualItemRect(form.MSFlexGrid1->item(r, 1));
        QTest::mousePress(form.MSFlexGrid1->viewport(), button, Qt::NoModifier, cell.center());
    }
};

TEST_F(RankingRoad, TheAnalysisButtonRanksTheDateOfTheBoxAndAnImportRanksTheNewDay)
{
    store.kanaindex().marginweeks(4);  // what the import backs up
    start();
    const platform::DateTime day = store.date(200);
    notifier.queueAnswer(platform::Answer::Yes);  // 日足データで分析
    bool barhidden = false;
    updatewindow([&](download::update_Form& form) {
        form.analysis_day_Text->setText(QString::fromStdString(platform::formatDate(day)));
        form.Command5->click();
        barhidden = form.ProgressBar1->isHidden();
        EXPECT_TRUE(form.analysis_day_Text->isEnabled());
    });
    EXPECT_TRUE(barhidden);
    const analysis::rankingheader header = analysis::rankingheaderread(analysis::currentrankingfile);
    EXPECT_EQ(header.rowcount, store.stockcount() - 1 + 1);  // every master entry after the header
    EXPECT_EQ(header.analysisdate, day);
    EXPECT_TRUE(fs::exists(settings::appfolder + "rank/R" + platform::formatDateCompact(day) + ".csv"));
    EXPECT_EQ(analysis::rankingheaderread(analysis::rankgenerationname(0)).analysisdate, day);
    store::marketanalysisload();
    EXPECT_EQ(store::analysisstate.analysisdate, day);
    EXPECT_EQ(analysis::rankingperiod, 0);

    // A new day imported with the ranking option: ranked and kept as the newest generation.
    const platform::DateTime newday = platform::today();
    importranking({"1001,9,\"銘柄1\",1500,1510,1490,1505,1000", "1305,1,\"銘柄5\",1500,1530,1480,1520,4000"});
    EXPECT_EQ(analysis::rankingheaderread(analysis::currentrankingfile).analysisdate, newday);
    EXPECT_EQ(analysis::rankingheaderread(analysis::rankgenerationname(0)).analysisdate, newday);
    EXPECT_EQ(analysis::rankingheaderread(analysis::rankgenerationname(1)).analysisdate, day);
    EXPECT_EQ(analysis::rankingvaluesget(1305).values[1], 4000);
}

TEST_F(RankingRoad, AnImportWhoseRankingCannotStartShiftsNoGeneration)
{
    store.kanaindex().marginweeks(4);
    start();
    rank(200);
    // A weekly ranking of another day is the current file but no generation.
    notifier.queueAnswer(platform::Answer::No);
    notifier.queueAnswer(platform::Answer::Yes);  // 週足データで分析
    updatewindow([&](download::update_Form& form) {
        form.analysis_day_Text->setText(QString::fromStdString(platform::formatDate(store.date(190))));
        form.Command5->click();
    });
    ASSERT_EQ(analysis::rankingheaderread(analysis::currentrankingfile).period, 1);

    // The comparison stock is not in the master: the import's ranking stops before any file.
    settings::correlation_meigaracode = 9999;
    importranking({"1001,9,\"銘柄1\",1500,1510,1490,1505,1000"});
    EXPECT_TRUE(std::any_of(notifier.shown().begin(), notifier.shown().end(),
                            [](const auto& shown) { return shown.text == "銘柄コード：9999が見つかりません。"; }));
    EXPECT_EQ(analysis::rankingheaderread(analysis::currentrankingfile).period, 1);
    EXPECT_EQ(analysis::rankingheaderread(analysis::rankgenerationname(0)).analysisdate, store.date(200));
    EXPECT_EQ(analysis::rankingheaderread(analysis::rankgenerationname(0)).period, 0);
    EXPECT_FALSE(fs::exists(settings::settingsfolder + analysis::rankgenerationname(1)));
}

// The ranking run titles the window with each step and shows its bar; when it ends, done,
// stopped by a missing comparison stock or failed on a file, the window has its own title
// and the size it had, under the rule that widens a window to its title as the program's
// start installs it.
TEST_F(RankingRoad, TheUpdateWindowAfterARankingRunHasItsOwnTitleAndSize)
{
    app::programbehaviourskeep(application);
    start();
    const auto comparison = settings::correlation_meigaracode;
    const fs::path rank = settings::appfolder + "rank";
    const struct {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
        std::string told;  // the start of the last message, the question of 分析 for none
    } runs[] = {
        {"ranked", [] {}, [] {}, "株価ランキングを日足データで分析しますか？"},
        {"no comparison stock", [] { settings::correlation_meigaracode = 9999; },
         [&] { settings::correlation_meigaracode = comparison; }, "銘柄コード：9999が見つかりません。"},
        {"rank folder missing", [&] { fs::rename(rank, home / "rank-away"); },
         [&] { fs::rename(home / "rank-away", rank); }, "ファイルに書き込めません。"},
    };
    for (const auto& run : runs) {
        notifier.queueAnswer(platform::Answer::Yes);  // 日足データで分析
        updatewindow([&](download::update_Form& form) {
            form.analysis_day_Text->setText(QString::fromStdString(platform::formatDate(store.date(200))));
            settle();
            const QSize size = form.size();
            run.before();
            form.Command5->click();
            run.after();
            settle();
            look("ranking_update_after", &form);
            EXPECT_EQ(form.windowTitle().toStdString(), "株ぽるてむ（株価更新）") << run.name;
            EXPECT_EQ((std::pair{form.width(), form.height()}), (std::pair{size.width(), size.height()})) << run.name;
            ASSERT_FALSE(notifier.shown().empty());
            EXPECT_TRUE(notifier.shown().back().text.starts_with(run.told)) << run.name;
        });
    }
}

// Before any ranking run the ranking file holds no analysis day: the viewer shows none,
// where it showed day 0 as "1899/12/30".
TEST_F(RankingRoad, TheViewerBeforeAnyRankingRunShowsNoAnalysisDay)
{
    start();
    viewer([&](analysis::rankselect_Form& form) {
        EXPECT_EQ(form.Label1->text(), QStringLiteral("ランキング分析日："));
        EXPECT_EQ(form.rankday_Label->text(), QString());
    });
}

/// A desktop's font: its size, in points, and its face (a Japanese desktop's, or the
/// application's own).
struct RankingFont {
    const char* name;
    double points;
    bool japanese;
};

class RankingFontRoad : public RankingRoad, public ::testing::WithParamInterface<RankingFont> {};

// At a desktop's larger font the viewer grows with it: every figure of the page stands whole
// in its cell, and every cell within the grid's edge, the last column's as well, none cut to
// fewer digits.
TEST_P(RankingFontRoad, AtALargerDesktopFontEveryFigureStandsWholeInItsCell)
{
    const DesktopFont font(GetParam().points, GetParam().japanese ? japaneseface : QString());
    start();
    rank(200);
    viewer([&](analysis::rankselect_Form& form) {
        const QTableWidget& grid = *form.MSFlexGrid1;
        // An item's text stands inside its cell's focus frame margin on either side.
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        int lastfilled = -1;
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int c = 0; c < grid.columnCount(); ++c) {
                const QTableWidgetItem* item = grid.item(r, c);
                if (item == nullptr || item->text().isEmpty() || grid.isColumnHidden(c)) {
                    continue;
                }
                lastfilled = std::max(lastfilled, c);
                const QFont drawn = item->data(Qt::FontRole).isValid() ? item->font() : grid.font();
                const int needed = QFontMetrics(drawn).boundingRect(item->text()).width() + margins;  // its ink
                EXPECT_LE(needed, grid.columnWidth(c)) << "row " << r << " column " << c << ": " << item->text().toStdString();
                const QRect cell = grid.visualItemRect(item);
                EXPECT_TRUE(grid.viewport()->rect().contains(cell))
                    << "row " << r << " column " << c << " runs to " << cell.right() << " in a grid "
                    << grid.viewport()->width() << " wide: " << item->text().toStdString();
            }
        }
        EXPECT_EQ(lastfilled, 9) << "the page shows the ranking's seven figures";
    });
}

// 11 points, a desktop's usual size; and the larger sizes a desktop offers, in a Japanese
// desktop's face.
INSTANTIATE_TEST_SUITE_P(Desktops, RankingFontRoad,
                         ::testing::Values(RankingFont{"ElevenPoints", 11, false},
                                           RankingFont{"ThirteenPointsJapanese", 13, true},
                                           RankingFont{"FifteenPointsJapanese", 15, true}),
                         [](const ::testing::TestParamInfo<RankingFont>& info) { return std::string(info.param.name); });

TEST_F(RankingRoad, TheViewerSortsByKeyMarketAndOrderAndPicksAStockIntoTheChart)
{
    for (int s = 10; s <= 14; ++s) {
        store.listing(s, 2, 0);
    }
    start();
    rank(200);
    look("ranking-update");
    viewer([&](analysis::rankselect_Form& form) {
        look("ranking-viewer", &form);
        const std::vector<std::pair<const QLabel*, const QWidget*>> captions = {{form.Label2, form.rankfile_Combo},
                                                                                {form.Label1, form.rankday_Label}};
        for (const auto& [label, next] : captions) {  // whole, and clear of what follows
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            EXPECT_LT(label->geometry().right(), next->x()) << label->text().toStdString();
        }
        // The settings' order: volume, descending; volumes grow with the stock number.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（株価ランキング（出来高  ：降順））"));
        EXPECT_EQ(form.rankday_Label->text(), QString::fromStdString(platform::formatDate(store.date(200))));
        EXPECT_EQ(column(form, 1)[0], QString::number(store.code(50)));
        EXPECT_EQ(column(form, 0)[9], QStringLiteral("10"));
        EXPECT_EQ(form.rankfile_Combo->count(), 2);  // qarnm000.rnk, qarn.rnk

        form.rankselect_Combo->setCurrentIndex(0);
        Q_EMIT form.rankselect_Combo->activated(0);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（株価ランキング（銘柄コード：降順））"));
        form.ranksearch_Option[0]->click();
        EXPECT_EQ(column(form, 1)[0], QStringLiteral("1001"));
        EXPECT_EQ(column(form, 1)[1], QString::number(store.code(2)));

        // A market of five rows shows them and nothing after.
        form.showsijyou_Combo->setCurrentIndex(2);
        Q_EMIT form.showsijyou_Combo->activated(2);
        EXPECT_EQ(column(form, 1)[4], QString::number(store.code(14)));
        EXPECT_EQ(column(form, 1)[5], QString());
        EXPECT_EQ(form.VScroll1->maximum(), 1);

        // All markets: the bar stops where the last page is full.
        form.showsijyou_Combo->setCurrentIndex(0);
        Q_EMIT form.showsijyou_Combo->activated(0);
        form.VScroll1->setValue(form.VScroll1->maximum());
        EXPECT_EQ(form.VScroll1->maximum(), 41);
        EXPECT_EQ(column(form, 0)[0], QStringLiteral("41"));
        EXPECT_EQ(column(form, 0)[9], QStringLiteral("50"));

        // A heading shows its item's title; a right press only clears it.
        const QRect heading(form.MSFlexGrid1->horizontalHeader()->sectionViewportPosition(5), 2, 5, 5);
        QTest::mousePress(form.MSFlexGrid1->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          heading.center());
        EXPECT_EQ(form.MSFlexGrid1->toolTip(), QStringLiteral("移動平均乖離率ランキング"));
        pressrow(form, 0, Qt::RightButton);
        EXPECT_EQ(form.MSFlexGrid1->toolTip(), QString());
        EXPECT_TRUE(form.isVisible());
        pressrow(form, 2);
    });
    EXPECT_EQ(analysis::rankingpickedcode, store.code(43));
    EXPECT_EQ(store::currentstockcode, store.code(43));
    ASSERT_NE(chart(), nullptr);
    EXPECT_TRUE(chart()->isVisible());

    // Opened again: the same file, key, market and order; ＣＳＶ変換 writes the chosen kind.
    notifier.queueInput(std::string("2"));
    viewer([&](analysis::rankselect_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（株価ランキング（銘柄コード：昇順））"));
        EXPECT_EQ(column(form, 1)[0], QStringLiteral("1001"));
        // Another file keeps the key, market and order.
        form.rankfile_Combo->setCurrentIndex(0);
        Q_EMIT form.rankfile_Combo->activated(0);
        EXPECT_EQ(analysis::rankingloadedfile, "qarnm000.rnk");
        EXPECT_EQ(form.rankselect_Combo->currentIndex(), 0);
        EXPECT_EQ(column(form, 1)[0], QStringLiteral("1001"));
        form.csv_command->click();
        EXPECT_TRUE(form.csv_command->isEnabled());
        // An export that cannot be written is said; the viewer goes on.
        const fs::path rank = settings::appfolder + "rank";
        fs::rename(rank, home / "rank-away");
        notifier.queueInput(std::string("0"));
        form.csv_command->click();
        EXPECT_TRUE(notifier.shown().back().text.starts_with("ランキングＣＳＶファイルを作成できませんでした。"));
        EXPECT_TRUE(form.csv_command->isEnabled());
        fs::rename(home / "rank-away", rank);
        form.Command2->click();
    });
    EXPECT_EQ(analysis::rankingpickedcode, 0);
    const std::optional<std::string> csv =
        platform::readFileBytes(settings::appfolder + "rank/R" + platform::formatDateCompact(store.date(200)) + ".csv");
    ASSERT_TRUE(csv);
    EXPECT_EQ(std::count(csv->begin(), csv->end(), '\n'), 6);  // the heading and five スタンダード stocks
}

}  // namespace
}  // namespace qarn::testing
