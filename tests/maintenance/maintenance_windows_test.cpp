/*
 * Opens the user and the system maintenance window from the main window's menu and works their
 * boxes, grids and buttons as a user would. A test shapes the store with the builder, calls
 * start(), and runs its checks inside a callback while the modal window is open. Dialog replies
 * are queued on the notifier before the click that needs them. The buttons change the system
 * tables in memory and the files in the home and app folders, so results are read from both.
 * Tables, messages and beeps carry over when a test opens a second window.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <array>
#include <map>

#include "maintenance/code_box.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/maintenance_form.h"
#include "maintenance/qt_stock_info.h"
#include "settings/settings.h"
#include "store/stock_lists.h"
#include "support/main_window_road.h"
#include "platform/encoding.h"
#include "store/daily_blocks.h"
#include "store/kana_index.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"

namespace qarn::maintenance {
namespace {

// Holds the steps both windows share, so that each test needs to name only its menu item, its form
// class and its checks.
class MaintenanceWindows : public testing::MainWindowRoad {
protected:
    // Opens the window of the menu item and runs check on it.
    template <typename Form>
    void openwindow(const char* item, const std::function<void(Form&)>& check)
    {
        // Set once the right window has come up. It separates a window whose checks passed from a
        // menu item that opened nothing.
        bool seen = false;
        onnextmodal([&](QWidget& modal) {
            auto* form = qobject_cast<Form*>(&modal);
            // Prints the class of the window that did open. ASSERT leaves only this callback, so
            // the rest of the test still runs.
            ASSERT_NE(form, nullptr) << modal.metaObject()->className();
            seen = true;
            check(*form);
        });
        // Runs the modal window to its end, so seen can be read right after it.
        choose(item);
        EXPECT_TRUE(seen);
    }
    // Saves a picture of every tab.
    void looktabs(maintenancewindow& form, const std::string& prefix)
    {
        for (int tab = 0; tab < form.SSTab1->count(); ++tab) {
            form.SSTab1->setCurrentIndex(tab);
            look((prefix + std::to_string(tab)).c_str(), &form);
        }
    }
    static QStringList captions(const tabrows& tabs)
    {
        QStringList texts;
        for (int i = 0; i < tabs.count(); ++i) {
            texts << tabs.tabText(i);
        }
        return texts;
    }
    static QString cell(const QTableWidget& grid, int row, int column)
    {
        // A grid position without an item reads as an empty text, so an untouched cell and an
        // emptied one look the same to the tests.
        const QTableWidgetItem* item = grid.item(row, column);
        return item != nullptr ? item->text() : QString();
    }
    template <typename Control = QWidget>
    static Control* control(QWidget& form, const char* name)
    {
        // Searches the whole form by object name and by type, so a name that belongs to another
        // kind of control isn't found either.
        auto* found = form.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Texts of the notifier in the order shown, questions and file dialogs included.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : notifier.shown()) {
            texts.push_back(shown.text);
        }
        return texts;
    }
};

// Checks the state of the window before the user has touched anything.
TEST_F(MaintenanceWindows, TheUserWindowOpensOnTheStockMasterInMemory)
{
    start();
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス）"));
        EXPECT_EQ(captions(*form.SSTab1),
                  (QStringList{"信用残データ", "会社情報", "予備３", "システムファイル表示", "株価修正／コンバート",
                               "銘柄情報修正"}));
        EXPECT_EQ(form.SSTab1->currentIndex(), 3);
        // This tab is a spare one and has to stay without controls.
        EXPECT_TRUE(form.SSTab1->page(2)->children().isEmpty());
        EXPECT_EQ(form.showtext->text().toStdString(), settings::systemfolder + "qarn.sys");
        EXPECT_EQ(form.sinyoumeigaraupdatefile->text().toStdString(), settings::appfolder + "credit/data/");
        EXPECT_EQ(form.transtxt->text().toStdString(), settings::appfolder + "credit/data/credit.txt");
        EXPECT_EQ(form.rankfail_txt->text().toStdString(), settings::appfolder);
        EXPECT_EQ(form.csv_combo->currentText(), QStringLiteral("日足"));
        EXPECT_EQ(form.gyousyucombo->count(), 34);
        EXPECT_EQ(form.gyousyucombo->itemText(8), QStringLiteral("石油･石炭"));
        EXPECT_EQ(form.jyoujyoucombo->itemText(4), QStringLiteral("日経２２５銘柄"));
        EXPECT_EQ(cell(*form.MSFlexGrid1, 0, 2), QStringLiteral("先頭ﾌｧｲﾙ"));
        // Row 2 of the grid holds the header values. The last block file is the one that contains
        // the newest day of the store.
        EXPECT_EQ(cell(*form.MSFlexGrid1, 2, 3), QString::number(store.blockfileof(store.daycount())));
        // The stocks start in row 3, below the headings and the header values.
        EXPECT_EQ(cell(*form.MSFlexGrid1, 3, 0), QStringLiteral("1001"));
        EXPECT_FALSE(control<QPushButton>(form, "Command5")->isVisibleTo(&form));
        looktabs(form, "maintenance_user_tab");
    });
}

// Besides the captions and hints, this runs the one tool that needs no file at all.
TEST_F(MaintenanceWindows, TheSystemWindowHasItsNineTabsAndHints)
{
    // The arguments are the stock's number, its delistcheck1 and its delistcheck2.
    store.deleted(2, 7, -1).deleted(3, 2, 0);
    start();
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス２）"));
        EXPECT_EQ(captions(*form.SSTab1),
                  (QStringList{"株価修正", "システムファイル作成", "銘柄情報修正", "システムファイル表示", "ツール",
                               "ツール２", "ツール３", "ツール４", "ツール５"}));
        EXPECT_EQ(form.SSTab1->currentIndex(), 3);
        EXPECT_EQ(form.transtxt->text().toStdString(), settings::appfolder + "option/");
        EXPECT_EQ(form.sysfiletext->text().toStdString(), settings::appfolder + "sysdata/");
        EXPECT_TRUE(form.sysfiletext2->text().isEmpty());
        EXPECT_TRUE(form.sysfiletext3->text().isEmpty());
        struct Hint {
            const char* button;
            const char* hint;
        } hints[] = {
            {"Command6", "システム作成用ファイルにaddind.txtを指定"},
            {"Command18", "システム作成用ファイルになにも指定しない"},
            {"qarndelcount1_Command", "システムファイルには何も指定しなくてよい"},
            {"Command21", ""},
            {"TickDivision_Command", "SHIFT+CTRL+右クリックで分割日を指定。"},
            {"Command49", "AUTO_DEAL_XXX_売買履歴.CSVまたはtickxxxx.CSVファイルを指定する。"},
        };
        for (const Hint& h : hints) {
            EXPECT_EQ(control<QPushButton>(form, h.button)->toolTip(), QString::fromUtf8(h.hint)) << h.button;
        }
        EXPECT_TRUE(control<QPushButton>(form, "Command42")->isEnabled());
        EXPECT_TRUE(form.qarndelcount1_Command->isEnabled());
        EXPECT_TRUE(form.SSTab1->page(7)->children().isEmpty());
        looktabs(form, "maintenance_system_tab");

        form.qarndelcount1_Command->click();
        // The earlier values were 7 and 2, and the tool sets both to 1.
        EXPECT_EQ(store::deletedlist[1].delistcheck1, 1);
        EXPECT_EQ(store::deletedlist[2].delistcheck1, 1);
        EXPECT_TRUE(form.qarndelcount1_Command->isEnabled());
        EXPECT_FALSE(form.ProgressBar1->isVisible());
        // Each busy state the tool entered has to be left again, or the window would stay blocked.
        EXPECT_EQ(notifier.busyDepth(), 0);
    });
}

// The viewer uses only the file name of the path to choose a table and then shows the one in
// memory. No file is read.
TEST_F(MaintenanceWindows, TheViewerShowsTheTablesInMemoryWhateverFolderThePathNames)
{
    start();
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        QTableWidget& grid = *form.MSFlexGrid1;
        // The comparison respects case, so the name in capitals is no system file. The grid keeps
        // the seven columns it had before.
        form.showtext->setText(QStringLiteral("/elsewhere/QARN.ADD"));
        form.showselect();
        EXPECT_EQ(messages().back(), "QARN.ADDはシステムファイルではありません。");
        EXPECT_EQ(grid.columnCount(), 7);

        // The folder copy does not exist. The added list is shown all the same, because only the
        // name counts.
        notifier.queueFile(home.path().string() + "/copy/qarn.add");
        form.Command11->click();
        EXPECT_EQ(notifier.shown().back().text, "表示用システムファイル|*.sys;*.ind;*.del;*.add|");
        // The dialog starts from the text in the box, even one that was just refused.
        EXPECT_EQ(notifier.shown().back().initial, "/elsewhere/QARN.ADD");
        EXPECT_EQ(grid.columnCount(), 2);
        EXPECT_EQ(cell(grid, 0, 0), QStringLiteral("追加銘柄数"));
        EXPECT_EQ(cell(grid, 2, 0), QStringLiteral("0"));
        EXPECT_EQ(form.VScroll1->maximum(), 1);

        notifier.queueFile(std::nullopt);  // cancelled: the box keeps its text
        QTest::mouseDClick(form.showtext, Qt::LeftButton);
        EXPECT_EQ(form.showtext->text().toStdString(), home.path().string() + "/copy/qarn.add");

        form.showtext->setText(QString::fromStdString(settings::systemfolder + "qarn.sys"));
        form.showselect();
        form.VScroll1->setValue(form.VScroll1->maximum());  // the stock count before the first scroll
        // The scroll bar gives back seven less than asked for, which is the position where the
        // last stock stands in row 9.
        EXPECT_EQ(form.VScroll1->value(), store::stockcount - 7);
        EXPECT_EQ(cell(grid, 9, 0).toInt(), store.code(store.stockcount()));
        // The arguments are mouse button, row and column. Row 2, column 2 is the number of the
        // first block file, one of the values that can be changed by a list.
        form.MSFlexGrid1_MouseDown(1, 2, 2);
        EXPECT_TRUE(form.deloptioncmb->isVisible());
        EXPECT_EQ(form.deloptioncmb->currentText(), QStringLiteral("     1"));
        // Any list still open has to close when the other mouse button is pressed.
        form.MSFlexGrid1_MouseDown(2, 5, 5);
        EXPECT_FALSE(form.deloptioncmb->isVisible());
    });
}

// The box can be filled by its button or by a double click, and only the button's dialog offers
// *.day files.
TEST_F(MaintenanceWindows, TheSecondToolBoxOffersDayFilesOnlyThroughItsButton)
{
    start();
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        form.sysfiletext->setText(QStringLiteral("/data/sys/"));
        notifier.queueFile(std::string("/data/sys/a.day"));
        control<QPushButton>(form, "Command24")->click();
        EXPECT_EQ(notifier.shown().back().text, "システム作成用のファイル|*.txt;*.csv;*.err;*.day|");
        // The button starts its dialog at the path in sysfiletext, although the chosen file goes
        // into sysfiletext2.
        EXPECT_EQ(notifier.shown().back().initial, "/data/sys/");
        notifier.queueFile(std::nullopt);
        QTest::mouseDClick(form.sysfiletext2, Qt::LeftButton);
        EXPECT_EQ(notifier.shown().back().text, "システム作成用のファイル|*.txt;*.csv;*.err|");
        // The cancelled dialog leaves the file chosen before.
        EXPECT_EQ(form.sysfiletext2->text(), QStringLiteral("/data/sys/a.day"));
    });
}

// Goes through both kinds of change: switching a flag, which leaves the entry in place, and
// removing an entry, which moves the following ones up.
TEST_F(MaintenanceWindows, AFlagChoiceInTheViewerRewritesTheDeletedListAndItsPage)
{
    // Stock 2 is the first entry and has its second flag set (-1), which the grid shows as True.
    store.deleted(2, 7, -1).deleted(3, 2, 0);
    start();
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        form.showtext->setText(QString::fromStdString(settings::systemfolder + "qarn.del"));
        form.showselect();
        form.MSFlexGrid1_MouseDown(1, 3, 1);  // the name: nothing offered
        EXPECT_FALSE(form.deloptioncmb->isVisible());
        form.MSFlexGrid1_MouseDown(1, 3, 3);
        ASSERT_TRUE(form.deloptioncmb->isVisible());
        EXPECT_EQ(form.deloptioncmb->currentText(), QStringLiteral("     True"));
        // Choice 1 sets the flag to False in the grid and in the table at once, and the list stays
        // open for another choice.
        form.deloptioncmb_Click(1);
        EXPECT_EQ(cell(*form.MSFlexGrid1, 3, 3), QStringLiteral("False"));
        EXPECT_TRUE(form.deloptioncmb->isVisible());
        EXPECT_EQ(store::deletedlist[1].delistcheck2, 0);

        // Removing an entry asks first, so the answer has to be waiting before choice 2 is made.
        notifier.queueAnswer(platform::Answer::Yes);
        form.deloptioncmb_Click(2);
        EXPECT_FALSE(form.deloptioncmb->isVisible());
        // The count in row 2 drops from 2 to 1, stock 3 moves up from row 4 to row 3, and its old
        // row is emptied.
        EXPECT_EQ(cell(*form.MSFlexGrid1, 2, 0), QStringLiteral("1"));
        EXPECT_EQ(cell(*form.MSFlexGrid1, 3, 0).toInt(), store.code(3));
        EXPECT_TRUE(cell(*form.MSFlexGrid1, 4, 0).isEmpty());
    });
    // The file is a row of records of 24 bytes: a 4-byte number, 16 bytes of text and two 2-byte
    // flags. The first record carries the count in the place of the code and is otherwise blank.
    testing::RecordBytes expected;
    expected.i32(1).text("", 16).i16(0).i16(0).i32(store.code(3)).text("銘柄3", 16).i16(2).i16(0);
    EXPECT_EQ(testing::readBytes(home / "qarn.del"), expected.str());
}

// Each case types a text into the box and leaves it, as moving on to the next field would.
TEST_F(MaintenanceWindows, TheCodeBoxKnowsItsSpecialWordsInTheirOwnCase)
{
    // The name and reading shown for 1302 come from the kana index, 会社2 and not the master's 銘柄2,
    // so the index has to exist.
    store.kanaindex();
    start();
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        struct Case {
            const char* typed;
            const char* kept;  // Text1 afterwards
            const char* name;
            const char* reading;
            // The number of new messages this case may cause.
            std::size_t messages;
        } cases[] = {
            {"*fnallcode", "*fnallcode", "全銘柄対象（コンバートの時のみ）", "", 0},
            {"*fnmakeallcode", "*fnmakeallcode", "全銘柄対象（株ぽるてむ公開用のデータ作成）", "", 0},
            {"*fnsamplecode", "*fnsamplecode", "サンプル銘柄対象", "", 0},
            {"brandfile", "brandfile", "株価修正用銘柄", "", 0},
            {"accountfile", "accountfile", "決算書取得銘柄", "", 0},
            // A word in another case reads as no code: emptied and said, naming the box.
            {"*FNALLCODE", "", "", "", 1},
            {"Brandfile", "", "", "", 1},
            {"", "", "", "", 0},
            {"9999", "", "", "", 1},
            {"1302", "1302", "会社2", "ｶｲｼｬ", 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            const std::size_t before = notifier.shown().size();
            // The date and a price are filled in before each case to show that leaving the code
            // box always empties them, whether the code was accepted or not.
            form.Text2->setText(QStringLiteral("2024/01/04"));
            form.kabudata2[0]->setText(QStringLiteral("100"));
            form.Text1->setText(QString::fromUtf8(c.typed));
            form.Text1_LostFocus();
            EXPECT_EQ(form.Text1->text(), QString::fromUtf8(c.kept));
            EXPECT_EQ(form.Label3[0]->text(), QString::fromUtf8(c.name));
            EXPECT_EQ(form.Label3[1]->text(), QString::fromUtf8(c.reading));
            EXPECT_TRUE(form.Text2->text().isEmpty());
            EXPECT_TRUE(form.kabudata2[0]->text().isEmpty());
            // Counted as a difference, because the notifier keeps the messages of the earlier
            // cases.
            ASSERT_EQ(notifier.shown().size() - before, c.messages);
            if (c.messages == 1) {
                // 9999 is a number that no stock has, so its message differs from the one for
                // texts that are no number.
                EXPECT_EQ(notifier.shown().back().text, std::string(c.typed) == "9999"
                                                            ? "銘柄コード：9999が見つかりません。"
                                                            : "銘柄コードは数字で指定してください。");
            }
        }
        // The last case was a valid code, and it makes that stock the current one for the whole
        // program as well as for this window.
        EXPECT_EQ(store::currentstockcode, 1302);
        EXPECT_EQ(form.state().codeboxslot, store.slot(2));

        form.Text1->setText(QStringLiteral("1303"));
        // Registered before the double click, since the search window opens inside it.
        onnextmodal([](QWidget& search) { search.close(); });  // closed without a choice
        form.Text1_DblClick();
        // Leaving the search without a choice empties the box instead of restoring 1303.
        EXPECT_TRUE(form.Text1->text().isEmpty());
        EXPECT_TRUE(form.Label3[0]->text().isEmpty());
    });
}

// Tab 3 shows different files, so its topic depends on the file name as well. The other tabs have
// one topic or none, whatever the file.
TEST_F(MaintenanceWindows, TheHelpButtonOpensTheTopicOfTheTabAndFile)
{
    struct Case {
        int tab;
        const char* file;
        // Empty where no topic exists.
        std::optional<int> topic;
    } cases[] = {
        {0, "qarn.sys", 600050}, {1, "qarn.sys", 600060}, {2, "qarn.sys", std::nullopt},
        {3, "/s/qarn.sys", 600010}, {3, "/s/qarn.add", 600015}, {3, "/s/qarn.del", 600020},
        {3, "/s/qarn.ind", 600025}, {3, "/s/QARN.SYS", std::nullopt}, {3, "/s/brand.txt", std::nullopt},
        {4, "qarn.sys", 600030}, {5, "qarn.sys", 600040},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(helptopic(c.tab, c.file), c.topic) << c.tab << " " << c.file;
    }
    start();
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        form.SSTab1->setCurrentIndex(2);
        // Without a topic the button does nothing, not even report the missing help.
        form.Command3->click();
        EXPECT_TRUE(notifier.shown().empty());
        form.SSTab1->setCurrentIndex(0);
        form.Command3->click();  // no help is installed in the test's folder
        EXPECT_EQ(messages(), std::vector<std::string>{"ヘルプがインストールされていません。"});
    });
}

}  // namespace
}  // namespace qarn::maintenance

namespace qarn::maintenance {
namespace {

// Builds the store a second time through the buttons and compares it with the files the builder
// made, so those files are the measure for every step.
TEST_F(MaintenanceWindows, TheSystemFileButtonsBuildTheStoreAnewFromItsCodeListAndDailyTexts)
{
    // A data file holds 100 days, so 150 days give two files, the second one half full.
    store.stocks(3).days(150);
    start();
    std::map<std::string, std::string> before;
    for (const std::string name : {"qarn.sys", "qarn001.dat", "qarn002.dat"}) {
        // Kept before anything is clicked, because the first tool deletes the data files.
        before[name] = testing::readBytes(home / name);
    }
    settings::csvday_dir = home.path().string() + "/brand/";
    std::filesystem::create_directories(settings::csvday_dir);
    std::string codelist = "20240104\r\n";
    for (int s = 1; s <= 3; ++s) {
        // One line for each stock, behind a first line with the date. Stock 1 gets market 9 and
        // the others market 1, as the rebuilt qarn.sys has to match the original byte for byte.
        codelist += std::to_string(store.code(s)) + "," + (s == 1 ? "9" : "1") + ",\"銘柄" + std::to_string(s) +
                    "\",\"会社\",\"ｶｲｼｬ\",10,0,0\r\n";
        testing::writeBytes(settings::csvday_dir + std::to_string(store.code(s)) + ".csv", store.dailytext(s));
    }
    // Stock 1's prices under a code the list lacks. Command7 is given this file's path below, and
    // the data files must still come out with the three listed stocks only.
    testing::writeBytes(settings::csvday_dir + "6501.csv", store.dailytext(1));
    testing::writeBytes(home / "addind.txt", platform::cp932FromUtf8(codelist));
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        form.SSTab1->setCurrentIndex(1);
        form.sysfiletext->setText(QString::fromStdString((home / "addind.txt").string()));
        // The first click is refused to show that nothing is deleted without a Yes.
        notifier.queueAnswer(platform::Answer::No);
        control<QPushButton>(form, "Command6")->click();
        EXPECT_TRUE(std::filesystem::exists(home / "qarn001.dat"));
        // No is preselected, so a hasty Enter keeps the price files.
        EXPECT_EQ(notifier.shown().back().defaultAnswer, platform::Answer::No);
        EXPECT_EQ(notifier.shown().back().text,
                  "システムファイル（qarn.sys）を作り直し、追加銘柄ファイル（qarn.add）と株価ファイル"
                  "（qarn001.dat～qarn002.dat）を削除します。\r\nよろしいですか？");

        notifier.queueAnswer(platform::Answer::Yes);
        control<QPushButton>(form, "Command6")->click();
        // The new system file is equal to the old one, while the price files are gone until the
        // next tool writes them.
        EXPECT_EQ(testing::readBytes(home / "qarn.sys"), before["qarn.sys"]);
        EXPECT_FALSE(std::filesystem::exists(home / "qarn001.dat"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス）"));
        EXPECT_EQ(notifier.beeps(), 1);

        form.sysfiletext->setText(QString::fromStdString(settings::csvday_dir + "6501.csv"));
        control<QPushButton>(form, "Command7")->click();
        EXPECT_EQ(testing::readBytes(home / "qarn001.dat"), before["qarn001.dat"]);
        // The last file's date slots after its 50 days keep those of file 1.
        std::string last = before["qarn002.dat"];
        // Date slots are 20 bytes each. Slots 51 to 100 lie at bytes 1000 to 1999, and this range
        // is taken from file 1.
        last.replace(50 * 20, 50 * 20, before["qarn001.dat"].substr(50 * 20, 50 * 20));
        EXPECT_EQ(testing::readBytes(home / "qarn002.dat"), last);
        EXPECT_FALSE(form.ProgressBar1->isVisible());

        // A single line with date, open, high, low, close and volume. Day 120 is the 20th day of
        // the second file.
        testing::writeBytes(home / "1302.csv", platform::formatDate(store.date(120)) + ",1,2,3,4,5\r\n");
        form.sysfiletext->setText(QString::fromStdString((home / "1302.csv").string()));
        control<QPushButton>(form, "Command10")->click();
        const store::dailyblock block = store::readdailyblock(2, store.slot(2));
        // Index 19 is day 120, with the new close of 4. Index 18 is day 119 and shows that the
        // neighbouring day was left alone.
        EXPECT_EQ(block.days[19].close, 4.0F);
        EXPECT_EQ(block.days[18].close, store.stored(2, 119).close);
        EXPECT_EQ(store::currentstockcode, 1302);
        look("maintenance_system_build", &form);
    });
}

}  // namespace
}  // namespace qarn::maintenance

namespace qarn::maintenance {
namespace {

// Runs the correction from files in both windows, one after the other on the same tables.
TEST_F(MaintenanceWindows, TheStockInformationFileAndTheRankFileCorrectTheMasterAndTheKanaIndex)
{
    // Stock 2 is put on the added list so that its removal by the correction can be seen.
    store.stocks(3).days(120).kanaindex().added(2);
    start();
    // Behind the date line come code, market, stock name, company name, reading, sector, listing
    // type and rank.
    testing::writeBytes(home / "info.txt",
                        platform::cp932FromUtf8("20240105\r\n1302,2,\"新名\",\"新会社\",\"ｼﾝｶｲｼｬ\",150,4,7\r\n"));
    testing::writeBytes(home / "rank.txt", "1303,5\r\n");
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        form.SSTab1->setCurrentIndex(5);
        form.sysfiletext->setText(QString::fromStdString((home / "info.txt").string()));
        control<QPushButton>(form, "Command8")->click();
        // The master is offset by one: stock 2 of the builder stands in row 3.
        const store::stockmasterrecord& stock = store::stockmaster[3];
        EXPECT_EQ(stock.code, 1302);
        EXPECT_EQ(std::vector<int>({stock.listingcode, stock.sectorcode, stock.listingtype, stock.stockrank}),
                  std::vector<int>({2, 150, 4, 7}));
        // Two characters of three bytes each in UTF-8. Only the front is compared, since the
        // stored name can be longer than the text.
        EXPECT_EQ(store::stockmaster[3].companyname.substr(0, 6), "新名");
        // A corrected stock is no longer a new one, so the added list is empty again.
        EXPECT_EQ(store::addedcount, 0);
        EXPECT_EQ(store::kanaindex[store::kanaindexcount].code, 1302);  // ｼ sorts after ｶ
        EXPECT_EQ(notifier.beeps(), 2);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス）"));

        // The rank file has only code and rank, and the other fields of the stock keep their
        // values.
        form.rankfail_txt->setText(QString::fromStdString((home / "rank.txt").string()));
        control<QPushButton>(form, "rankfail_cmd(2)")->click();
        EXPECT_EQ(store::stockmaster[4].stockrank, 5);
        // This button clears the rank of every stock, including the 7 that came from the
        // information file.
        control<QPushButton>(form, "rankfail_cmd(1)")->click();
        EXPECT_EQ(store::stockmaster[3].stockrank, 0);
        EXPECT_EQ(store::stockmaster[4].stockrank, 0);
        EXPECT_FALSE(form.ProgressBar1->isVisible());
        look("maintenance_user_stockinfo", &form);
    });
    // The system window works on the tables the user window has just changed, so rank 5 below is a
    // fresh entry and no leftover.
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        form.sysfiletext->setText(QString::fromStdString((home / "rank.txt").string()));
        control<QPushButton>(form, "Command2")->click();
        EXPECT_EQ(store::stockmaster[4].stockrank, 5);
        // For this button the file box holds a number instead of a path: the first block file to
        // be set in the master header.
        form.sysfiletext->setText(QStringLiteral("2"));
        control<QPushButton>(form, "Command16")->click();
        EXPECT_EQ(store::masterheader.firstblockfile, 2);
        for (const char* tool : {"Command4", "Command5", "Command8", "Command18", "Command19"}) {
            EXPECT_TRUE(control<QPushButton>(form, tool)->isEnabled()) << tool;
        }
    });
}

}  // namespace
}  // namespace qarn::maintenance

namespace qarn::maintenance {
namespace {

// The two windows have buttons of the same names that do different work, so Command7 here is not
// the one that builds the price files.
TEST_F(MaintenanceWindows, TheListButtonsWriteTheStockListsOfTheMarket)
{
    store.stocks(3).days(120).kanaindex();
    start();
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        // The button asks two questions in a row, and the answers are taken in the order queued.
        notifier.queueAnswer(platform::Answer::Yes);
        notifier.queueAnswer(platform::Answer::No);
        control<QPushButton>(form, "Command17")->click();
        const std::string all = platform::utf8FromCp932(testing::readBytes(home / "全銘柄.txt"));
        EXPECT_NE(all.find("1302,1,\"銘柄2\",\"会社2\",\"ｶｲｼｬ\",10,0,0\r\n"), std::string::npos) << all;
        // No answer is left over, which proves that both questions were really asked.
        EXPECT_EQ(notifier.unusedAnswers(), 0U);
    });
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        control<QPushButton>(form, "Command7")->click();
        EXPECT_TRUE(std::filesystem::exists(settings::appfolder + "patrol/サービス.txt"));
        // The notifier counts over both windows, so this is the total after both buttons.
        EXPECT_EQ(notifier.beeps(), 2);
    });
}

}  // namespace
}  // namespace qarn::maintenance

namespace qarn::maintenance {
namespace {

// The form does not show every field of a stock. What it doesn't show has to survive a save, and
// each save in the system window is added to a text file for the day.
TEST_F(MaintenanceWindows, TheStockInformationFormKeepsTheRankAndTheStoredNameAndLogsTheDaysEdits)
{
    store.stocks(3).days(120).kanaindex().added(2);
    start();
    const std::string day = platform::formatDateCompact(platform::today());
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        form.SSTab1->setCurrentIndex(2);
        // Set directly in the master because the form has no field for it. A save that rebuilt the
        // record from the form alone would lose it.
        store::stockmaster[3].stockrank = 3;
        auto* Text3 = control<QLineEdit>(form, "Text3");
        Text3->setText(QStringLiteral("1302"));
        // Leaving the code field loads the stock into the other fields.
        form.stockinfo->Text3_LostFocus();
        // The label shows the stock name from the master, while the two edit fields show the
        // company name and reading.
        EXPECT_EQ(control<QLabel>(form, "Label11")->text(), QStringLiteral("銘柄2"));
        EXPECT_EQ(control<QLineEdit>(form, "Text5")->text(), QStringLiteral("会社2"));
        EXPECT_EQ(control<QLineEdit>(form, "Text4")->text(), QStringLiteral("ｶｲｼｬ"));
        EXPECT_EQ(control<QComboBox>(form, "gyousyucombo")->currentIndex(), 0);
        EXPECT_EQ(control<QComboBox>(form, "jyoujyoucombo")->currentIndex(), 0);
        control<QComboBox>(form, "gyousyucombo")->setCurrentIndex(33);   // 未登録
        control<QComboBox>(form, "jyoujyoucombo")->setCurrentIndex(3);  // 貸借銘柄
        control<QPushButton>(form, "Command9")->click();
        const store::stockmasterrecord& stock = store::stockmaster[3];
        // List positions are translated to stored codes on saving: position 33 becomes sector 500,
        // and position 3 becomes listing type 4. Market 1 and rank 3 stay as they were.
        EXPECT_EQ(std::vector<int>({stock.listingcode, stock.listingtype, stock.sectorcode, stock.stockrank}),
                  std::vector<int>({1, 4, 500, 3}));
        // Two characters of three bytes and one digit make seven bytes.
        EXPECT_EQ(stock.companyname.substr(0, 7), "銘柄2");
        EXPECT_EQ(store::addedcount, 0);
        // A save empties the form, so the stock has to be loaded again before the next one.
        EXPECT_TRUE(Text3->text().isEmpty());
        EXPECT_FALSE(std::filesystem::exists(settings::appfolder + "c" + day + ".txt"));

        Text3->setText(QStringLiteral("1302"));
        form.stockinfo->Text3_LostFocus();
        // The translation works backwards too: sector 500 is shown as position 33 again.
        EXPECT_EQ(control<QComboBox>(form, "gyousyucombo")->currentIndex(), 33);
        control<QPushButton>(form, "Command9")->click();
        const std::string line = "1302,1,\"銘柄2\",\"会社2\",\"ｶｲｼｬ\",500,4,3\r\n";
        // The second save changed nothing, yet its line is added as well, so the day's file has
        // the same line twice. The last number is the kept rank.
        EXPECT_EQ(testing::readBytes(settings::appfolder + "a" + day + ".txt"), platform::cp932FromUtf8(line + line));

        // The form is empty after the save before, so this click is refused for want of data.
        control<QPushButton>(form, "Command9")->click();
        EXPECT_EQ(messages().back(), "必要なデータが設定されていません。");
    });
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        form.SSTab1->setCurrentIndex(5);
        form.Text3->setText(QStringLiteral("1303"));
        form.stockinfo->Text3_LostFocus();
        // After three clicks on this label, the next save asks for a new stock name in an input
        // box.
        for (int click = 0; click < 3; ++click) {
            form.stockinfo->Label13_Click();
        }
        notifier.queueInput(std::string("新名 二語"));
        control<QPushButton>(form, "Command9")->click();
        EXPECT_EQ(store::stockmaster[4].companyname.substr(0, 6), "新名");
        // The box offers the stored name for editing.
        EXPECT_EQ(notifier.shown().back().initial, "銘柄3");
        // Holds if the day's file is missing or has no line for 1303. The check for the file comes
        // first, so a missing one is not read.
        EXPECT_FALSE(std::filesystem::exists(settings::appfolder + "a" + day + ".txt") &&
                     testing::readBytes(settings::appfolder + "a" + day + ".txt").find("1303") != std::string::npos);
        look("maintenance_user_stockinfo_edit", &form);
    });
}

}  // namespace
}  // namespace qarn::maintenance

namespace qarn::maintenance {
namespace {

// The loan file decides which stocks are loan stocks: missing ones gain the mark, others lose it,
// and each change is written to a dated text.
TEST_F(MaintenanceWindows, TheLoanStockAndSegmentFixesWriteTheirTextsAndCorrectTheListingFields)
{
    store.stocks(5).days(120).kanaindex();
    start();
    const std::array<int, 6> kinds = {0, 0, 0, 0, 5, 4};  // by row: 1304 a Nikkei 225 stock, 1305 a loan stock
    for (int row = 2; row <= 6; ++row) {
        // Master rows 2 to 6 hold the five stocks, and kinds is read one place lower, so its first
        // element is not used.
        store::stockmaster[row].listingtype = static_cast<std::int16_t>(kinds[static_cast<std::size_t>(row - 1)]);
    }
    for (int i = 1; i <= store::kanaindexcount; ++i) {
        if (store::kanaindex[i].code == 1302) {
            store::kanaindex[i].code = 0;  // the kana index lacks 1302
        }
    }
    // The second field is the code and the fourth tells whether it is a loan stock. 13030 has a
    // fifth digit and is read as 1303, 9999 is unknown and passed over, and 1001 with a 0 stays
    // unmarked.
    testing::writeBytes(home / "loan.csv", "x,1302,y,1\r\nx,13030,y,1\r\nx,1304,y,1\r\nx,9999,y,1\r\nx,1001,y,0\r\n");
    testing::writeBytes(home / "segment.csv",
                        platform::cp932FromUtf8("1302,a,b,グロース市場\r\n1304,a,b,スタンダード市場（内国株式）\r\n"));
    const std::string day = platform::formatDateCompact(platform::today());
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        form.sysfiletext->setText(QString::fromStdString((home / "loan.csv").string()));
        control<QPushButton>(form, "Command40")->click();
        // The a file lists the stocks that became loan stocks. 1304 is left out because it already
        // has the higher type 5, and 1302 has 未登録 in both index fields because its entry was
        // blanked above.
        EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(settings::appfolder + "a" + day + ".txt")),
                  day + "\r\n1302,1,\"銘柄2\",\"未登録\",\"未登録\",10,4,0\r\n1303,1,\"銘柄3\",\"会社3\",\"ｶｲｼｬ\",10,4,0\r\n");
        // The d file lists the stocks that stopped being loan stocks. 1305 is not in the input, so
        // it drops from type 4 to 1.
        EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(settings::appfolder + "d" + day + ".txt")),
                  day + "\r\n1305,1,\"銘柄5\",\"会社5\",\"ｶｲｼｬ\",10,1,0\r\n");
        EXPECT_FALSE(std::filesystem::exists(settings::appfolder + "a" + day + "ind.txt"));
        std::vector<int> after;
        for (int row = 2; row <= 6; ++row) {
            after.push_back(store::stockmaster[row].listingtype);
        }
        // Rows 2 to 6 in order: 1001 unchanged, 1302 and 1303 new, 1304 kept at 5, 1305 back to 1.
        EXPECT_EQ(after, (std::vector<int>{0, 4, 4, 5, 1}));
        std::string name;
        std::string reading;
        store::indexnameget(1302, name, reading);
        EXPECT_EQ(name.substr(0, 9), "未登録");  // no entry was made of "未登録"
        // The blanked entry still counts, so five means that none was added.
        EXPECT_EQ(store::kanaindexcount, 5);

        form.sysfiletext->setText(QString::fromStdString((home / "segment.csv").string()));
        control<QPushButton>(form, "Command58")->click();
        // The segment name in the fourth field sets the market: グロース gives 3, スタンダード gives 2.
        EXPECT_EQ(store::stockmaster[3].listingcode, 3);
        // The listing types set by the loan file must not be changed by the segment file.
        EXPECT_EQ(store::stockmaster[3].listingtype, 4);
        EXPECT_EQ(store::stockmaster[5].listingcode, 2);
        EXPECT_EQ(store::stockmaster[5].listingtype, 5);
    });
}

}  // namespace
}  // namespace qarn::maintenance

namespace qarn::maintenance {
namespace {

// Four tools in a row, each with its own input, so the order of the clicks matters only for the
// path in the box.
TEST_F(MaintenanceWindows, TheKanaIndexCodeListAndListToolsRunBehindTheirButtons)
{
    store.stocks(3).days(120).kanaindex().added(3);
    start();
    // The order of the lines is also the order of the readings, ｱ before ｲ.
    const std::string codelist = "20240105\r\n1303,1,\"\",\"会社3\",\"ｱ\",10,0,0\r\n1302,1,\"\",\"会社2\",\"ｲ\",10,0,0\r\n";
    testing::writeBytes(home / "addind.txt", platform::cp932FromUtf8(codelist));
    std::filesystem::create_directories(home / "sysdata");
    // The code list is read from the sysdata folder, but the shortened one is expected in the
    // folder above, beside KB.ERR.
    testing::writeBytes(home / "sysdata" / "kabucode.dat", platform::cp932FromUtf8(codelist));
    // Names the stock to be taken out of the code list, here 1302 in the third field.
    testing::writeBytes(home / "KB.ERR", platform::cp932FromUtf8("x,1,1302,\"会社2\r\n"));
    testing::writeBytes(settings::appfolder + "qarndata2.csv", "1001,3,a\r\n1001,3,b\r\n");
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        form.sysfiletext->setText(QString::fromStdString((home / "addind.txt").string()));
        control<QPushButton>(form, "Command4")->click();
        // The index is built anew from the list. Its two lines replace the entries of all three
        // stocks, so 1001 is gone.
        EXPECT_EQ(store::kanaindexcount, 2);
        EXPECT_EQ(store::kanaindex[1].code, 1303);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス）"));

        form.sysfiletext->setText(QString::fromStdString((home / "KB.ERR").string()));
        control<QPushButton>(form, "Command19")->click();
        // The date line and the line of 1303 are carried over unchanged, and only the line of 1302
        // is missing.
        EXPECT_EQ(testing::readBytes(home / "kabucode.dat"),
                  platform::cp932FromUtf8("20240105\r\n1303,1,\"\",\"会社3\",\"ｱ\",10,0,0\r\n"));

        // Neither this list nor the next one looks at the file box, which still names KB.ERR.
        control<QPushButton>(form, "Command28")->click();
        EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(settings::appfolder + "追加銘柄.txt")), "1303,銘柄3\r\n");
        control<QPushButton>(form, "Command29")->click();
        // The first market 3 line of 1001 is passed over and the repeated one is printed.
        EXPECT_EQ(testing::readBytes(settings::appfolder + "その他市場二重銘柄.txt"), "1001,3,b\r\n");
    });
}

}  // namespace
}  // namespace qarn::maintenance
