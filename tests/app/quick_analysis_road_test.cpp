// The quick analysis as a user starts it from the screening window: 簡易分析 and the window's
// 終了 are held off and the stock and progress are shown while the run goes, and the window
// is given back with the end message.

// First, before the Qt headers (see there).
#include "screening_window_road.h"

#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/screening_state.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

class QuickAnalysisRoad : public ScreeningWindowRoad {
protected:
    void SetUp() override
    {
        ScreeningWindowRoad::SetUp();
        // The automatic-order program answers, so the window offers its order controls.
        orderprogramanswers();
        settings::DadiVudeAppPath = home.path().string() + "/";  // where the run's date files go
    }
    /// Automatic orders simulated, of the order kind (1 market orders, which the run asks
    /// about first; 0 limit orders), over a stock file that names stock 3 alone.
    void runprepared(realtime::rssanalysis_Form& window, int orderkind)
    {
        auto& options = settings::realtimesettings;
        options.AutoDealAnalysis_Check = 1;
        options.AutoDealSimulation_Check = 1;
        options.AutoDealMarketOrderKbn_Option = static_cast<std::int16_t>(orderkind);
        const auto stocks = home.path() / "銘柄.txt";
        platform::replaceFile(stocks, platform::cp932FromUtf8(std::to_string(store.code(3)) + ",銘柄\r\n"));
        auto* box = window.findChild<QLineEdit*>("rss_update_Text");
        box->setText(QString::fromStdString(stocks.string()));
        Q_EMIT box->editingFinished();
    }
    void TearDown() override
    {
        realtime::quickanalysisoptionsreset();
        ScreeningWindowRoad::TearDown();
    }
};

TEST_F(QuickAnalysisRoad, TheButtonIsHeldOffAndTheProgressShownWhileARunGoes)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    runprepared(*window, 0);  // nothing to ask
    ASSERT_EQ(realtime::orderprogramready, -1);

    auto* button = window->findChild<QPushButton*>("AbbreviatedanAlysisCommand");
    ASSERT_NE(button, nullptr);
    YieldingNotifier during;
    platform::NotifierScope scope(during);
    bool looked = false;
    during.onyield = [&] {
        auto* label = window->findChild<QLabel*>("rss_update_meigara_Label");
        if (looked || !label->isVisible() || label->text() == "銘柄コード：") {
            return;
        }
        looked = true;
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(window->Timer1()->isActive());
        EXPECT_TRUE(window->findChild<QProgressBar*>("ProgressBar1")->isVisible());
        EXPECT_EQ(label->text().toStdString(), "銘柄コード：" + std::to_string(store.code(3)));
        settle();
        look("quick_analysis_running", window);
    };
    button->click();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(window->Timer1()->isActive());
    EXPECT_FALSE(window->findChild<QLabel*>("rss_update_meigara_Label")->isVisible());
    ASSERT_FALSE(during.shown().empty());
    EXPECT_EQ(during.shown().back().title, "株ぽるてむ（簡易分析終了）");
    EXPECT_EQ(window->findChild<QLabel*>("Effective_Last_Label")->text().toStdString().substr(0, 3), "（");
    EXPECT_TRUE(std::filesystem::exists(home.path() / ("簡易分析実行日付_分析タイトル１（000） " +
                                                         platform::formatDateCompact(platform::now()) + " 100000 .txt")));
    look("quick_analysis_done", window);
}

/// The window's one-second tick comes while a question of the run is open, as it does
/// beside a message box's own event loop.
struct TickingNotifier : YieldingNotifier {
    std::function<void()> onask;
    platform::Answer ask(std::string_view title, std::string_view text, platform::MessageIcon icon,
                         platform::QuestionButtons buttons, platform::Answer defaultAnswer) override
    {
        if (onask) {
            onask();
        }
        return YieldingNotifier::ask(title, text, icon, buttons, defaultAnswer);
    }
};

TEST_F(QuickAnalysisRoad, TheEndButtonIsGreyedFromThePressToTheRunsEnd)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    runprepared(*window, 1);
    auto* end = window->findChild<QPushButton*>("Command2");
    ASSERT_NE(end, nullptr);
    window->Timer1_Timer();
    ASSERT_TRUE(end->isEnabled());

    TickingNotifier during;
    const platform::NotifierScope scope(during);
    during.queueAnswer(platform::Answer::Yes);
    std::optional<bool> atquestion;
    std::optional<bool> inwalk;
    during.onask = [&] {
        window->Timer1_Timer();
        atquestion = end->isEnabled();
    };
    during.onyield = [&] {
        if (!inwalk && window->findChild<QProgressBar*>("ProgressBar1")->isVisible()) {
            inwalk = end->isEnabled();
        }
    };
    window->findChild<QPushButton*>("AbbreviatedanAlysisCommand")->click();
    ASSERT_TRUE(atquestion.has_value()) << "the run asked nothing";
    ASSERT_TRUE(inwalk.has_value()) << "the run walked no stock";
    EXPECT_FALSE(*atquestion) << "終了 is usable while the run's question is open";
    EXPECT_FALSE(*inwalk) << "終了 is usable while the run walks the stocks";
    EXPECT_EQ(during.shown().back().title, "株ぽるてむ（簡易分析終了）");
    window->Timer1_Timer();
    EXPECT_TRUE(end->isEnabled()) << "終了 is given back after the run";
}

TEST_F(QuickAnalysisRoad, RightClicksSetTheProvisionalPricesAndTheForcedEnd)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    auto* button = window->findChild<QPushButton*>("AbbreviatedanAlysisCommand");
    notifier.queueInput("1000,1010,990,1005,25000");
    QTest::mouseClick(button, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(realtime::quickanalysisoptions.provisionalpricesflag, -1);
    EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ（事前株価分析）");

    notifier.queueAnswer(platform::Answer::Yes);
    notifier.queueInput("2024/01/10");
    QTest::mouseClick(window->findChild<QLabel*>("Effective_analysis_time_Label"), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(realtime::quickanalysisoptions.forcedend.flag, -1);
    EXPECT_EQ(window->findChild<QLabel*>("Effective_Last_Label")->text().toStdString(), "（2024/01/10）");
    EXPECT_EQ(notifier.unusedAnswers(), 0U);
}

}  // namespace
}  // namespace qarn::testing
