// The group window as a user meets it: opened from グループ選択 in both modes, a list file
// picked and added as a group, the group chosen so that the chart window steps through its
// stocks, and groups sharing a title deleted together.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <filesystem>

#include "analysis/analysis_tables.h"
#include "analysis/group_form.h"
#include "app/mdiform1_form.h"
#include "common/instance_marker.h"
#include "picking/qt_list_grid.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "store/user_files.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

// Each test drives the window from inside the modal callback and then checks settings, store and
// files after the window has closed, which shows that the choice outlived the form.
class GroupRoad : public MainWindowRoad {
protected:
    // Joins the lines with CRLF, converts the text to code page 932 and writes it into the patrol
    // folder below the application folder. The returned full path is what a test queues as the
    // file dialog's answer and later compares with the setting.
    std::string listfile(const std::string& name, const std::vector<std::string>& lines)
    {
        const std::string folder = settings::appfolder + "patrol/";
        std::filesystem::create_directories(folder);
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        writeBytes(folder + name, platform::cp932FromUtf8(text));
        return folder + name;
    }
    std::string code(int stock) const { return std::to_string(store.code(stock)); }

    /// Opens the group window from its menu item and hands it to act.
    void groups(const char* item, const std::function<void(analysis::group_Form&)>& act)
    {
        // Without this flag a menu item that opened nothing would let the test pass with none of
        // act's checks run. The ASSERT inside the lambda leaves only the lambda, so a window of
        // another type also leaves the flag false and fails the EXPECT after choose.
        bool opened = false;
        onnextmodal([&](QWidget& shown) {
            auto* form = dynamic_cast<analysis::group_Form*>(&shown);
            ASSERT_NE(form, nullptr);
            opened = true;
            act(*form);
        });
        // The callback has to be registered before the item is chosen, because it must already
        // have run when choose returns.
        choose(item);
        EXPECT_TRUE(opened);
    }
    static QString cell(analysis::group_Form& form, int row, int column)
    {
        return picking::listgridtext(form.grid().table(), row, column);
    }
};

TEST_F(GroupRoad, ASerialGroupIsAddedAndChosenAndTheChartStepsThroughIt)
{
    start();
    ASSERT_TRUE(window().menuitem(QStringLiteral("mnu_serial_select"))->isEnabled());
    // The title ends at the comma: "T:急騰,週" is shown as 急騰. The first stock line carries code(3),
    // which is the stock the chart must show after the choice.
    const std::string path = listfile("急騰.txt", {"T:急騰,週", "D:2024/01/05", code(3) + ",b,,2024/01/05", code(4) + ",c,,"});
    groups("mnu_serial_select", [&](analysis::group_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（連続グループファイル選択）"));
        EXPECT_EQ(cell(form, 1, 1), QString());
        EXPECT_FALSE(form.grid().deletable(1));
        // The answer is queued before the click, since the click itself asks for the file. The
        // shown entry then holds the dialog's filter as its text and the patrol folder as its
        // starting place.
        notifier.queueFile(path);
        form.search_Command_Click();
        EXPECT_EQ(notifier.shown().back().text, "連続表示ファイル|*.txt|");
        EXPECT_EQ(notifier.shown().back().initial, settings::appfolder + "patrol/");
        EXPECT_EQ(form.title_Label()->text(), QStringLiteral("急騰"));
        form.add_Command_Click();
        EXPECT_EQ(cell(form, 1, 1), QStringLiteral("急騰"));
        EXPECT_TRUE(form.grid().deletable(1));
        look("group_serial", &form);
        // Arguments are button, row and column. A press in column 1 chooses the row's group, while
        // column 0 is the delete column used in the next test.
        form.MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 1);
    });
    // One group gives a file of two records, so the file holds one record besides the group's own
    // title record.
    EXPECT_EQ(readBytes(settings::settingsfolder + "qarn.ser").size(), 2 * store::grouptitlerecordlength);
    EXPECT_EQ(settings::serial_file, path);
    EXPECT_EQ(store::currentstockcode, store.code(3)) << "the chart opens the group's first stock";
}

TEST_F(GroupRoad, AComparisonGroupOpensItsFirstPairAndSharedTitlesAreDeletedTogether)
{
    start();
    // Adding and deleting need this flag on. With it false, as in the paging test, the add button
    // is disabled and a press in the delete column asks nothing.
    common::ownsuserfolder = true;
    const std::string pairs =
        listfile("組.txt", {"T:組", code(3) + ",b," + code(5) + ",d,2024/01/05,2024/01/05"});
    // This line names one stock where a comparison line names two. Picking the file succeeds and
    // only the add refuses it, so the message is checked after add_Command_Click and row 1 must
    // still be empty.
    const std::string stocks = listfile("単.txt", {"T:組", code(3) + ",b"});
    groups("mnu_compare_select", [&](analysis::group_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（比較グループファイル選択）"));
        notifier.queueFile(stocks);
        form.search_Command_Click();
        form.add_Command_Click();
        EXPECT_EQ(notifier.shown().back().text, "フォーマットが異なっているため、比較表示ファイルとして追加できません。");
        EXPECT_EQ(cell(form, 1, 1), QString());
        notifier.queueFile(pairs);
        form.search_Command_Click();
        // The same file is added twice on purpose: a repeated title is accepted and takes a second
        // row, which sets up the shared deletion below.
        form.add_Command_Click();
        form.add_Command_Click();
        EXPECT_EQ(cell(form, 2, 1), QStringLiteral("組"));
        // The Yes must be queued before the press, because the press asks its question at once.
        // Row 2 is pressed, yet row 1 must be empty afterwards too, as deletion goes by title and
        // not by row.
        notifier.queueAnswer(platform::Answer::Yes);
        form.MSFlexGrid1_MouseDown(Qt::LeftButton, 2, 0);
        EXPECT_EQ(notifier.shown().back().text, "タイトル：組を削除しますか？");
        EXPECT_EQ(cell(form, 1, 1), QString()) << "both rows of the title are gone";
        // The picked file is still held by the form after the deletion, so it can be added again
        // without another search.
        form.add_Command_Click();
        form.MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 1);
    });
    // Three adds and one deletion of two rows leave one group, hence two records. A file that kept
    // the deleted titles would be longer.
    EXPECT_EQ(readBytes(settings::settingsfolder + "qarn.com").size(), 2 * store::grouptitlerecordlength);
    EXPECT_EQ(settings::comp_file, pairs);
    EXPECT_EQ(store::currentstockcode, store.code(3));
    EXPECT_EQ(store::secondstockcode, store.code(5));

    // Closed without a choice, nothing changes.
    groups("mnu_compare_select", [&](analysis::group_Form& form) { form.end_Command_Click(); });
    EXPECT_FALSE(analysis::groupchosen);
    EXPECT_EQ(settings::comp_file, pairs);
}

TEST_F(GroupRoad, ElevenGroupsPageByOneAndAReadOnlyCopyDeletesNothing)
{
    start();
    common::ownsuserfolder = false;
    for (int i = 1; i <= 11; ++i) {
        // The groups are put straight into the list in memory, so no group file exists at the
        // start and the count in the header has to be set by hand to match.
        store::serialgrouplist.push_back(store::grouptitlerecordmake("組" + std::to_string(i), "/g/" + std::to_string(i) + ".txt"));
    }
    store::serialgroupheader.count = 11;
    groups("mnu_serial_select", [&](analysis::group_Form& form) {
        // The scroll value is the number of the group in the first row, counted from 1. With ten
        // rows and 11 groups the maximum is 11 - 10 + 1 = 2, and at 2 row 10 shows group 2 + 10 -
        // 1 = 11.
        EXPECT_EQ(form.grid().scroll().maximum(), 2);
        EXPECT_EQ(cell(form, 10, 1), QStringLiteral("組10"));
        form.grid().scroll().setValue(2);
        EXPECT_EQ(cell(form, 1, 1), QStringLiteral("組2"));
        EXPECT_EQ(cell(form, 10, 1), QStringLiteral("組11"));
        EXPECT_FALSE(form.findChild<QPushButton*>("add_Command")->isEnabled());
        const std::size_t shown = notifier.shown().size();
        form.MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 0);
        EXPECT_EQ(notifier.shown().size(), shown) << "no delete question";
        form.end_Command_Click();
    });
    EXPECT_EQ(store::serialgroupheader.count, 11);
    EXPECT_FALSE(std::filesystem::exists(settings::settingsfolder + "qarn.ser"));
}

/// A list written in another code page (UTF-8 here) is picked in either mode: the window
/// says it cannot read it, takes nothing and goes on.
TEST_F(GroupRoad, AListFileThatIsNotCodePage932IsReportedAndTheWindowGoesOn)
{
    start();
    const std::string folder = settings::appfolder + "patrol/";
    std::filesystem::create_directories(folder);
    const std::string utf8 = folder + "utf8.txt";
    // Written as raw bytes and not through listfile, which would convert the text to code page
    // 932.
    writeBytes(utf8, "T:あいう\r\n" + code(3) + ",b\r\n");
    // Checks the premise first: if these bytes happened to decode as code page 932, the window
    // would have nothing to report and the test would prove nothing.
    ASSERT_THROW(platform::utf8FromCp932(readBytes(utf8)), platform::EncodingError);
    for (const char* item : {"mnu_serial_select", "mnu_compare_select"}) {
        SCOPED_TRACE(item);
        groups(item, [&](analysis::group_Form& form) {
            notifier.queueFile(utf8);
            form.search_Command_Click();
            EXPECT_EQ(notifier.shown().back().text, "ファイル（" + utf8 + "）を読み込めませんでした。");
            EXPECT_EQ(form.title_Label()->text(), QString());
            form.end_Command_Click();
        });
    }
}

}  // namespace
}  // namespace qarn::testing
