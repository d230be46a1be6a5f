// Before any Qt header, whose "slots" keyword would hide a field of the minute files.
#include "store/minute_files.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "maintenance/csv_export.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/maintenance_form.h"
#include "maintenance/qt_price_correction.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "store/store_journal.h"
#include "support/main_window_road.h"
#include "support/record_bytes.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

// Drives the maintenance windows of the running main window through their real controls. A test
// sets up the store, calls start(), opens a window from its menu item and does its work inside the
// callback, while that window is open.
class PriceToolsRoad : public testing::MainWindowRoad {
protected:
    // The handler is registered before the item is chosen, since it has to run while the modal
    // window is up. If no window opens, or one of another type, seen stays false and the test
    // fails after choose() returns.
    template <typename Form>
    void openwindow(const char* item, const std::function<void(Form&)>& check)
    {
        bool seen = false;
        onnextmodal([&](QWidget& modal) {
            auto* form = qobject_cast<Form*>(&modal);
            // ASSERT returns from this lambda only, which is enough to keep check from using a
            // null form.
            ASSERT_NE(form, nullptr);
            seen = true;
            check(*form);
        });
        choose(item);
        EXPECT_TRUE(seen);
    }
    // Finds a child by its object name and type. It uses EXPECT because ASSERT cannot be used in a
    // function that returns a value; the name goes into the failure text.
    template <typename Control = QPushButton>
    static Control* control(QWidget& form, const char* name)
    {
        auto* found = form.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Reads the file from disk at each call, so a copy taken before a click can be compared with
    // one taken after it.
    std::string block(int number) const
    {
        char name[16];
        std::snprintf(name, sizeof name, "qarn%03d.dat", number);
        return testing::readBytes(home / name);
    }
    static std::string daybytes(float open, float high, float low, float close, float volume)
    {
        return testing::RecordBytes().f32(open).f32(high).f32(low).f32(close).f32(volume).str();
    }
    /// Stock s's day d of a block file's bytes.
    std::string storedbytes(int s, int d) const
    {
        const std::string file = block(store.blockfileof(d));
        // Days count from 1 and each block file holds 100: day 101 is the first entry of its
        // record, day 145 starts 44 * 20 = 880 bytes into it.
        return file.substr(static_cast<std::size_t>(store.slot(s) - 1) * 2000 + static_cast<std::size_t>((d - 1) % 100) * 20,
                           20);
    }
    std::string lastmessage() const { return notifier.shown().empty() ? "" : notifier.shown().back().text; }
    /// The code and the date typed into the correction's boxes, each left as a user leaves it.
    template <typename Form>
    void choosestockday(Form& form, int stock, int day)
    {
        form.Text1->setText(QString::number(store.code(stock)));
        form.Text1_LostFocus();
        form.Text2->setText(QString::fromStdString(platform::formatDate(store.date(day))));
        form.correction->dateleave();
    }
};

TEST_F(PriceToolsRoad, TheUserCorrectionShowsAndKeepsTheStoredValuesAndWritesTheTypedOnes)
{
    // Stock 2 splits on day 120 by a factor of 2, so its earlier days are stored at other prices
    // than the adjusted ones; stock 3 has no data on day 30.
    store.stocks(3).days(150).split(2, 120, 2.0F).emptyday(3, 30);
    start();
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        form.SSTab1->setCurrentIndex(4);
        // Before the split the store holds twice the adjusted prices: those are shown.
        choosestockday(form, 2, 100);
        look("maintenance_price_correction", &form);
        const testing::StoredDay stored = store.stored(2, 100);
        EXPECT_EQ(form.kabudata1[3]->text().toStdString(), platform::formatSingle(stored.close));
        EXPECT_EQ(form.kabudata1[4]->text().toStdString(), platform::formatSingle(stored.volume));
        // The whole block file is kept, so a change to another stock or day would be noticed as
        // well.
        const std::string before = block(1);
        // Command36 takes the shown values over into the input boxes, and Command1 confirms them.
        form.Command36->click();
        form.Command1->click();
        EXPECT_EQ(block(1), before);  // confirmed unchanged: nothing changes
        // Emptied boxes are the sign of a finished correction; the refusals further down keep them
        // filled.
        EXPECT_TRUE(form.Text1->text().isEmpty());

        choosestockday(form, 2, 101);
        // The fourth entry is no number: leaving its box empties it, and the confirmation is then
        // refused until a value is given.
        const char* typed[] = {"500", "510.5", "490", "abc", "1234567.5"};
        for (int i = 0; i < 5; ++i) {
            form.kabudata2[i]->setText(QString::fromUtf8(typed[i]));
            form.correction->valueleave(i);
        }
        EXPECT_TRUE(form.kabudata2[3]->text().isEmpty());
        form.Command1->click();
        EXPECT_EQ(lastmessage(), "必要なデータが設定されていません");
        // Zero counts as a value, in contrast to an empty box, so the correction now goes through.
        form.kabudata2[3]->setText(QStringLiteral("0"));
        form.Command1->click();
        // 1234567.5 fits a single exactly, so the bytes can be compared without rounding.
        EXPECT_EQ(storedbytes(2, 101), daybytes(500, 510.5F, 490, 0, 1234567.5F));

        // A day without data is refused here, with every box kept.
        choosestockday(form, 3, 30);
        // A volume of -1 marks a day without data.
        EXPECT_EQ(form.kabudata1[4]->text(), QStringLiteral("-1"));
        form.Command36->click();
        form.Command1->click();
        EXPECT_EQ(lastmessage(), "新規上場日以前のデータは、「ファイルで一括修正」で修正する必要があります。");
        EXPECT_FALSE(form.Text1->text().isEmpty());

        // A record the block file lost since the day was shown: nothing written, said so.
        choosestockday(form, 3, 140);
        form.Command36->click();
        // Cut to three records, the file ends before the record of stock 3, although its day 140
        // was shown a moment ago.
        fs::resize_file(home / "qarn002.dat", 3 * 2000);
        form.Command1->click();
        EXPECT_EQ(lastmessage(), "ブロックファイルにこの銘柄のデータ格納場所がないため、修正しませんでした。");
        EXPECT_FALSE(form.kabudata2[0]->text().isEmpty());

        // Another copy imports meanwhile: it holds the store and has the newest block file
        // moved to its backup. The correction waits for it instead of taking the day for
        // one the store lacks.
        choosestockday(form, 2, 145);
        form.Command36->click();
        fs::create_directories(home / "old");
        // With the newest file away, day 145 would look like a day the store does not have. The
        // lock has to be tried first for the message to name the real cause.
        fs::rename(home / "qarn002.dat", home / "old/qarn002.dat");
        {
            // The lock is held just for this click and released at the end of the block, before
            // the message is checked.
            const store::storelock other;
            ASSERT_TRUE(other.held());
            form.Command1->click();
        }
        EXPECT_EQ(lastmessage(), "株価を修正できませんでした。ファイルは元のままです。\r\n"
                                 "ほかの株価更新が実行中です。終わってからやり直してください。");
        EXPECT_FALSE(form.kabudata2[0]->text().isEmpty());
    });
}

TEST_F(PriceToolsRoad, TheSystemCorrectionRecallsTheLastCorrectionForAnotherDay)
{
    store.stocks(3).days(150).kanaindex();
    start();
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        // The same correction controls are on the first tab here and on the fifth in the user's
        // window, which is why choosestockday is a template over the form.
        form.SSTab1->setCurrentIndex(0);
        choosestockday(form, 2, 20);
        for (int i = 0; i < 5; ++i) {
            // Five different values, so one written to the wrong place would show.
            form.kabudata2[i]->setText(QString::number(700 + i));
        }
        form.Command1->click();
        EXPECT_EQ(storedbytes(2, 20), daybytes(700, 701, 702, 703, 704));
        // The boxes are empty after the write, so what Command31 brings back below can only come
        // from the remembered correction.
        EXPECT_TRUE(form.Text1->text().isEmpty());

        // The chart moves to another stock; the recalled code still names where OK writes.
        store::currentstockselect(store.code(3));
        form.Command31->click();
        EXPECT_EQ(form.Text1->text().toInt(), store.code(2));
        EXPECT_EQ(form.kabudata2[4]->text(), QStringLiteral("704"));
        form.Text2->setText(QString::fromStdString(platform::formatDate(store.date(120))));
        // Leaving the date normally looks the day up, and that must not replace the recalled
        // values.
        form.correction->dateleave();
        EXPECT_EQ(form.kabudata2[0]->text(), QStringLiteral("700"));  // kept after the recall
        const std::string other = block(2);
        form.Command1->click();
        // Day 120 is in block file 2 while the first correction went to file 1, so the recalled
        // values are written by a path of their own.
        EXPECT_EQ(storedbytes(2, 120), daybytes(700, 701, 702, 703, 704));
        // The same length shows that the day was replaced in place and nothing was appended.
        EXPECT_EQ(block(2).size(), other.size());
    });
}

TEST_F(PriceToolsRoad, TheClearIsRevealedAskedAndEmptiesTheDaysUpToTheDate)
{
    store.stocks(3).days(150);
    start();
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        form.SSTab1->setCurrentIndex(4);
        // Shift alone is not enough; the button appears only with Shift and Ctrl held during the
        // right click.
        QTest::mouseClick(form.Label1, Qt::RightButton, Qt::ShiftModifier);
        // isVisibleTo asks whether the button would show with the form, so the answer does not
        // depend on the form itself being on screen.
        EXPECT_FALSE(form.Command5->isVisibleTo(&form));
        QTest::mouseClick(form.Label1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_TRUE(form.Command5->isVisibleTo(&form));

        choosestockday(form, 2, 108);
        // The question is asked during the click, so the answer has to be queued before it.
        notifier.queueAnswer(platform::Answer::Yes);
        form.Command5->click();
        EXPECT_EQ(lastmessage(), "『銘柄2(" + std::to_string(store.code(2)) + ")』の" +
                                     platform::formatDate(store.date(108)) +
                                     "日以前の\r\nデータを全てクリアしてもいいですか？");
        // A cleared day has zero prices and a volume of -1, the same mark as a day that never had
        // data.
        const std::string empty = daybytes(0, 0, 0, 0, -1);
        EXPECT_EQ(storedbytes(2, 1), empty);
        // The given day itself is cleared and the next one is not. Day 108 is in block file 2, day
        // 1 in file 1, so both files are covered.
        EXPECT_EQ(storedbytes(2, 108), empty);
        EXPECT_NE(storedbytes(2, 109), empty);
        // A neighbouring stock's day within the cleared range keeps its data.
        EXPECT_NE(storedbytes(3, 50), empty);
        EXPECT_TRUE(form.Text1->text().isEmpty());
    });
}

TEST_F(PriceToolsRoad, TheListFileCorrectsItsStocksWithProgress)
{
    store.stocks(4).days(150);
    start();
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(home / name, std::ios::binary) << platform::cp932FromUtf8(text);
    };
    // Three of the five lines name no stock of the master and are to be passed over.
    write("brandfile.txt", std::to_string(store.code(2)) + "\r\n13010\r\nabcd\r\n9999\r\n" +
                               std::to_string(store.code(4)) + "\r\n");
    write(std::to_string(store.code(2)) + ".csv", platform::formatDate(store.date(5)) + ",1,2,3,4,5\r\n");
    // This file has a heading and the other has none; both forms are accepted.
    write(std::to_string(store.code(4)) + ".csv", "日付\r\n" + platform::formatDate(store.date(6)) + ",6,7,8,9,10\r\n");
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        form.SSTab1->setCurrentIndex(4);
        // The name of the list file stands in the code box in place of a stock code.
        form.Text1->setText(QStringLiteral("brandfile"));
        form.Text1_LostFocus();
        form.kabu_file_change_Command->click();
        // Passing over the unusable lines is silent: not one message for 13010, abcd or 9999.
        EXPECT_TRUE(notifier.shown().empty()) << lastmessage();
        EXPECT_EQ(storedbytes(2, 5), daybytes(1, 2, 3, 4, 5));
        EXPECT_EQ(storedbytes(4, 6), daybytes(6, 7, 8, 9, 10));
        // The controls have to be back in their resting state after the run, with the bar hidden
        // and the button usable again.
        EXPECT_FALSE(form.ProgressBar4->isVisible());
        EXPECT_TRUE(form.kabu_file_change_Command->isEnabled());

        // The modified right click asks about reserving records instead of running the correction;
        // answering No ends it there.
        notifier.queueAnswer(platform::Answer::No);
        QTest::mouseClick(form.kabu_file_change_Command, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(lastmessage(), "追加銘柄のqarn001.dat等にデータ格納場所を確保しますか？");
    });
}

TEST_F(PriceToolsRoad, TheDailyExportRunsFromItsButtonAfterItsQuestions)
{
    store.stocks(3).days(30);
    start();
    // The export settings are global: reset here so that earlier tests have no influence, and
    // again at the end for the later ones.
    resetcsvsettings();
    openwindow<maintenance_Form>("user_maintenance(1)", [&](maintenance_Form& form) {
        form.SSTab1->setCurrentIndex(4);
        notifier.queueAnswer(platform::Answer::No);
        QTest::mouseClick(form.Command2, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(csvsettings.csvappendmode, 0);
        // The first date is typed into a prompt. Day 29 of 30 leaves two lines for the export to
        // write.
        notifier.queueInput(platform::formatDate(store.date(29)));
        QTest::mouseClick(form.Label17, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(csvsettings.csvfirstdate, store.date(29));

        // This word in the code box exports every stock instead of one, so the file of stock 3 is
        // checked below without its code having been typed.
        form.Text1->setText(QStringLiteral("*fnallcode"));
        form.Text1_LostFocus();
        // The export asks two questions, answered in the order queued: No to the first, Yes to the
        // second.
        notifier.queueAnswer(platform::Answer::No);
        notifier.queueAnswer(platform::Answer::Yes);
        form.Command2->click();
        const std::string file = platform::utf8FromCp932(testing::readBytes(home / (std::to_string(store.code(3)) + ".csv")));
        const testing::StoredDay d29 = store.price(3, 29);
        // Day 29 is compared in full but day 30 by its date only. The search from size - 3 skips
        // the final line break and finds the one before the last line; 12 further on, past 2 bytes
        // of break and 10 of date, the rest is taken from the file itself.
        EXPECT_EQ(file, std::to_string(store.code(3)) + ",\"銘柄3\"\r\n年月日,始値,高値,安値,終値,出来高\r\n" +
                            platform::formatDate(store.date(29)) + "," + platform::formatSingle(d29.open) + "," +
                            platform::formatSingle(d29.high) + "," + platform::formatSingle(d29.low) + "," +
                            platform::formatSingle(d29.close) + "," + platform::formatSingle(d29.volume) + "\r\n" +
                            platform::formatDate(store.date(30)) + file.substr(file.rfind("\r\n", file.size() - 3) + 12));
        EXPECT_TRUE(form.Text1->text().isEmpty());
        EXPECT_TRUE(form.Command2->isEnabled());
        EXPECT_FALSE(form.ProgressBar4->isVisible());
    });
    resetcsvsettings();
}

TEST_F(PriceToolsRoad, TheChecksListRepairAndAlignFromTheSystemWindow)
{
    store.stocks(3).days(150).listedfrom(3, 50).emptyday(2, 140);
    start();
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        control(form, "Command53")->click();
        const std::string check = platform::utf8FromCp932(testing::readBytes(home / "不正データチェック.txt"));
        EXPECT_EQ(check, "1001," + platform::formatDate(store.date(150)) + "\r\n" + std::to_string(store.code(2)) + "," +
                             platform::formatDate(store.date(140)) + "\r\n" + std::to_string(store.code(3)) + "," +
                             platform::formatDate(store.date(150)) + "\r\n");

        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the button reads it.
        std::ofstream(home / "repair.txt") << store.code(2) << "," << platform::formatDate(store.date(120)) << "\r\n";
        form.sysfiletext3->setText(QString::fromStdString((home / "repair.txt").string()));
        notifier.queueAnswer(platform::Answer::Yes);
        control(form, "Command54")->click();
        EXPECT_EQ(lastmessage(), "1銘柄について、指定日付より前の株価データを消去します。\r\nよろしいですか？");
        // The repair clears the days before the given date and keeps that date, so 119 goes and
        // 120 stays. The clear in the user's window takes the given day too.
        EXPECT_EQ(storedbytes(2, 119), daybytes(0, 0, 0, 0, -1));
        EXPECT_NE(storedbytes(2, 120), daybytes(0, 0, 0, 0, -1));

        // Alignment: a holiday line goes, a missing day is filled from the line before.
        const std::string path = (home / "series.txt").string();
        std::ofstream(path, std::ios::binary)
            << platform::cp932FromUtf8("日付\r\n" + platform::formatDate(store.date(2)) + ",1,2,3,4,5\r\n" +
                                       platform::formatDate(store.date(2) + 1) + ",9,9,9,9,9\r\n" +  // a Saturday
                                       platform::formatDate(store.date(4)) + ",6,7,8,9,10\r\n");
        form.sysfiletext2->setText(QString::fromStdString(path));
        control(form, "Command41")->click();
        // Day 1 has no line before it to copy and gets only a comma. Day 3 repeats the values of
        // day 2 with a 0 in the last place, and the output ends with the last line given, not with
        // the store's newest day.
        EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(path + ".csv")),
                  "日付\r\n" + platform::formatDate(store.date(1)) + ",\r\n" + platform::formatDate(store.date(2)) +
                      ",1,2,3,4,5\r\n" + platform::formatDate(store.date(3)) + ",1,2,3,4,0\r\n" +
                      platform::formatDate(store.date(4)) + ",6,7,8,9,10\r\n");
        // The window has its usual title again once the work is over.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス２）"));
    });
}

TEST_F(PriceToolsRoad, TheMinuteSetIsCreatedAfterTheQuestionAndRenumbered)
{
    store.stocks(3).days(30);
    start();
    const std::string folder = settings::minutefolder;
    const int count = settings::minutefilecount;
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        // One file has to be missing, or the button would ask nothing.
        fs::remove(store::minutefilepath(folder, 2, ".da2"));
        notifier.queueAnswer(platform::Answer::No);
        const std::string kept = testing::readBytes(store::minutefilepath(folder, 1, ".dat"));
        control(form, "Command33")->click();
        // After No an existing file is unchanged and the missing one is still missing.
        EXPECT_EQ(testing::readBytes(store::minutefilepath(folder, 1, ".dat")), kept);
        EXPECT_FALSE(fs::exists(store::minutefilepath(folder, 2, ".da2")));

        notifier.queueAnswer(platform::Answer::Yes);
        control(form, "Command33")->click();
        for (int n = 1; n <= count; ++n) {
            const std::string dat = testing::readBytes(store::minutefilepath(folder, n, ".dat"));
            // The size is asserted first because substr throws when it starts beyond the end of a
            // short file.
            ASSERT_EQ(dat.size(), static_cast<std::size_t>(store::stockcount) * 28800);
            // The file with the highest number gets day 30 and each lower number one day less:
            // with 3 files, numbers 1 to 3 get days 28 to 30.
            const platform::Bytes date = store::minutedaterecord(store.date(30 - count + n));
            EXPECT_EQ(dat.substr(0, 28800), std::string(date.begin(), date.end())) << n;
            const platform::Bytes empty = store::emptyminutepricerecord();
            // Record 1 is the date record; record 2 is the first after it and has to be an empty
            // price record, which differs from the all-zero .da2 files.
            EXPECT_EQ(dat.substr(28800, 28800), std::string(empty.begin(), empty.end()));
            EXPECT_EQ(testing::readBytes(store::minutefilepath(folder, n, ".da2")),
                      std::string(static_cast<std::size_t>(store::stockcount) * 28800, '\0'));
        }
    });
}


TEST_F(PriceToolsRoad, TheDateCheckAndTodaysListComeFromTheSystemWindow)
{
    // Stock 3 gets prices but a volume of 0 on the newest day, which matters for today's list
    // below.
    store.stocks(3).days(10).kanaindex().setday(3, 10, {500, 510, 490, 505, 0});
    start();
    // The list is written into this folder, so it is created before the window is used.
    fs::create_directories(settings::appfolder + "yahoo");
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        const std::string path = (home / "check.txt").string();
        std::ofstream(path, std::ios::binary)
            << platform::cp932FromUtf8("日付\r\n" + platform::formatDate(store.date(8)) + ",a\r\n" +
                                       platform::formatDate(store.date(10) + 1) + ",b\r\n" +  // after the newest day
                                       platform::formatDate(store.date(10)) + ",c\r\n");
        form.sysfiletext2->setText(QString::fromStdString(path));
        control(form, "Qarndaychk_cmd")->click();
        // The line of day 8 gets the move of the following day, the close less the open of stock 1
        // on day 9.
        const testing::StoredDay next = store.price(1, 9);
        const std::string move = platform::formatSingle(next.close - next.open);
        // Day 10 has no following day, so its line stays without a move; the line dated after the
        // newest day is dropped.
        EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(path + ".csv")),
                  "日付\r\n" + move + "," + platform::formatDate(store.date(8)) + ",a\r\n" +
                      platform::formatDate(store.date(10)) + ",c\r\n");

        control(form, "Command38")->click();
        const std::string today = platform::utf8FromCp932(testing::readBytes(settings::appfolder + "yahoo/CheckTodayData.txt"));
        // The first line is the date as eight digits, which with its line break makes 10 bytes.
        EXPECT_EQ(today.substr(0, 10), platform::formatDateCompact(store.date(10)) + "\r\n");
        // The leading line break ties the match to the start of a line. Five zeros follow the
        // name, although day 10 holds prices between 490 and 510.
        EXPECT_NE(today.find("\r\n" + std::to_string(store.code(3)) + ",1,\"銘柄3\",0,0,0,0,0,"), std::string::npos)
            << today;
    });
}

TEST_F(PriceToolsRoad, TheFullDaySetIsRenumberedFromItsConfiguredFolder)
{
    store.stocks(3).days(10);
    start();
    testing::TempFolder full;
    // The folder and the count come from the settings; they are set after start() so that they are
    // what the window finds.
    settings::fulldayminutefolder = full.path().string() + "/";
    settings::FullDaytimeFilecount = 3;
    for (int n = 1; n <= 3; ++n) {
        for (const char* extension : {".dat", ".da1", ".da2", ".adm"}) {
            // Each file holds its own number, so its content still tells the original place after
            // the renaming.
            std::ofstream(store::minutefilepath(settings::fulldayminutefolder, n, extension)) << n;
        }
    }
    openwindow<maintenance2_Form>("system_maintenance(2)", [&](maintenance2_Form& form) {
        // The click on the button opens a folder chooser as a second modal window. Its handler
        // must be ready before the click, and closing it keeps the configured folder, as the
        // question below shows.
        onnextmodal([](QWidget& chooser) { chooser.close(); });  // no other folder chosen
        notifier.queueAnswer(platform::Answer::Yes);
        control(form, "QarntRename")->click();
        EXPECT_EQ(lastmessage(), "長期分足ディレクトリは" + settings::fulldayminutefolder +
                                     "です。\r\n長期分足ファイル数は3です。\r\n長期分足ディレクトリのリネームを実行しますか？");
        // The set turns by one place: the third file becomes the first and the second becomes the
        // third.
        EXPECT_EQ(testing::readBytes(store::minutefilepath(settings::fulldayminutefolder, 1, ".adm")), "3");
        EXPECT_EQ(testing::readBytes(store::minutefilepath(settings::fulldayminutefolder, 3, ".dat")), "2");

        // Every file of the minute set present: the creation does nothing and asks nothing.
        const std::size_t shown = notifier.shown().size();
        control(form, "Command33")->click();
        EXPECT_EQ(notifier.shown().size(), shown);
    });
}

}  // namespace
}  // namespace qarn::maintenance
