// The fixed price-scale dialog as a user opens it from the chart window's view menu and
// from its key: the refused minimum, the variable scale, the price boxes' correction, the
// hidden minute option, and what reaches the registry store (byte for byte) and the chart.

#include "store/system_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include "analysis/chartdialogs/fixscale_form.h"
#include "chart/window/chart_form.h"
#include "platform/registry.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

using analysis::fixscale_Form;

class FixScaleRoad : public MainWindowRoad {
protected:
    void SetUp() override
    {
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
    }
    QAction* scaleitem() const { return chart()->findChild<QAction*>("view_chart(14)"); }
    static fixscale_Form& dialog(QWidget& modal) { return dynamic_cast<fixscale_Form&>(modal); }
    std::string storebytes() const { return readBytes(platform::registry().file()); }
    QImage chartpicture() const { return chart()->grab().toImage(); }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(FixScaleRoad, AFixedScaleIsRefusedUntilItsMinimumLiesBelowItsMaximum)
{
    ASSERT_TRUE(scaleitem()->isEnabled());
    const std::string before = storebytes();
    const QImage picture = chartpicture();
    onnextmodal([&](QWidget& modal) {
        fixscale_Form& form = dialog(modal);
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("株ぽるてむ（チャート表示株価目盛りの設定）"));
        // A first start: the variable scale, 1000 and 500, every chart kind ticked.
        EXPECT_TRUE(form.fixkabukascale_Option[0]->isChecked());
        EXPECT_FALSE(form.fixkabuka_Text[0]->isEnabled());
        EXPECT_EQ(form.fixkabuka_Text[0]->text(), QStringLiteral("1000"));
        EXPECT_EQ(form.fixkabuka_Text[1]->text(), QStringLiteral("500"));
        for (QCheckBox* check : form.fix_chart_Check) {
            EXPECT_TRUE(check->isChecked());
            EXPECT_FALSE(check->isEnabled());
        }
        EXPECT_TRUE(form.fixhightlowgap_Text->isHidden());
        look("fixscale", &modal);

        click(form.fixkabukascale_Option[1]);
        EXPECT_TRUE(form.fix_chart_Check[2]->isEnabled());
        form.fixkabuka_Text[1]->setText("1000");
        click(form.ok_Command);
        EXPECT_EQ(notifier.shown().back().text, "「最大株価目盛り　＞　最小株価目盛り」になっていません。");
        EXPECT_TRUE(modal.isVisible());
        EXPECT_EQ(storebytes(), before);

        form.fixkabuka_Text[0]->setText("2500.5");
        form.fixkabuka_Text[1]->setText("2000");
        form.fix_chart_Check[1]->setChecked(false);
        click(form.ok_Command);
    });
    scaleitem()->trigger();
    settle();
    EXPECT_NE(settings::FixKabukaScale, 0);
    EXPECT_EQ(settings::FixKabukaTakane, 2500.5f);
    EXPECT_EQ(settings::FixKabukaYasune, 2000.0f);
    EXPECT_EQ(settings::FixKabukaChart2, 0);
    EXPECT_EQ(settings::FixKabukaWChart, 1);
    EXPECT_NE(chartpicture(), picture);  // redrawn on the fixed scale

    // The store holds the ten keys of group 13 with these texts and nothing else changed;
    // they load back.
    const std::string written = storebytes();
    const std::size_t key = written.find("\tFixKabukaTakane\t");
    ASSERT_NE(key, std::string::npos);
    const std::size_t line = written.rfind('\n', key) + 1;
    const std::string section = written.substr(line + 5, key - line - 5);  // after "QARN\t"
    writeBytes(platform::registry().file(), before);
    const std::pair<const char*, const char*> expected[] = {
        {"FixKabukaScale", "True"},   {"FixKabukaTakane", "2500.5"}, {"FixKabukaYasune", "2000"},
        {"FixKabukaChart", "1"},      {"FixKabukaChart2", "0"},      {"FixKabukaWChart", "1"},
        {"FixKabukaMChart", "1"},     {"FixKabukaTChart", "1"},      {"FixKabuScaleHightLowGap", "0"},
        {"FixKabuScaleHightLowCheck", "False"}};
    std::vector<platform::RegistryValue> values;
    for (const auto& [name, text] : expected) {
        values.push_back({"QARN", section, name, text});
    }
    ASSERT_TRUE(platform::registry().setValues(values));
    EXPECT_EQ(storebytes(), written);
    settings::resetsettings();
    EXPECT_TRUE(settings::registrygroupload(13).clean());
    EXPECT_EQ(settings::FixKabukaTakane, 2500.5f);
    EXPECT_EQ(settings::FixKabukaChart2, 0);
    EXPECT_NE(settings::FixKabukaScale, 0);
}

TEST_F(FixScaleRoad, TheVariableScaleTakesAnyBoxesAndCancelWritesNothing)
{
    const std::string before = storebytes();
    onnextmodal([&](QWidget& modal) {
        fixscale_Form& form = dialog(modal);
        click(form.fixkabukascale_Option[1]);
        // A refused price is said, naming the box, and the stored one shows again.
        const QString stored = form.fixkabuka_Text[0]->text();
        const std::pair<const char*, QString> corrections[] = {{"abc", stored}, {"-5", stored}, {"7.5", "7.5"}};
        for (const auto& [typed, kept] : corrections) {
            form.fixkabuka_Text[0]->setText(typed);
            form.fixkabuka_Text_LostFocus(0);
            EXPECT_EQ(form.fixkabuka_Text[0]->text(), kept) << typed;
        }
        ASSERT_EQ(messagetexts().size(), 2U);
        EXPECT_EQ(messagetexts()[0], "最大株価目盛りは数字で指定してください。");
        click(form.end_Command);
    });
    scaleitem()->trigger();
    settle();
    EXPECT_EQ(storebytes(), before);
    EXPECT_EQ(settings::FixKabukaScale, 0);

    onnextmodal([&](QWidget& modal) {
        fixscale_Form& form = dialog(modal);
        form.fixkabuka_Text[1]->setText("1000");  // equal to the maximum: fine while variable
        click(form.ok_Command);
    });
    scaleitem()->trigger();
    settle();
    const auto messages = messagetexts();
    EXPECT_EQ(std::count(messages.begin(), messages.end(),
                         "「最大株価目盛り　＞　最小株価目盛り」になっていません。"),
              0);
    EXPECT_EQ(settings::FixKabukaScale, 0);
    EXPECT_EQ(settings::FixKabukaYasune, 500.0f);
    EXPECT_NE(storebytes(), before);  // the group is written all the same
}

TEST_F(FixScaleRoad, TheMinuteOptionComesWithShiftCtrlRightClickAndItsKey)
{
    // Ctrl+Shift+F10 bound to the dialog's command.
    store::keytable.resize(static_cast<std::size_t>(store::keycount) + 1);
    store::keytable[store::keycount + 1] = {3, 121, 0, 5490};
    ++store::keycount;
    const std::string before = storebytes();
    bool opened = false;
    onnextmodal([&](QWidget& modal) {
        opened = true;
        fixscale_Form& form = dialog(modal);
        QCheckBox* minute = form.fix_chart_Check[4];
        // Without Ctrl, or on another box, nothing is asked (an unscripted question throws).
        form.fix_chart_Check_MouseDown(4, Qt::RightButton, Qt::ShiftModifier);
        form.fix_chart_Check_MouseDown(3, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        notifier.queueInput("12.5");
        QTest::mouseClick(minute, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(settings::FixKabuScaleHightLowGap, 12);  // halves to even
        EXPECT_NE(settings::FixKabuScaleHightLowCheck, 0);
        EXPECT_EQ(minute->text(), QStringLiteral("分足チャート（現在株価で固定）"));
        EXPECT_FALSE(form.fixhightlowgap_Text->isHidden());
        EXPECT_EQ(form.fixhightlowgap_Text->text(), QStringLiteral("12"));
        look("fixscale-minute", &modal);
        notifier.queueInput(std::nullopt);  // the input box cancelled: off, the ratio kept
        form.fix_chart_Check_MouseDown(4, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(settings::FixKabuScaleHightLowCheck, 0);
        EXPECT_EQ(settings::FixKabuScaleHightLowGap, 12);
        EXPECT_EQ(minute->text(), QStringLiteral("分足チャート"));
        notifier.queueInput("3");
        form.fix_chart_Check_MouseDown(4, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        click(form.end_Command);
    });
    QTest::keyClick(chart(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(opened);
    // Cancelled: nothing written, the minute option kept in memory.
    EXPECT_EQ(storebytes(), before);
    EXPECT_NE(settings::FixKabuScaleHightLowCheck, 0);
    EXPECT_EQ(settings::FixKabuScaleHightLowGap, 3);
}

}  // namespace
}  // namespace qarn::testing
