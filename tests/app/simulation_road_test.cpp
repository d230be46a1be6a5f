// The trading simulator over the market as a user runs it from the main window: its window
// names the stock under test, and lets the program's events through, at a steady pace
// rather than at every stock, and ends showing where the results are.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "analysis/simulation/simulation_form.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

class SimulationRoad : public MainWindowRoad {};

TEST_F(SimulationRoad, AMarketRunNamesItsStocksAtASteadyPaceAndEndsOnWhereItsResultsAre)
{
    store.stocks(400).days(120);
    start();
    std::filesystem::create_directories(home / "simulation");
    store::feetables.reset(1);  // a fee table that charges nothing
    store::feetableheader = {1, 1};

    int yields = 0;
    QString label;
    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<analysis::simulation_Form*>(&modal);
        ASSERT_NE(form, nullptr) << modal.metaObject()->className();
        form->simdate_Text(0)->setText(QString::fromStdString(platform::formatDate(store.date(61))));
        form->simdate_Text(1)->setText(QString::fromStdString(platform::formatDate(store.date(120))));
        form->analysis_Option(0)->setChecked(true);
        const int before = notifier.yields();
        form->Command3()->click();
        yields = notifier.yields() - before;
        label = form->Label3()->text();
        look("simulation_done", form);
    });
    choose("kabuka_checkselect(3)");

    // A run over 399 stocks; a repaint is due every 50 ms.
    EXPECT_LT(yields, 80);
    EXPECT_EQ(label.toStdString(), "シミュレーション結果格納場所：" + settings::appfolder + "simulation/qarnsim.ver");
    EXPECT_TRUE(std::filesystem::exists(home / "simulation" / "qarnsim.ver"));
}

}  // namespace
}  // namespace qarn::testing
