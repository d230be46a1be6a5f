// The key-assignment dialog as a user opens it from the chart window's other menu and from
// its key: binding a key, "OK", "キャンセル", the close box and "初期に戻す", each compared
// with qarn.key byte for byte, and the menus' key names following the table.

#include "store/system_tables.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "analysis/chartdialogs/keycode_form.h"
#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "store/user_files.h"
#include "support/main_window_road.h"
#include "support/record_bytes.h"

namespace qarn::testing {
namespace {

using analysis::keycode_Form;

constexpr int rowlength = 16;

class KeycodeRoad : public MainWindowRoad {
protected:
    void SetUp() override
    {
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
    }
    QAction* keyitem() const { return chart()->findChild<QAction*>("mnu_key_select"); }
    QString chartcaption(const char* name) const { return chart()->findChild<QAction*>(name)->text(); }
    static keycode_Form& dialog(QWidget& modal) { return dynamic_cast<keycode_Form&>(modal); }
    std::string keyfile() const { return readBytes(home / "qarn.key"); }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    /// The dialog opened from its menu item; the script runs while it is shown.
    void opened(const std::function<void(keycode_Form&)>& script)
    {
        bool shown = false;
        onnextmodal([&](QWidget& modal) {
            shown = true;
            script(dialog(modal));
        });
        keyitem()->trigger();
        settle();
        EXPECT_TRUE(shown);
    }
    /// The file with one row's binding replaced.
    static std::string rebound(std::string file, int row, std::int16_t shift, std::int16_t key,
                               std::int16_t position, std::int16_t code)
    {
        const std::string bytes = RecordBytes().i16(shift).i16(key).i16(position).i16(code).str();
        file.replace(static_cast<std::size_t>(row * rowlength), bytes.size(), bytes);
        return file;
    }
};

TEST_F(KeycodeRoad, DefaultsAreWrittenAtOnceAndABindingOnlyByOK)
{
    ASSERT_TRUE(keyitem()->isEnabled());
    opened([&](keycode_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（キー割り当て）"));
        EXPECT_EQ(form.List1->count(), 122);
        EXPECT_EQ(form.List2->count(), 150);
        EXPECT_EQ(form.List1->currentRow(), 0);
        EXPECT_EQ(form.Text1->text(), QStringLiteral("F1 ＝ （なし）"));
        click(form.Command3);  // 初期に戻す
        EXPECT_EQ(form.Text1->text(), QStringLiteral("F1 ＝ 株ぽるてむヘルプ"));
        EXPECT_EQ(form.List2->currentRow(), 124);
        look("keycode", &form);
        click(form.Command2);  // キャンセル keeps what 初期に戻す wrote
    });
    const std::string defaults = keyfile();
    ASSERT_EQ(defaults.size(), 123U * rowlength);
    EXPECT_EQ(defaults.substr(0, 4), std::string("\x7A\x00\x00\x00", 4));
    EXPECT_EQ(defaults.substr(rowlength, 8), RecordBytes().i16(0).i16(112).i16(124).i16(9100).str());
    EXPECT_EQ(chartcaption("mnu_help_select"), QStringLiteral("ヘルプ(&H)\tF1"));
    EXPECT_FALSE(chartcaption("mnu_print_select").contains(QLatin1Char('\t')));

    // F2 bound to the print, dropped by the close box.
    opened([&](keycode_Form& form) {
        form.List1->setCurrentRow(1);
        EXPECT_EQ(form.Text1->text(), QStringLiteral("F2 ＝ 週足チャート表示（出来高）"));
        form.List2->setCurrentRow(115);
        EXPECT_EQ(form.Text1->text(), QStringLiteral("F2 ＝ 印刷"));
        EXPECT_EQ(store::keytable[2].commandcode, 8000);
        form.close();
    });
    EXPECT_EQ(keyfile(), defaults);
    EXPECT_EQ(store::keytable[2].commandcode, 2100);

    // Bound again and kept by OK; the captions follow.
    opened([&](keycode_Form& form) {
        form.List1->setCurrentRow(1);
        form.List2->setCurrentRow(115);
        click(form.Command1);
    });
    EXPECT_EQ(keyfile(), rebound(defaults, 2, 0, 113, 115, 8000));
    EXPECT_EQ(chartcaption("mnu_print_select"), QStringLiteral("印刷(&P)\tF2"));
    EXPECT_FALSE(window().menuitem(QStringLiteral("meigara_mnuselect(10)"))->text().contains(QLatin1Char('\t')));

    // "（なし）" unbinds a key; OK writes code 0 and position 0.
    opened([&](keycode_Form& form) {
        form.List1->setCurrentRow(1);
        form.List2->setCurrentRow(0);
        EXPECT_EQ(form.Text1->text(), QStringLiteral("F2 ＝ （なし）"));
        click(form.Command1);
    });
    EXPECT_EQ(keyfile(), rebound(defaults, 2, 0, 113, 0, 0));
    EXPECT_FALSE(chartcaption("mnu_print_select").contains(QLatin1Char('\t')));
}

TEST_F(KeycodeRoad, ItsKeyOpensItAndAnUnknownCommandIsKeptUntilTheKeyIsBound)
{
    opened([&](keycode_Form& form) { click(form.Command3); });
    // F5 carries a command this version does not list; Shift+Ctrl+F10 opens the dialog.
    store::keytable[5].commandcode = 7777;
    store::keytable[72].commandcode = 9000;
    store::keytable[72].commandindex = 119;
    store::keytablesave();
    const std::string before = keyfile();
    bool shown = false;
    onnextmodal([&](QWidget& modal) {
        shown = true;
        keycode_Form& form = dialog(modal);
        form.List1->setCurrentRow(4);
        EXPECT_EQ(form.Text1->text(), QStringLiteral("F5 ＝ （なし）"));
        EXPECT_EQ(form.List2->currentRow(), 0);
        EXPECT_EQ(store::keytable[5].commandcode, 7777);
        form.List1->setCurrentRow(71);
        EXPECT_EQ(form.Text1->text(), QStringLiteral("Shift+Ctrl+F10 ＝ キー割り当て"));
        click(form.Command1);
    });
    QTest::keyClick(chart(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(keyfile(), before);
    EXPECT_EQ(chartcaption("mnu_key_select"), QStringLiteral("キー割り当て(&K)... \tShift+Ctrl+F10"));
}

}  // namespace
}  // namespace qarn::testing
