// The calendar under a locale that is not Japanese (LANG=C.UTF-8): its weekday strip reads
// 日 to 土 as under a Japanese one.

#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "analysis/simulation/simulation_form.h"
#include "picking/calendar_form.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

using CalendarLocaleRoad = MainWindowRoad;

/// The weekday strip of the calendar the simulator's date box opens, as drawn.
QImage weekdaystrip(MainWindowRoad& road)
{
    QImage strip;
    road.onnextmodal([&](QWidget& shown) {
        auto* form = dynamic_cast<analysis::simulation_Form*>(&shown);
        ASSERT_NE(form, nullptr);
        road.onnextmodal(
            [&](QWidget& modal) {
                auto* calendar = qobject_cast<picking::calendar_Form*>(&modal);
                QWidget* title = calendar->findChild<QWidget*>(QStringLiteral("picTitle"));
                ASSERT_NE(title, nullptr);
                road.look("calendar", calendar);
                strip = title->grab().toImage();
                calendar->Command2_Click();
            },
            [](QWidget& modal) { return qobject_cast<picking::calendar_Form*>(&modal) != nullptr; });
        QTest::mouseDClick(form->simdate_Text(1), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&strip] { return !strip.isNull(); }));  // once the double click's time has passed
    });
    road.choose("kabuka_checkselect(3)");
    return strip;
}

TEST_F(CalendarLocaleRoad, TheWeekdayNamesAreJapaneseWhateverTheLocale)
{
    start();
    store::feetables.reset(1);
    store::feetableheader = {1, 1};
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QImage japanese = weekdaystrip(*this);
    QLocale::setDefault(QLocale::c());
    const QImage plain = weekdaystrip(*this);
    QLocale::setDefault(before);

    ASSERT_FALSE(japanese.isNull());
    EXPECT_EQ(plain, japanese);
    QImage blank = japanese;
    blank.fill(japanese.pixel(0, 0));
    EXPECT_NE(japanese, blank) << "names are drawn";
}

}  // namespace
}  // namespace qarn::testing
