// The oscillators and the pattern charts as a user reaches them: the main window started on a
// store of fifty stocks with a stock shown, each kind chosen from チャート２(&C) of the menu
// bar, under the daily chart.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "settings/settings.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

using LowerPaneRoad = MainWindowRoad;

/// The item of the menu bar's menu with the title, by its caption.
QAction* menuitem(QMenuBar* bar, const QString& menu, const QString& item)
{
    for (QAction* title : bar->actions()) {
        if (title->isVisible() && title->text() == menu && title->menu() != nullptr) {
            for (QAction* action : title->menu()->actions()) {
                if (action->text() == item) {
                    return action;
                }
            }
        }
    }
    return nullptr;
}

/// Draws the formula chart, サイコロジカルライン(&O) of チャート２(&C), with the formula as its
/// first line.
void formulachartdraw(MainWindowRoad& road, const char* formula)
{
    settings::original1_check = 1;
    settings::original1_analysis = formula;
    QAction* action = menuitem(road.window().menuBar(), QStringLiteral("チャート２(&C)"), QStringLiteral("サイコロジカルライン(&O)"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    MainWindowRoad::settle();
}

TEST_F(LowerPaneRoad, EachKindFromTheChartMenuUnderTheDailyChart)
{
    struct Kind {
        int code;
        const char* item;
        const char* title;
        const char* look;
        bool legend = true;  // Label8 shows the latest values
    };
    const Kind kinds[] = {
        {50, "ＲＣＩチャート(&C)", "【ＲＣＩチャート】", "lower_rci"},
        {70, "ＲＳＩチャート(&R)", "【ＲＳＩチャート】", "lower_rsi"},
        {80, "ストキャスティクス(&S)", "【ストキャスティクス】", "lower_stochastics"},
        {90, "ボリュームレシオ(&V)", "【ボリュームレシオ】", "lower_volumeratio"},
        {100, "かぎ足チャート(&K)", "【かぎ足チャート】", "lower_kagi"},
        {110, "一目均衡表チャート(&I)", "【一目均衡表チャート】", "lower_ichimoku", false},
        {130, "出来高対応チャート(&A)", "【出来高対応チャート】", "lower_volumeprice"},
        {140, "逆ウォッチチャート(&G)", "【逆ウォッチチャート】", "lower_reversewatch"},
        {150, "ボリンジャーバンド(&B)", "【ボリンジャーバンド】", "lower_bollinger", false},
        {160, "パラボリック(&P)", "【パラボリック】", "lower_parabolic"},
        {170, "ポイント＆フィギュア(&F)", "【ポイント＆フィギュア】", "lower_pointfigure"},
    };
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    settings::current_check = 1;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.item);
        QAction* action = menuitem(window().menuBar(), QStringLiteral("チャート２(&C)"), QString::fromUtf8(kind.item));
        ASSERT_NE(action, nullptr);
        action->trigger();
        settle();
        EXPECT_EQ(settings::charttype, kind.code);
        EXPECT_EQ(chart()->findChild<QLabel*>("Label7")->text(), QString::fromUtf8(kind.title));
        EXPECT_EQ(chart()->findChild<QLabel*>("Label8")->text().isEmpty(), !kind.legend) << "the legend with the latest values";
        EXPECT_FALSE(chart()->findChild<QLabel*>("Label10")->text().isEmpty()) << "the date range";
        EXPECT_TRUE(fillsworkspace(chart()));
        EXPECT_TRUE(window().windowTitle().contains(QStringLiteral("チャート銘柄："))) << window().windowTitle().toStdString();
        look(kind.look);
    }
}

// A misspelt word in a line's formula draws no line and is named once, after the draw; the
// chart drawn again with the same formula says nothing more.
TEST_F(LowerPaneRoad, AMisspeltWordOfAFormulaChartIsNamedOnceAfterTheDraw)
{
    start("/1305/");
    formulachartdraw(*this, "終植(0)*2");
    EXPECT_EQ(settings::charttype, 810);
    EXPECT_EQ(messagetexts(), std::vector<std::string>{"分析式の語「終植(0)」が見つかりません。"});
    look("lower_formula_misspelt");
    formulachartdraw(*this, "終植(0)*2");
    EXPECT_EQ(messagetexts().size(), 1U);
}

// A line whose brackets do not close, or whose word does not take its argument count, draws
// nothing: the chart names the formula and its first fault once after the draw, and again
// for the next formula the user types.
TEST_F(LowerPaneRoad, AFormulaLineThatCannotBeDrawnIsNamedWithItsFault)
{
    start("/1305/");
    formulachartdraw(*this, "移動平均(25,0");
    EXPECT_EQ(messagetexts(), std::vector<std::string>{"分析式「移動平均(25,0」の線を描けません。\r\n"
                                                       "「移動平均(25,0」の括弧が閉じていません。"});
    look("lower_formula_unclosed");
    formulachartdraw(*this, "移動平均(25,0");
    EXPECT_EQ(messagetexts().size(), 1U) << "the same formula drawn again says nothing more";
    formulachartdraw(*this, "移動平均(25,0))");
    ASSERT_EQ(messagetexts().size(), 2U);
    EXPECT_EQ(messagetexts().back(), "分析式「移動平均(25,0))」の線を描けません。\r\n"
                                     "「移動平均(25,0))」の括弧が合っていません。");
    formulachartdraw(*this, "移動平均(25,0,1,2)");
    ASSERT_EQ(messagetexts().size(), 3U);
    EXPECT_EQ(messagetexts().back(), "分析式「移動平均(25,0,1,2)」の線を描けません。\r\n"
                                     "「移動平均(25,0,1,2)」の引数の数が合っていません（移動平均の引数は2個）。");
    look("lower_formula_argument_count");
}

}  // namespace
}  // namespace qarn::testing
