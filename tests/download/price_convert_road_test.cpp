/*
 * Opens the price conversion window from the main window's menu, fills it in as a user would, and
 * checks the converted file and the kept settings. The window is modal, so the work inside it is
 * done by a callback that has to be registered before the menu item is chosen. The checks that
 * follow the choice run once the window has closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/mdiform1_form.h"
#include "download/kabutran_form.h"
#include "platform/encoding.h"
#include "platform/registry.h"
#include "settings/settings.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

class PriceConvertRoad : public MainWindowRoad {};

TEST_F(PriceConvertRoad, TheConversionWindowWritesTheDaysFileAndKeepsItsSettings)
{
    // The store is described before start() brings the program up.
    store.stocks(5).days(30);
    start();
    QAction* item = window().menuitem(QStringLiteral("kabuka_translate"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    std::filesystem::path source = home.path() / "other.csv";
    writeBytes(source, platform::cp932FromUtf8("見出し\r\n1302,二番,100,110,90,105,1500\r\n"
                                               "0000,日経,30000,31000,29000,30500,0\r\n"));
    // Shows that the callback ran. Without it, a window that never opened would skip the checks
    // inside unnoticed.
    bool seen = false;
    onnextmodal([&](QWidget& modal) {
        auto* form = dynamic_cast<download::kabutran_Form*>(&modal);
        // A failed ASSERT leaves only the callback; seen then stays false and stops the test
        // itself further down.
        ASSERT_NE(form, nullptr) << modal.metaObject()->className();
        seen = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("株ぽるてむ（データ変換）"));
        EXPECT_EQ(form->datadate->text().toStdString(), platform::formatDate(platform::today()));
        EXPECT_EQ(form->nikkei_txt->text(), QStringLiteral("1001"));
        EXPECT_EQ(form->dekidaka_combo->currentText(), QStringLiteral("1000"));
        EXPECT_EQ(form->separate_combo->currentText(), QStringLiteral("カンマ"));
        EXPECT_EQ(form->column_Combo[0]->currentIndex(), -1);
        EXPECT_EQ(form->column_Combo[5]->count(), 20);

        // isVisibleTo asks whether the box would show with its window. It appears only for a right
        // button released on the first label with both Shift and Ctrl held.
        EXPECT_FALSE(form->other_chk->isVisibleTo(form));
        QTest::mouseRelease(form->file_format_label[1], Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_FALSE(form->other_chk->isVisibleTo(form));  // only on the code's label
        QTest::mouseRelease(form->file_format_label[0], Qt::RightButton, Qt::ShiftModifier);
        EXPECT_FALSE(form->other_chk->isVisibleTo(form));
        QTest::mouseRelease(form->file_format_label[0], Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_TRUE(form->other_chk->isVisibleTo(form));

        form->datafile->setText(QString::fromStdString(source.string()));
        form->datadate->setText(QStringLiteral("2024/01/05"));
        form->firstline_combo->setCurrentIndex(1);
        // List positions count from 0. The six boxes get 0, 2, 3, 4, 5 and 6, which passes over
        // position 1, the name column of the source.
        for (int c = 0; c < 6; ++c) {
            form->column_Combo[static_cast<std::size_t>(c)]->setCurrentIndex(c == 0 ? 0 : c + 1);
        }
        form->dekidaka_combo->setCurrentIndex(0);
        // The code the source uses for the Nikkei average; its line comes out under 1001.
        form->nikkei_txt->setText(QStringLiteral("0000"));
        look("price-convert", form);
        form->Command4->click();
        EXPECT_TRUE(form->Command4->isEnabled());
        form->Command3->click();
    });
    choose("kabuka_translate");
    ASSERT_TRUE(seen);
    // With the first volume unit chosen, 1500 is written as 1.5.
    EXPECT_EQ(readBytes(std::filesystem::path(settings::appfolder) / "Raravido.txt"),
              platform::cp932FromUtf8("20240105\r\n1302,1,\"銘柄2\",100,110,90,105,1.5\r\n"
                                      "1001,1,\"日経平均株価\",30000,31000,29000,30500,0\r\n"));
    EXPECT_EQ(notifier.shown().back().text, "株価変換が終了しました。");
    // Closing keeps the settings for the next opening.
    EXPECT_EQ(settings::TranslateDataFile, source.string());
    EXPECT_EQ(settings::TranslateFirstLine, 1);
    // The kept value is the position in the list, 6, and not the column number 7.
    EXPECT_EQ(settings::TranslateDekidakaid, 6);
    EXPECT_EQ(platform::registry().value("QARN", "Common", "TranslateNikkeiCode"), "0000");
    // Here too the position is kept, as text, and not the unit shown.
    EXPECT_EQ(platform::registry().value("QARN", "Common", "TranslateDekidakaUnit"), "0");
}

}  // namespace
}  // namespace qarn::testing
