// The web download window as a user opens it from the main window's menu: one run by a
// press on 実行 against the loopback server, imported into the store; the hidden gestures
// of the month-change question and of the reservation, and a reserved run at its time.

#include <QCheckBox>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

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
#include "support/quote_batch_page.h"

namespace qarn::testing {
namespace {

constexpr Qt::KeyboardModifiers shiftctrl = Qt::ShiftModifier | Qt::ControlModifier;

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
    bool closedduringrun = true;
    // During a run's foreign-index step: the close box and a timer tick change nothing.
    download::indicatorfetchers = {};
    download::indicatorfetchers.foreignorderdownload = [&](int) {
        form->close();
        closedduringrun = form->isHidden();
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
        EXPECT_FALSE(closedduringrun);
        EXPECT_EQ(form->Label1->text(), QStringLiteral("取得銘柄数："));
        EXPECT_TRUE(form->meigaracodelbl->text().startsWith(QStringLiteral("3 / 3")))
            << form->meigaracodelbl->text().toStdString();
        EXPECT_TRUE(form->run_cmd->isEnabled());
        EXPECT_FALSE(form->ProgressBar1->isVisible());
        look("kabuget_yahoo_Form", form);
    });
    choose("kabuka_get_yahoo");
    EXPECT_EQ(app::webpricesource, 1);
    EXPECT_EQ(app::newestdaydate, platform::today());
    EXPECT_EQ(settings::webdownloadoptions.YahooKabugetAndUpdate, 1);  // saved at the close
}

TEST_F(WebDownloadRoad, AReservationForTodayRunsAtItsTimeOnceAndKeepsACopy)
{
    startonweekday();
    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<download::kabuget_yahoo_Form*>(&modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("株ぽるてむ（インフォシークから株価を取得）"));
        settings::KabugetReserveTime = "21:00:00";
        download::indicatorfetchers = {};
        // A tick during the reserved run, a minute later, starts no second run.
        download::indicatorfetchers.foreignorderdownload = [&](int) {
            clock->set(platform::today() + *platform::parseTime("21:01:30"));
            form->Timer1_Timer();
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
    });
    choose("kabuka_get_infoseek");
    EXPECT_EQ(app::webpricesource, 2);
    EXPECT_EQ(download::reservationactive, 0);  // the close ends the reservation
}

}  // namespace
}  // namespace qarn::testing
