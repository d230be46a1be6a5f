// The daily, weekly and monthly composite charts as a user reaches them: the main window
// started on a store of two years, each chart chosen from チャート２(&C) under the daily chart
// with six lines and the candles, and printed through 印刷(&P) to a PDF file.

// The formula and store headers come before Qt's, whose "slots" keyword would take a
// member of that name.
#include "chart/composite_lines.h"
#include "chart/kinds/formula_chart.h"
#include "formula/context.h"
#include "settings/settings.h"
#include "store/price_tables.h"

#include <QAction>
#include <QLabel>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

/// 平均(n): the average close of the n bars up to the offset; 位置(n): where the close
/// stands between the lowest low and the highest high of those bars, 0 to 100. The series is
/// the one of the chart being drawn: daily, weekly or monthly bars.
class seriesterms : public formula::TermResolver {
public:
    formula::TermOutcome lookup(std::string_view term, std::int32_t& offset, formula::EvaluationContext&) override
    {
        const bool daily = settings::charttype == 840;
        const store::BarTable& rows = daily ? store::dailybars : settings::charttype == 20 ? store::weeklybars : store::monthlybars;
        const int newest = daily ? store::newestdayindex : settings::charttype == 20 ? store::weeklycount : store::monthlycount;
        const std::size_t open = term.find('(');
        if (open == std::string_view::npos) {
            return formula::TermOutcome::failed();
        }
        const int count = std::stoi(std::string(term.substr(open + 1)));
        const int last = newest + offset;
        if (last - count + 1 < 1) {
            return formula::TermOutcome::failed();
        }
        double sum = 0;
        float high = rows[last].high;
        float low = rows[last].low;
        for (int row = last - count + 1; row <= last; ++row) {
            sum += rows[row].close;
            high = std::max(high, rows[row].high);
            low = std::min(low, rows[row].low);
        }
        if (term.starts_with("平均")) {
            return formula::TermOutcome::of(sum / count);
        }
        return formula::TermOutcome::of(high > low ? 100.0 * (rows[last].close - low) / (high - low) : 50.0);
    }
};

class CompositeChartRoad : public MainWindowRoad {
protected:
    void TearDown() override
    {
        chart::formulachartterms() = nullptr;
        MainWindowRoad::TearDown();
    }
    seriesterms terms;
};

TEST_F(CompositeChartRoad, EachChartWithSixLinesShownAndPrinted)
{
    struct Choice {
        chart::chartmenu menu;
        int item;
        int code;
        const char* title;
        const char* latest;  // the start of Label8: the selected line's name
        const char* look;
    };
    const Choice choices[] = {
        {chart::chartmenu::chart, 840, 840, "【２５日移動平均チャート】", "２５日移動平均:", "composite_daily"},
        {chart::chartmenu::wchartsubchart, 3, 20, "【６週移動平均チャート】", "６週移動平均:", "composite_weekly"},
        {chart::chartmenu::mchartsubchart, 3, 30, "【６月移動平均チャート】", "６月移動平均:", "composite_monthly"},
    };
    store.days(500);
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    settings::current_check = 1;
    // The lines read the shown series through the test's lookup: three averages of the
    // closes over the candles, and where the close stands in its recent range on the
    // scales of their own.
    chart::formulachartterms() = &terms;
    const char* const formulas[] = {"平均(5)", "平均(13)", "平均(26)", "位置(14) * 2 - 100", "位置(9)", "位置(26)"};
    for (const int chartnumber : {1, 2, 3}) {
        const chart::compositechart& composite = chart::compositechartof(chartnumber);
        for (std::size_t n = 0; n < 6; ++n) {
            *const_cast<std::string*>(composite.lines[n].formula) = formulas[n];
        }
    }

    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.look);
        QAction* action = chart()->chartmenuaction(choice.menu, choice.item);
        ASSERT_NE(action, nullptr);
        action->trigger();
        settle();
        EXPECT_EQ(settings::charttype, choice.code);
        EXPECT_EQ(chart()->findChild<QLabel*>("Label7")->text(), QString::fromUtf8(choice.title));
        EXPECT_TRUE(chart()->findChild<QLabel*>("Label8")->text().startsWith(QString::fromUtf8(choice.latest)))
            << chart()->findChild<QLabel*>("Label8")->text().toStdString();
        EXPECT_FALSE(chart()->findChild<QLabel*>("Label10")->text().isEmpty()) << "the date range";
        EXPECT_TRUE(fillsworkspace(chart()));
        look(choice.look);

        const int shown = settings::barsshown;
        EXPECT_TRUE(printtopdf(choice.look));
        EXPECT_EQ(settings::barsshown, shown);
        EXPECT_EQ(settings::charttype, choice.code);
    }
}

}  // namespace
}  // namespace qarn::testing
