// The sample installation of scripts/run --sample as a newcomer meets it: qarnsample makes
// it in an empty application folder and registry file, the program starts on it with a
// chart at once, and 株価分析 over its recorded day enters and exits through the order
// stand-in its registry file names, with nothing edited by hand. Beside it: qarnsample's
// arguments, and the folders of the sample beside those the program's start makes.

// First, before the Qt headers (see there).
#include "screening_window_road.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::int32_t> boardcodes = {2001, 2101, 2201, 2301, 2401};

std::string qarnsample() { return "\"" + RecordingOrderLibrary::folder() + "qarnsample\""; }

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
        realtime::orderprogramreset();
        MainWindowRoad::TearDown();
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

TEST_F(SampleInstallationRoad, HoldsThreeYearsOfAMadeUpMarketARecordedDayAndTheOrderStandIn)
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

    // 株価分析 as it stands: each board stock bought at 10:00 and sold at 10:30.
    chart()->findChild<QAction*>("mnu_rssanalysis_select")->trigger();
    settle();
    realtime::rssanalysis_Form* window = realtime::rssanalysis_Form::existing();
    ASSERT_NE(window, nullptr);
    // The window's opening forgets the days of the last run; the recorded day is chosen again
    // in the day dialog that Ctrl+Shift and a right click on 銘柄ファイル： open.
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
    QLabel* stocksfile = window->findChild<QLabel*>("rss_update_Label");
    ASSERT_NE(stocksfile, nullptr);
    const QPointF inside(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, stocksfile->mapToGlobal(inside), Qt::RightButton,
                        Qt::NoButton, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(stocksfile, &release);
    settle();
    EXPECT_EQ(text(home / "rss_analysis_day_1.txt"), "2026/01/07\r\n");
    YieldingNotifier during;
    during.onyield = [this] { clock->set(platform::now() + 1.0 / 86400); };
    {
        const platform::NotifierScope scope{during};
        window->findChild<QPushButton*>("rss_update_Command")->click();
        settle();
    }
    look("sample_analysis", window);

    std::vector<std::string> expected;
    for (const std::int32_t code : boardcodes) {
        expected.push_back(std::to_string(code) + ",0,2026/01/07 10:00:00");
        expected.push_back(std::to_string(code) + ",1,2026/01/07 10:30:00");
    }
    EXPECT_EQ(recordedorders(), expected);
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
        const int status = std::system(("QARN_HOME=\"" + (folder / "home").string() + "\" XDG_CONFIG_HOME=\"" +
                                        (folder / "config").string() + "\" " + qarnsample() + " " + given.arguments +
                                        " >\"" + said.string() + "\" 2>&1")
                                           .c_str());
        ASSERT_TRUE(WIFEXITED(status)) << given.arguments;
        EXPECT_EQ(WEXITSTATUS(status), given.status) << given.arguments;
        const std::string output = readBytes(said);
        EXPECT_TRUE(output.starts_with(given.said)) << output;
        EXPECT_NE(output.find("使い方：qarnsample [--help]\n"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(folder / "home")) << given.arguments;
        EXPECT_FALSE(fs::exists(folder / "config")) << given.arguments;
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
