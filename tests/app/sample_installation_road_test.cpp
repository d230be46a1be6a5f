// The sample installation of scripts/run --sample as a newcomer meets it: qarnsample makes
// it in an empty application folder and registry file, the program starts on it with a
// chart at once, and the newcomer walks it through the simulator's 売買検証, the ranking,
// the quote window and the screening window, whose 株価分析 over the recorded day enters and
// exits through the order stand-in its registry file names, with nothing edited by hand;
// each shows what the store holds. Beside it: qarnsample's arguments, and the folders of the
// sample beside those the program's start makes.

// First, before the Qt headers (see there).
#include "screening_window_road.h"
#include "simulation_status.h"
#include "store/daily_blocks.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/ranking/ranking_csv.h"
#include "analysis/ranking/rankselect_form.h"
#include "analysis/simulation/simulation_form.h"
#include "download/update_form.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "realtime/feed/feed_program.h"
#include "realtime/board/rss_form.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "support/folder_snapshot.h"
#include "support/patient_notifier.h"
#include "support/quote_feed_stand_in.h"
#include "support/store_builder.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::int32_t> boardcodes = {2001, 2101, 2201, 2301, 2401};

std::string qarnsample() { return "\"" + RecordingOrderLibrary::folder() + "qarnsample\""; }

/// qarnsample run with the environment's application folder and the folder above its
/// registry folder, what it says written to the file; its exit status, -1 when it did not end
/// by itself.
int samplerun(const std::string& home, const std::string& config, const fs::path& said,
              const std::string& arguments = "")
{
    const int status = std::system(("QARN_HOME=\"" + home + "\" XDG_CONFIG_HOME=\"" + config + "\" " + qarnsample() +
                                    arguments + " >\"" + said.string() + "\" 2>&1")
                                       .c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The folders under the folder, by their paths relative to it.
std::set<std::string> foldersunder(const fs::path& folder)
{
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory()) {
            folders.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return folders;
}

/// Every entry under the folder by its path relative to it: a folder, a link with where it
/// leads, or a file with its bytes.
std::map<std::string, std::string> treeunder(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        tree[name] = entry.is_symlink()     ? "link to " + fs::read_symlink(entry.path()).string()
                     : entry.is_directory() ? std::string("folder")
                                            : "file " + readBytes(entry.path());
    }
    return tree;
}

/// The tenths of a thousand shares that the tick file's trades of the day add up to.
long tickvolumetenths(const std::string& ticks, const std::string& day)
{
    long tenths = 0;
    std::istringstream lines(ticks);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(day + ",")) {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream cut(line);
        for (std::string field; std::getline(cut, field, ',');) {
            fields.push_back(field);
        }
        tenths += std::lround(std::stod(fields.at(3)) * 10);  // 約定数量（千株）
    }
    return tenths;
}

class SampleInstallationRoad : public MainWindowRoad {
protected:
    void SetUp() override
    {
        MainWindowRoad::SetUp();
        // The road's home and registry folder are $QARN_HOME and $XDG_CONFIG_HOME/qarn.
        ASSERT_EQ(std::system((qarnsample() + " >/dev/null").c_str()), 0);
    }
    void TearDown() override
    {
        if (auto* window = realtime::rssanalysis_Form::existing()) {
            window->close();
            settle();
        }
        if (auto* window = realtime::rss_Form::current()) {
            window->close();
            settle();
        }
        realtime::feedprocessend();
        realtime::orderprogramreset();
        QuoteFeedStandIn::realtimereset();
        MainWindowRoad::TearDown();
    }
    /// The stock's newest stored day, read from its block file.
    static store::dailyslot newestday(std::int32_t code)
    {
        const int slot = store::stockmaster[store::stockmasterrow(code)].dataslot;
        return store::readdailyblock(store::masterheader.lastblockfile, slot)
            .days[static_cast<std::size_t>(store::masterheader.daysinlastblock - 1)];
    }
    /// The stock's recorded day as the store held it before a day was added.
    std::map<std::int32_t, store::dailyslot> recordeddays;

    /// Chooses the item of the menu リアル株価; false when it is not there.
    bool realtimeopen(const char* item)
    {
        QAction* found = menupath({"リアル株価(&Q)", item});
        if (found != nullptr) {
            found->trigger();
            settle();
        }
        return found != nullptr;
    }
    /// Chooses the recorded day for the screening window's runs: the window's opening forgets
    /// the days of the last run, and the day dialog that Ctrl+Shift and a right click on
    /// 銘柄ファイル： open takes it again.
    void recordeddaychoose(realtime::rssanalysis_Form& window)
    {
        onnextmodal([this](QWidget& dialog) {
            for (const char* box : {"analysisday_Text_0", "analysisday_Text_1"}) {
                auto* day = dialog.findChild<QLineEdit*>(box);
                ASSERT_NE(day, nullptr);
                day->setText(QStringLiteral("2026/01/07"));
            }
            look("sample_analysisday", &dialog);
            dialog.findChild<QPushButton*>("Command2")->click();
        });
        notifier.queueAnswer(platform::Answer::No);  // 中間分析結果を出力しますか？
        QLabel* stocksfile = window.findChild<QLabel*>("rss_update_Label");
        ASSERT_NE(stocksfile, nullptr);
        const QPointF inside(2, 2);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, stocksfile->mapToGlobal(inside), Qt::RightButton,
                            Qt::NoButton, Qt::ShiftModifier | Qt::ControlModifier);
        QApplication::sendEvent(stocksfile, &release);
        settle();
        EXPECT_EQ(text(home / "rss_analysis_day_1.txt"), "2026/01/07\r\n");
    }
    /// Presses the run's button in the screening window, each wait of the run a second long,
    /// the questions it asks answered Yes.
    void screeningrun(realtime::rssanalysis_Form& window, const char* button, int questions = 0)
    {
        YieldingNotifier during;
        during.onyield = [this] { clock->set(platform::now() + 1.0 / 86400); };
        for (int q = 0; q < questions; ++q) {
            during.queueAnswer(platform::Answer::Yes);
        }
        const platform::NotifierScope scope{during};
        window.findChild<QPushButton*>(button)->click();
        settle();
    }
    std::string text(const fs::path& path) const
    {
        return platform::utf8FromCp932Replacing(platform::readFileBytes(path).value_or(""));
    }
    /// The orders file's records of runs over recorded data (message id 4): the code, the
    /// order type (0 new, 1 exit) and the tick time read out.
    std::vector<std::string> recordedorders() const
    {
        std::vector<std::string> orders;
        const std::string all = text(home / "qarnorders.txt");
        for (std::size_t at = all.find('\n'); at != std::string::npos && at + 1 < all.size();) {
            const std::size_t end = all.find('\n', at + 1);
            const std::string line = all.substr(at + 1, end - at - 1);
            std::vector<std::string> fields;
            for (std::size_t from = 0;;) {
                const std::size_t comma = line.find(',', from);
                fields.push_back(line.substr(from, comma - from));
                if (comma == std::string::npos) {
                    break;
                }
                from = comma + 1;
            }
            if (fields.size() > 20 && fields[1] == "4") {
                orders.push_back(fields[3] + "," + fields[4] + "," + fields[19]);
            }
            at = end;
        }
        return orders;
    }
};

TEST_F(SampleInstallationRoad, WalksFromTheChartThroughTheSimulatorTheRankingAndTheQuoteWindowToTheScreening)
{
    const platform::DateTime recorded = platform::dateSerial(2026, 1, 7);
    // The texts a user brings, as the builders and the price update took them.
    EXPECT_TRUE(text(home / "brand" / "6501.csv").starts_with("日付,始値,高値,安値,終値,出来高\r\n2023/01/04,"));
    EXPECT_NE(text(home / "sysdata" / "kabucode.dat").find("\r\n6501,1,\"見本"), std::string::npos);
    // The feed's day and the board's stocks.
    EXPECT_EQ(platform::readProfileString(home / "qarnfeed.ini", "qarnfeed", "day", ""), "2026/01/07");
    std::string board;
    for (const std::int32_t code : boardcodes) {
        board += std::to_string(code) + "\r\n";
        const std::string ticks = text(home / "tick" / ("tick" + std::to_string(code) + ".csv"));
        EXPECT_NE(ticks.find("\r\n2026/01/07,09:00:00,"), std::string::npos) << code;
        EXPECT_NE(ticks.find("\r\n2026/01/07,15:00:00,"), std::string::npos) << code;
    }
    EXPECT_EQ(text(home / "patrol" / "serial.txt"), board);
    // The order program's folder, with the stand-in under the name the program loads.
    const std::optional<std::string> folder = platform::registry().value("QARN", "Addin", "DadiVudeAppPath");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, home.path().string() + "/order/");
    EXPECT_EQ(fs::canonical(*folder + "libdadivude.so"), fs::canonical(RecordingOrderLibrary::folder() + "libqarnorder.so"));

    // Margin weeks in two files of a hundred weeks.
    EXPECT_TRUE(fs::exists(home / "qarns002.dat"));

    // A chart at once, on the recorded day, long after it.
    startempty(platform::dateSerial(2026, 12, 30) + platform::timeSerial(16, 0, 0), "/2101/");
    ASSERT_NE(chart(), nullptr);
    EXPECT_EQ(store::stockcount, 52) << "the index, 49 stocks and the one the newest day listed";
    EXPECT_GE(store::newestdayindex, 3 * 240);
    EXPECT_EQ(store::masterheader.newestmarginfile, 2);
    EXPECT_EQ(readoutpanels().at(0), QString::fromStdString("日付 " + platform::formatDate(recorded)));
    look("sample_chart");

    // The volumes in the store's unit, thousands of shares: the recorded day's (come through
    // 株価更新) is its ticks summed, and the days before it alike, the four imported before
    // it and two that the builders made.
    const store::dailybar& day = store::dailybars[store::newestdayindex];
    ASSERT_EQ(day.date, recorded);
    const long tenths = tickvolumetenths(text(home / "tick" / "tick2101.csv"), "2026/01/07");
    EXPECT_GT(tenths, 1000);
    EXPECT_EQ(day.volume, static_cast<float>(static_cast<double>(tenths) / 10));
    for (int d = store::newestdayindex - 6; d < store::newestdayindex; ++d) {
        const float volume = store::dailybars[d].volume;
        EXPECT_TRUE(volume > day.volume / 10 && volume < day.volume * 10)
            << platform::formatDate(store::dailybars[d].date) << " " << volume;
    }

    EXPECT_EQ(readoutpanels().at(6).simplified(), QString::fromStdString("出来高 " + platform::formatSingle(day.volume)));
    std::map<platform::DateTime, store::dailybar> stored;  // 2101's days, as the chart loaded them
    for (int d = 1; d <= store::newestdayindex; ++d) {
        stored[store::dailybars[d].date] = store::dailybars[d];
    }

    // 売買検証 of 2101 with the simulator's own conditions: its trades at the store's prices,
    // its results in the simulation folder.
    platform::Table<analysis::simulationtrade> trades;
    onnextmodal([&](QWidget& shown) {
        auto* form = dynamic_cast<analysis::simulation_Form*>(&shown);
        ASSERT_NE(form, nullptr);
        form->meigaracode_Text()->setText(QStringLiteral("2101"));
        form->meigaracode_Text_LostFocus();
        QTest::mouseClick(form->Command3(), Qt::LeftButton);
        expectsimulationstatus(*form->Label3(), "シミュレーション結果格納場所：" + (home / "simulation/qarnsim.ver").string());
        trades = form->runstate().tradelist;
        look("sample_simulation", form);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    choose("kabuka_checkselect(3)");
    EXPECT_TRUE(fs::exists(home / "simulation" / "qarnsim.ver"));
    ASSERT_GT(trades.size(), 0U);
    for (std::size_t t = 1; t <= trades.size(); ++t) {
        const analysis::simulationtrade& trade = trades[static_cast<long long>(t)];
        EXPECT_EQ(trade.code, 2101);
        ASSERT_TRUE(stored.contains(trade.entrydate) && stored.contains(trade.exitdate)) << t;
        EXPECT_EQ(trade.entryprice, platform::moneyFromDouble(stored[trade.entrydate].open)) << t;
        EXPECT_EQ(trade.exitprice, platform::moneyFromDouble(stored[trade.exitdate].open)) << t;
    }

    // The ranking of the recorded day from the price-update window's 分析, then ランキング銘柄:
    // by volume, descending, the stocks and volumes the store holds for that day.
    notifier.queueAnswer(platform::Answer::Yes);  // 日足データで分析
    onnextmodal([&](QWidget& shown) {
        auto* form = qobject_cast<download::update_Form*>(&shown);
        ASSERT_NE(form, nullptr);
        form->analysis_day_Text->setText(QStringLiteral("2026/01/07"));
        form->Command5->click();
        form->close();
    });
    choose("kabuka_update");
    std::vector<std::pair<float, std::int32_t>> volumes;  // the recorded day of every stock, largest first
    for (int row = 2; row <= store::stockcount; ++row) {
        const std::int32_t code = store::stockmaster[row].code;
        recordeddays[code] = newestday(code);
        volumes.emplace_back(recordeddays[code].volume, code);
    }
    std::sort(volumes.begin(), volumes.end(), std::greater<>());
    onnextmodal([&](QWidget& shown) {
        auto* form = qobject_cast<analysis::rankselect_Form*>(&shown);
        ASSERT_NE(form, nullptr);
        look("sample_ranking", form);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("株ぽるてむ（株価ランキング（出来高  ：降順））"));
        EXPECT_EQ(form->rankday_Label->text(), QStringLiteral("2026/01/07"));
        for (int r = 0; r < 10; ++r) {
            const auto [volume, code] = volumes[static_cast<std::size_t>(r)];
            EXPECT_EQ(form->MSFlexGrid1->item(r, 1)->text(), QString::number(code)) << r;
            EXPECT_EQ(form->MSFlexGrid1->item(r, 3)->text().toStdString(), analysis::rankvaluetext(volume)) << r;
        }
        form->Command2->click();
    });
    choose("meigara_mnuselect(70)");

    // The quote window from リアル株価 → リアル株価データ取得: the board's stocks in its rows
    // under the stock master's names.
    ASSERT_TRUE(realtimeopen("リアル株価データ取得(&G)... "));
    realtime::rss_Form* quotewindow = realtime::rss_Form::current();
    ASSERT_NE(quotewindow, nullptr);
    look("sample_quotes", quotewindow);
    for (std::size_t r = 0; r < boardcodes.size(); ++r) {
        const realtime::boardrow& row = realtime::quoteboard.row(static_cast<int>(r));
        EXPECT_EQ(row[realtime::cellcode].text(), std::to_string(boardcodes[r])) << r;
        EXPECT_EQ(row[realtime::cellname].text(),
                  store::shortname(store::stockmaster[store::stockmasterrow(boardcodes[r])].companyname))
            << r;
    }
    // 実行 on the next weekday's session, the feed program replaying the recorded day as
    // qarnfeed.ini tells it (here in five seconds): the board ends on the day's
    // volume as the store holds it (in shares there), and today's bar, written at 終了, is the
    // recorded day's as stored, its volume in the store's thousands.
    clock->set(platform::dateSerial(2026, 1, 8) + platform::timeSerial(10, 0, 0));
    ASSERT_TRUE(platform::writeProfileString(home / "qarnfeed.ini", "qarnfeed", "speed", "4320"));
    const TempFolder sockets;
    settings::quotelink_socket = (sockets / "qarnfeed.sock").string();
    settings::relay_localaddress = "127.0.0.1";  // computer No.1's relay end on a port of its own
    settings::relay_port = 0;
    realtime::quoteboard.uselink(settings::quotelink_socket);
    PatientNotifier patient{settings::quotelink_socket};
    {
        const platform::NotifierScope scope{patient};
        patient.queueAnswer(platform::Answer::Yes);  // the tools are ready
        QTest::mouseClick(quotewindow->run_cmd, Qt::LeftButton);
        settle();
    }
    ASSERT_EQ(quotewindow->windowTitle(), QString::fromUtf8(realtime::captionconnected));
    const auto volumeshown = [](std::size_t r) {
        return realtime::quoteboard.row(static_cast<int>(r))[realtime::cellvolume].text();
    };
    for (std::size_t r = 0; r < boardcodes.size(); ++r) {
        // in shares, as the feed gives the day's volume
        const std::string expected = std::to_string(std::lround(recordeddays[boardcodes[r]].volume * 1000.0));
        for (int wait = 0; wait < 6000 && volumeshown(r) != expected; ++wait) {
            QTest::qWait(5);
        }
        EXPECT_EQ(volumeshown(r), expected) << boardcodes[r];
    }
    look("sample_quotes_recorded", quotewindow);
    QTest::mouseClick(quotewindow->end_cmd, Qt::LeftButton);
    settle();
    EXPECT_EQ(realtime::rss_Form::current(), nullptr);
    for (const std::int32_t code : boardcodes) {
        const store::dailyslot today = newestday(code);
        const store::dailyslot& recorded = recordeddays[code];
        EXPECT_EQ((std::array{today.open, today.high, today.low, today.close, today.volume}),
                  (std::array{recorded.open, recorded.high, recorded.low, recorded.close, recorded.volume}))
            << code;
    }

    // 株価分析 as it stands, in the screening window of リアル株価 → リアル株価スクリーニング:
    // each board stock bought at 10:00 and sold at 10:30.
    ASSERT_TRUE(realtimeopen("リアル株価スクリーニング(&S)... "));
    realtime::rssanalysis_Form* window = realtime::rssanalysis_Form::existing();
    ASSERT_NE(window, nullptr);
    recordeddaychoose(*window);
    screeningrun(*window, "rss_update_Command");
    look("sample_analysis", window);

    std::vector<std::string> expected;
    for (const std::int32_t code : boardcodes) {
        expected.push_back(std::to_string(code) + ",0,2026/01/07 10:00:00");
        expected.push_back(std::to_string(code) + ",1,2026/01/07 10:30:00");
    }
    EXPECT_EQ(recordedorders(), expected);
}

// After 株価分析 or 簡易分析 over the recorded day, on a later day whose session is over and
// has no live data, the chart shows the stored day and its volume: on the stock the run
// ended on, and on the stocks 次 and 前 step to.
TEST_F(SampleInstallationRoad, AfterARunOverTheRecordedDayTheChartShowsTheStoredDay)
{
    startempty(platform::dateSerial(2026, 12, 30) + platform::timeSerial(16, 0, 0), "/2101/");
    ASSERT_NE(chart(), nullptr);
    std::map<std::int32_t, store::dailyslot> stored;  // every stock's newest stored day, 2026/01/07
    for (int row = 2; row <= store::stockcount; ++row) {
        stored[store::stockmaster[row].code] = newestday(store::stockmaster[row].code);
    }
    ASSERT_EQ(readoutpanels().at(0).toStdString(), "日付 2026/01/07");
    const auto expectstoredday = [&](const char* where) {
        const store::dailyslot& day = stored[store::currentstockcode];
        EXPECT_EQ(readoutpanels().at(0).toStdString(), "日付 2026/01/07") << where << " " << store::currentstockcode;
        EXPECT_EQ(readoutpanels().at(6).simplified().toStdString(), "出来高 " + platform::formatSingle(day.volume))
            << where << " " << store::currentstockcode;
    };
    struct runcase {
        const char* button;
        int questions;     // 簡易分析 asks whether to go on with market orders at the close
        std::int32_t ends;  // the chart's stock after the run
    };
    for (const runcase run : {runcase{"rss_update_Command", 0, 2401}, runcase{"AbbreviatedanAlysisCommand", 1, 2401}}) {
        SCOPED_TRACE(run.button);
        ASSERT_TRUE(realtimeopen("リアル株価スクリーニング(&S)... "));
        realtime::rssanalysis_Form* window = realtime::rssanalysis_Form::existing();
        ASSERT_NE(window, nullptr);
        recordeddaychoose(*window);
        screeningrun(*window, run.button, run.questions);
        window->close();
        settle();
        EXPECT_EQ(store::currentstockcode, run.ends);
        expectstoredday("after the run");
        look("sample_chart_after_run");
        press("次");
        EXPECT_EQ(store::currentstockcode, run.ends + 100);
        expectstoredday("次");
        press("前");
        press("前");
        EXPECT_EQ(store::currentstockcode, run.ends - 100);
        expectstoredday("前");
    }
}

// qarnsample takes no argument but --help, which only says how it is used: any other one is
// refused, and neither makes anything in the folders the environment names.
TEST(SampleArguments, HelpSaysHowItIsUsedAndAnyOtherArgumentIsRefused)
{
    struct argumentcase {
        const char* arguments;
        int status;
        const char* said;
    };
    const argumentcase cases[] = {
        {"--help", 0, "使い方：qarnsample"},
        {"--sample", 2, "qarnsample: 使えない引数です。（--sample）"},
        {"--help /2101/", 2, "qarnsample: 使えない引数です。（/2101/）"},
    };
    for (const argumentcase& given : cases) {
        const TempFolder folder;
        const fs::path said = folder / "said.txt";
        EXPECT_EQ(samplerun((folder / "home").string(), (folder / "config").string(), said,
                            std::string(" ") + given.arguments),
                  given.status)
            << given.arguments;
        const std::string output = readBytes(said);
        EXPECT_TRUE(output.starts_with(given.said)) << output;
        EXPECT_NE(output.find("使い方：qarnsample [--help]\n"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(folder / "home")) << given.arguments;
        EXPECT_FALSE(fs::exists(folder / "config")) << given.arguments;
    }
}

// qarnsample writes only into an application folder and a registry file's folder that are
// empty or not there yet: over a user's store, or beside a user's registry file in an empty
// application folder, it writes no byte anywhere, says why and fails.
TEST(SampleFolders, AFolderThatHoldsAnythingIsRefusedBeforeAnythingIsWritten)
{
    for (const bool overstore : {true, false}) {
        const TempFolder home;
        const TempFolder config;
        const TempFolder output;
        if (overstore) {
            StoreBuilder(home).stocks(3).days(5).build();
            writeBytes(home / "qarn001.dat", "the user's own prices");
            writeBytes(home / "写真.jpg", "\xff\xd8");
        } else {
            fs::create_directory(config / "qarn");
            writeBytes(config / "qarn" / "registry.txt", "QARN\tAddin\tDadiVudeAppPath\t/opt/own/\n");
        }
        const std::string refused = overstore ? home.path().string() + "/" : (config / "qarn").string();
        // Every file's bytes and every folder of both.
        const auto held = [&] {
            return std::tuple{folderbytes(home.path()), foldersunder(home.path()), folderbytes(config.path()),
                              foldersunder(config.path())};
        };
        const auto before = held();
        const fs::path said = output / "said.txt";
        EXPECT_EQ(samplerun(home.path().string(), config.path().string(), said), 1) << refused;
        EXPECT_EQ(readBytes(said), "qarnsample: フォルダ（" + refused +
                                       "）が空ではないため、何も書かずに終わります。見本のインストールは、そこにある株価や"
                                       "設定を書き換えないよう、空のフォルダかまだないフォルダにだけ作ります。\n"
                                       "QARN_HOME と XDG_CONFIG_HOME で空のフォルダを選ぶか、scripts/run --sample "
                                       "を使ってください。\n");
        EXPECT_TRUE(held() == before) << refused << ": a byte or a folder was written";
    }
}

// An application folder or a registry folder that the sample cannot be made in, a link to
// nothing or a file in its place or above it, is refused before anything is written: no
// byte, no folder or link anywhere, the folder named and why in the program's words.
TEST(SampleFolders, AFolderThatCannotBeMadeIsRefusedBeforeAnythingIsWritten)
{
    struct unusablecase {
        const char* name;
        const char* home;  // $QARN_HOME below the case's folder, $XDG_CONFIG_HOME its config/
        const char* file;  // a file made below it first, or none
        const char* link;  // a link to nothing made below it first, or none
        const char* said;  // the refusal's first line, {} the case's folder
    };
    const unusablecase cases[] = {
        {"the registry folder a link to nothing", "home", nullptr, "config/qarn",
         "フォルダ（{}/config/qarn）が行き先のないリンクのため、何も書かずに終わります。"},
        {"a file in the registry folder's parent's place", "home", "config", nullptr,
         "フォルダ（{}/config/qarn）を作れないため、何も書かずに終わります。その上の（{}/config）はフォルダではなくファイル"
         "です。"},
        {"the application folder a link to nothing", "home", nullptr, "home",
         "フォルダ（{}/home/）が行き先のないリンクのため、何も書かずに終わります。"},
        {"a file in the application folder's place", "home", "home", nullptr,
         "フォルダ（{}/home/）の場所にファイルがあるため、何も書かずに終わります。"},
        {"a file in the application folder's place, named with a trailing /", "home/", "home", nullptr,
         "フォルダ（{}/home/）の場所にファイルがあるため、何も書かずに終わります。"},
        {"a file in the application folder's parent's place", "store/home", "store", nullptr,
         "フォルダ（{}/store/home/）を作れないため、何も書かずに終わります。その上の（{}/store）はフォルダではなくファイル"
         "です。"},
        {"a link to nothing in the application folder's parent's place", "store/home", nullptr, "store",
         "フォルダ（{}/store/home/）を作れないため、何も書かずに終わります。その上の（{}/store）は行き先のないリンクです。"},
    };
    for (const unusablecase& given : cases) {
        SCOPED_TRACE(given.name);
        const TempFolder folder;
        const TempFolder output;
        const std::string root = folder.path().string();
        if (given.file != nullptr) {
            writeBytes(folder / given.file, "the user's own file");
        }
        if (given.link != nullptr) {
            fs::create_directories((folder / given.link).parent_path());
            fs::create_symlink(folder / "nowhere", folder / given.link);
        }
        std::string said = given.said;
        for (std::size_t at = said.find("{}"); at != std::string::npos; at = said.find("{}", at)) {
            said.replace(at, 2, root);
        }
        const auto before = treeunder(folder.path());
        EXPECT_EQ(samplerun(root + "/" + given.home, root + "/config", output / "said.txt"), 1);
        EXPECT_EQ(readBytes(output / "said.txt"),
                  "qarnsample: " + said +
                      "\nQARN_HOME と XDG_CONFIG_HOME で書き込めるフォルダを選ぶか、scripts/run --sample を使ってください。\n");
        EXPECT_TRUE(treeunder(folder.path()) == before) << "a byte, a folder or a link was written";
    }
}

class EmptyInstallationRoad : public MainWindowRoad {};

// The sample holds every folder that the program's start makes in an empty application folder.
TEST_F(EmptyInstallationRoad, TheSampleHoldsEveryFolderTheStartMakes)
{
    startempty(platform::dateSerial(2026, 1, 8) + platform::timeSerial(10, 0, 0));
    const std::set<std::string> started = foldersunder(home.path());
    EXPECT_TRUE(started.contains("simulation"));
    const TempFolder sample;
    ASSERT_EQ(std::system(("QARN_HOME=\"" + (sample / "home").string() + "\" XDG_CONFIG_HOME=\"" +
                           (sample / "config").string() + "\" " + qarnsample() + " >/dev/null")
                              .c_str()),
              0);
    const std::set<std::string> made = foldersunder(sample / "home");
    for (const std::string& folder : started) {
        EXPECT_TRUE(made.contains(folder)) << folder;
    }
}

}  // namespace
}  // namespace qarn::testing
