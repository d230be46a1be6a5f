// The web download window as a user opens it from the main window's menu: one run by a
// press on 実行 against the loopback server, imported into the store; the hidden gestures
// of the month-change question and of the reservation, and a reserved run at its time.

#include <QCheckBox>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

#include "app/app_state.h"
#include "app/mdiform1_form.h"
#include "download/download_tables.h"
#include "download/index_files.h"
#include "download/kabuget_yahoo_form.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"
#include "support/folder_snapshot.h"
#include "support/quote_batch_page.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

constexpr Qt::KeyboardModifiers shiftctrl = Qt::ShiftModifier | Qt::ControlModifier;
constexpr const char* notnewest = "最新の株価が取得されていない可能性があります。";

/// The scripted notifier that also lets a test look at the window when a message shows.
class WatchingNotifier : public platform::ScriptedNotifier {
public:
    void message(std::string_view title, std::string_view text, platform::MessageIcon icon) override
    {
        if (onmessage) {
            onmessage(text);
        }
        ScriptedNotifier::message(title, text, icon);
    }
    std::function<void(std::string_view)> onmessage;
};

class WebDownloadRoad : public MainWindowRoad {
protected:
    ~WebDownloadRoad() override { download::indicatorfetchers = savedfetchers; }

    /// A store of three stocks whose next day is a weekday; every host on the server.
    void startonweekday()
    {
        store.stocks(3).days(30).kanaindex().marginweeks(4);
        start();
        platform::DateTime day = platform::today();
        while (platform::weekday(day) == 1 || platform::weekday(day) == 7) {
            ++day;
        }
        clock->set(day);
        for (std::string* host : {&settings::memberpage_host, &settings::rankingpage_host,
                                  &settings::newlistingpage_host, &settings::brokerpage_host,
                                  &settings::quotepage_host}) {
            *host = server.host();
        }
        settings::MonthNotGet = 0;
        date = platform::formatDate(day);
        server.page("/ranking/", "<p>" + date + "</p>\r\n");
        server.page(batchpath(), quotebatchpage({{"998407"}, {"1302"}, {"1303"}}));
    }
    static std::string batchpath() { return "/q?s=998407.o,1302,1303&d=t"; }
    int runs() const
    {
        int count = 0;
        for (const std::string& request : server.requests()) {
            count += request == "/ranking/" ? 1 : 0;
        }
        return count;
    }

    LoopbackServer server;
    std::string date;
    download::indicatorpages savedfetchers = download::indicatorfetchers;
};

TEST_F(WebDownloadRoad, APressRunsTheDownloadOnceAndTheImportStoresTheDay)
{
    startonweekday();
    download::kabuget_yahoo_Form* form = nullptr;
    QString captionduringrun;
    bool enabledduringrun = true;
    bool barduringrun = false;
    // During a run's foreign-index step: a timer tick changes nothing.
    download::indicatorfetchers = {};
    download::indicatorfetchers.foreignorderdownload = [&](int) {
        captionduringrun = form->windowTitle();
        enabledduringrun = form->run_cmd->isEnabled();
        barduringrun = form->ProgressBar1->isVisible();
        form->Timer1_Timer();
    };
    onnextmodal([&](QWidget& modal) {
        form = dynamic_cast<download::kabuget_yahoo_Form*>(&modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("株ぽるてむ（ヤフーから株価を取得）"));
        EXPECT_EQ(form->Label3->text(), QStringLiteral("実行ボタンをクリックするとヤフーから株価取得します。"));
        EXPECT_EQ(form->run_cmd->text(), QStringLiteral("実行"));

        // Shift+Ctrl and the right button on the caption label: runs skip the month step.
        notifier.queueAnswer(platform::Answer::Yes);
        QTest::mousePress(form->Label1, Qt::RightButton, shiftctrl);
        EXPECT_EQ(settings::MonthNotGet, -1);

        form->update_Check->setChecked(true);
        QTest::mouseClick(form->run_cmd, Qt::LeftButton);  // the press runs; the click adds none
        EXPECT_EQ(runs(), 1);
        EXPECT_EQ(captionduringrun, QStringLiteral("株ぽるてむ（ヤフーから株価を取得中）"));
        EXPECT_FALSE(enabledduringrun);
        EXPECT_TRUE(barduringrun);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("株ぽるてむ（ヤフーから株価を取得）"));
        EXPECT_EQ(form->Label1->text(), QStringLiteral("取得銘柄数："));
        EXPECT_TRUE(form->meigaracodelbl->text().startsWith(QStringLiteral("3 / 3")))
            << form->meigaracodelbl->text().toStdString();
        EXPECT_TRUE(form->run_cmd->isEnabled());
        EXPECT_FALSE(form->ProgressBar1->isVisible());
        const std::vector<std::string> shown = messagetexts();
        EXPECT_EQ(std::find(shown.begin(), shown.end(), notnewest), shown.end());
        look("kabuget_yahoo_Form", form);

        // A second run of the day, by Shift+Ctrl and the left button: the message that the
        // prices may not be the newest comes once the readout shows and 実行 takes presses.
        WatchingNotifier watching;
        platform::NotifierScope scope(watching);
        QString readoutatmessage;
        bool enabledatmessage = false;
        watching.onmessage = [&](std::string_view text) {
            if (text == notnewest) {
                readoutatmessage = form->meigaracodelbl->text();
                enabledatmessage = form->run_cmd->isEnabled();
            }
        };
        QTest::mouseClick(form->run_cmd, Qt::LeftButton, shiftctrl);
        EXPECT_EQ(runs(), 2);
        EXPECT_TRUE(readoutatmessage.contains(QStringLiteral("株価年月日"))) << readoutatmessage.toStdString();
        EXPECT_TRUE(enabledatmessage);
        QTest::mouseClick(form->run_cmd, Qt::MiddleButton, shiftctrl);  // no run
        EXPECT_EQ(runs(), 2);
    });
    choose("kabuka_get_yahoo");
    EXPECT_EQ(app::webpricesource, 1);
    EXPECT_EQ(app::newestdaydate, platform::today());
    EXPECT_EQ(settings::webdownloadoptions.YahooKabugetAndUpdate, 1);  // saved at the close
}

// A server that takes the request of the quotes and never answers: 終了 or the close box
// abandons the page awaited, asks no retry, and the window closes with the store untouched
// (the import, the run's last step, never ran) and no message after the close.
TEST_F(WebDownloadRoad, TheCloseBoxOrEndStopsARunStalledOnASilentServer)
{
    const std::vector<std::pair<const char*, std::function<void(download::kabuget_yahoo_Form&)>>> closings = {
        {"終了", [](download::kabuget_yahoo_Form& form) { QTest::mouseClick(form.end_cmd, Qt::LeftButton); }},
        {"the close box", [](download::kabuget_yahoo_Form& form) { form.close(); }},
    };
    startonweekday();
    server.silent(batchpath());
    settings::MonthNotGet = -1;
    for (const auto& [name, closing] : closings) {
        SCOPED_TRACE(name);
        const platform::DateTime newestbefore = app::newestdaydate;
        const FolderBytes before = folderbytes(settings::appfolder, {"yahoo/"});
        const std::size_t requestsbefore = server.requests().size();
        bool closedafterrun = false;
        onnextmodal([&](QWidget& modal) {
            auto* form = dynamic_cast<download::kabuget_yahoo_Form*>(&modal);
            ASSERT_NE(form, nullptr);
            form->update_Check->setChecked(true);
            YieldingNotifier waiting;
            platform::NotifierScope scope(waiting);
            bool closed = false;
            std::size_t shownatclose = 0;
            waiting.onyield = [&] {
                const std::vector<std::string> asked = server.requests();
                if (!closed && std::count(asked.begin() + requestsbefore, asked.end(), batchpath()) == 1) {
                    closed = true;
                    shownatclose = waiting.shown().size();
                    closing(*form);
                    EXPECT_FALSE(form->isHidden());  // it closes once the run has ended
                }
            };
            QTest::mouseClick(form->run_cmd, Qt::LeftButton);
            closedafterrun = form->isHidden();
            EXPECT_TRUE(closed);
            EXPECT_EQ(waiting.shown().size(), shownatclose) << waiting.shown().back().text;
        });
        choose("kabuka_get_yahoo");
        EXPECT_TRUE(closedafterrun);
        const std::vector<std::string> asked = server.requests();
        EXPECT_EQ(std::count(asked.begin() + requestsbefore, asked.end(), batchpath()), 1);  // no retry
        EXPECT_EQ(app::newestdaydate, newestbefore);
        EXPECT_EQ(differingfiles(folderbytes(settings::appfolder, {"yahoo/"}), before), std::vector<std::string>{});
    }
}

TEST_F(WebDownloadRoad, AReservationRunsAtItsTimeOnceOrDailyAndKeepsACopy)
{
    startonweekday();
    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<download::kabuget_yahoo_Form*>(&modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("株ぽるてむ（インフォシークから株価を取得）"));
        settings::KabugetReserveTime = "21:00:00";
        download::indicatorfetchers = {};
        // A tick during the reserved run, a minute later, starts no second run; a press on
        // the disabled 実行 neither runs nor ends the reservation.
        download::indicatorfetchers.foreignorderdownload = [&](int) {
            clock->set(platform::now() + 1.0 / 1440);
            form->Timer1_Timer();
            QTest::mouseClick(form->run_cmd, Qt::LeftButton);
        };

        notifier.queueAnswer(platform::Answer::Cancel);
        QTest::mousePress(form->run_cmd, Qt::RightButton, shiftctrl);
        EXPECT_FALSE(form->Timer1->isActive());

        notifier.queueAnswer(platform::Answer::No);  // today only
        QTest::mousePress(form->run_cmd, Qt::RightButton, shiftctrl);
        EXPECT_EQ(form->run_cmd->text(), QStringLiteral("予約"));
        EXPECT_FALSE(form->run_cmd->isEnabled());
        EXPECT_TRUE(form->Timer1->isActive());
        EXPECT_EQ(download::reservationactive, -1);
        look("kabuget_yahoo_Form_reserved", form);
        QTest::mouseClick(form->run_cmd, Qt::LeftButton);
        EXPECT_EQ(runs(), 0);
        EXPECT_EQ(download::reservationactive, -1);

        clock->set(platform::today() + *platform::parseTime("20:59:30"));
        form->Timer1_Timer();
        EXPECT_EQ(runs(), 0);
        clock->set(platform::today() + *platform::parseTime("21:00:30"));
        form->Timer1_Timer();
        EXPECT_EQ(runs(), 1);
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_EQ(form->run_cmd->text(), QStringLiteral("実行"));
        EXPECT_TRUE(form->run_cmd->isEnabled());
        EXPECT_TRUE(std::filesystem::exists(settings::appfolder + "yahoo/R" +
                                            platform::formatDateCompact(platform::today()) + ".txt"));

        // A stored time that is no time of day arms nothing and says so.
        settings::KabugetReserveTime = "25:00:00";
        notifier.queueAnswer(platform::Answer::Yes);
        QTest::mousePress(form->run_cmd, Qt::RightButton, shiftctrl);
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_EQ(form->run_cmd->text(), QStringLiteral("実行"));
        EXPECT_EQ(messagetexts().back(), "予約時刻（25:00:00）が時刻ではないため、予約できません。");

        // A daily reservation stays armed after its run.
        settings::KabugetReserveTime = "21:05:00";
        notifier.queueAnswer(platform::Answer::Yes);
        QTest::mousePress(form->run_cmd, Qt::RightButton, shiftctrl);
        clock->set(platform::today() + *platform::parseTime("21:05:30"));
        form->Timer1_Timer();
        EXPECT_EQ(runs(), 2);
        EXPECT_TRUE(form->Timer1->isActive());
        EXPECT_EQ(form->run_cmd->text(), QStringLiteral("予約"));
        EXPECT_FALSE(form->run_cmd->isEnabled());
    });
    choose("kabuka_get_infoseek");
    EXPECT_EQ(app::webpricesource, 2);
    EXPECT_EQ(download::reservationactive, 0);  // the close ends the reservation
}

}  // namespace
}  // namespace qarn::testing
