// The price update of a market as a user runs it from the main window: its window shows the
// progress, and lets the program's events through, at a steady pace rather than at every
// stock, and ends showing the last stock of the run and a full bar.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "download/update_form.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "store/price_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

class PriceUpdateRoad : public MainWindowRoad {};

TEST_F(PriceUpdateRoad, AMarketsNewDayShowsItsProgressAtASteadyPaceAndEndsOnItsLastStock)
{
    store.stocks(600).days(120).kanaindex().marginweeks(4);
    start();
    std::string day = platform::formatDateCompact(platform::today()) + "\r\n";
    for (int s = 1; s <= store.stockcount(); ++s) {
        day += std::to_string(store.code(s)) + (s == 1 ? ",9" : ",1") + ",\"銘柄" + std::to_string(s) +
               "\",1500,1510,1490,1505,1000\r\n";
    }
    const std::filesystem::path file = home / "newday.txt";
    writeBytes(file, platform::cp932FromUtf8(day));

    int yields = 0;
    int barchanges = 0;
    QString label;
    int bar = 0;
    onnextmodal([&](QWidget& modal) {
        auto* form = qobject_cast<download::update_Form*>(&modal);
        ASSERT_NE(form, nullptr) << modal.metaObject()->className();
        form->Text1->setText(QString::fromStdString(file.string()));
        form->Check2->setChecked(true);
        form->stockchange->setChecked(false);
        QObject::connect(form->ProgressBar1, &QProgressBar::valueChanged, form, [&barchanges] { ++barchanges; });
        const int before = notifier.yields();
        form->Command1->click();
        yields = notifier.yields() - before;
        label = form->Label1->text();
        bar = form->ProgressBar1->value();
        look("price_update_done", form);
    });
    choose("kabuka_update");
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_EQ(notifier.shown().back().text, "株価更新が終了しました。");
    EXPECT_EQ(store::newestdayindex, store.daycount() + 1);

    // The import and the delisting count walk 1,200 stocks; a repaint is due every 50 ms.
    EXPECT_LT(yields, 60);
    EXPECT_LT(barchanges, 60);
    EXPECT_EQ(label, QString::number(store.code(store.stockcount()))) << "the count's last stock";
    EXPECT_EQ(bar, 100);
}

}  // namespace
}  // namespace qarn::testing
