// Every window action that reads a file the user picked, fed a file it cannot read: one in
// UTF-8 with characters code page 932 lacks, and one that is not there. Each says so in the
// program's words and the window goes on; nothing thrown reaches the event loop.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "analysis/group_form.h"
#include "app/mdiform1_form.h"
#include "analysis/personal_form.h"
#include "analysis/screening/check2_form.h"
#include "analysis/verification/verify_form.h"
#include "download/kabutran_form.h"
#include "download/update_form.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

// Two callables drive each case here: one opens a modal window, the other works in it once it is
// up. The test keeps a table of actions, each with the words expected for an unreadable and for a
// missing file, and runs every action against both. A case queues the path as the answer to the
// file dialog, calls the window's own handlers, then looks through the messages the notifier
// gathered meanwhile. The notifier's list grows over the whole run, so each case reads only from
// the length it noted at its start.
class ChosenFileRoad : public MainWindowRoad {
protected:
    /// Opens the window the action opens and hands it to act.
    template <class Form>
    void inwindow(const std::function<void()>& open, const std::function<void(Form&)>& act)
    {
        // A failed ASSERT in the handler leaves only the handler, and a window that never opens
        // runs none of it. This flag turns both into a failure of the case.
        bool opened = false;
        // The handler is set before open() runs, since the check after open() expects it to have
        // finished by then. It holds locals by reference, so it must not run after this function
        // returns.
        onnextmodal([&](QWidget& shown) {
            auto* form = dynamic_cast<Form*>(&shown);
            ASSERT_NE(form, nullptr) << shown.metaObject()->className();
            opened = true;
            act(*form);
            form->close();
        });
        open();
        EXPECT_TRUE(opened);
    }
    std::function<void()> menu(const char* item)
    {
        return [this, item] { choose(item); };
    }
};

/// What each action says: of the UTF-8 file and of the missing one (nothing: a new file).
struct ChosenFileAction {
    const char* name;
    const char* extension;
    const char* utf8said;
    // Null means that no message is expected beyond the file dialog's own entry.
    const char* missingsaid;
    std::function<void(const std::string&)> pickandread;
};

TEST_F(ChosenFileRoad, AFileThatCannotBeReadIsReportedAndTheWindowGoesOn)
{
    start();
    const std::string folder = settings::appfolder + "picked/";
    std::filesystem::create_directories(folder);
    const std::string utf8text = "T:あいう\r\nD:2024/01/05\r\n1301,あいう,,2024/01/05\r\n[Title]\r\nchecktitle1=あいう\r\n";
    // The other checks mean nothing if these bytes happen to decode. あいう is nine bytes in UTF-8;
    // read in pairs as code page 932, the last one, 0x86, is left to pair with the carriage
    // return, which is no valid second byte.
    ASSERT_THROW(platform::utf8FromCp932(utf8text), platform::EncodingError);

    const std::vector<ChosenFileAction> actions = {
        {"group window 検索", ".txt", "を読み込めませんでした。", "を読み込めませんでした。",
         [this](const std::string& path) {
             inwindow<analysis::group_Form>(menu("mnu_serial_select"), [&](analysis::group_Form& form) {
                 // The answer has to be queued before the click that asks for a file.
                 notifier.queueFile(path);
                 form.search_Command_Click();
             });
         }},
        {"screening group file", ".chk", "checktitle1", nullptr,
         [this](const std::string& path) {
             inwindow<analysis::check2_Form>(menu("kabuka_checkselect(1)"), [&](analysis::check2_Form& form) {
                 notifier.queueFile(path);
                 form.Kabugroupsearch_Click();
             });
         }},
        {"screening condition file", ".txt", "を分析できません。", "を分析できません。",
         [this](const std::string& path) {
             inwindow<analysis::check2_Form>(menu("kabuka_checkselect(1)"), [&](analysis::check2_Form& form) {
                 notifier.queueFile(path);
                 form.Kabuchecksearch_Click(1);
                 // The box ticked has the same index, 1, as the file picked above.
                 form.Kabucheck(1)->setChecked(true);
                 form.Command1_Click();
             });
         }},
        {"verify file", ".txt", "株価検証用ファイルが見つかりません。", "株価検証用ファイルが見つかりません。",
         [this](const std::string& path) {
             inwindow<analysis::verify_Form>(menu("kabuka_checkselect(2)"), [&](analysis::verify_Form& form) {
                 notifier.queueFile(path);
                 form.searchcmd_Click();
                 form.Command1_Click();
             });
         }},
        {"stock list analysis file", ".txt", "を読み込めませんでした。", "を読み込めませんでした。",
         [this](const std::string& path) {
             // No menu item opens this window here, so a direct call takes the place of menu().
             inwindow<analysis::personal_Form>(
                 [&] { analysis::stocklistshow(4, 0, 1305, &window()); }, [&](analysis::personal_Form& form) {
                     form.Label1_MouseUp(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
                     notifier.queueFile(path);
                     form.analysis_Cmd_Click();
                     form.analysis_Check()->setChecked(true);
                     form.Command1_Click();
                 });
         }},
        {"price update file", ".txt", "株価更新用ファイルが見つかりません。", "株価更新用ファイルが見つかりません。",
         [this](const std::string& path) {
             inwindow<download::update_Form>(menu("kabuka_update"), [&](download::update_Form& form) {
                 notifier.queueFile(path);
                 form.Command3->click();
                 // click() does nothing on a disabled button, unlike a direct call to a handler.
                 form.Command1->click();
             });
         }},
        {"price file conversion", ".txt", "株価フォーマットが違います。", "元のファイルが開けません。",
         [this](const std::string& path) {
             inwindow<download::kabutran_Form>(menu("kabuka_translate"), [&](download::kabutran_Form& form) {
                 notifier.queueFile(path);
                 form.Command1_Click();
                 form.Command4_Click();
             });
         }},
    };
    for (const ChosenFileAction& action : actions) {
        for (const bool present : {true, false}) {
            SCOPED_TRACE(std::string(action.name) + (present ? " (UTF-8)" : " (missing)"));
            // The two stems differ, so the missing case never finds the file just written:
            // utf8.chk is followed by none.chk.
            const std::string path = folder + (present ? "utf8" : "none") + action.extension;
            if (present) {
                writeBytes(path, utf8text);
            }
            const std::size_t before = notifier.shown().size();
            // A throw is recorded as a failure and the loop still goes on to the remaining cases.
            EXPECT_NO_THROW(action.pickandread(path));
            std::string said;  // the dialog's own entry and every message after it
            for (std::size_t i = before; i < notifier.shown().size(); ++i) {
                said += notifier.shown()[i].text + "\n";
            }
            const char* expected = present ? action.utf8said : action.missingsaid;
            if (expected) {
                EXPECT_NE(said.find(expected), std::string::npos) << said;
            } else {
                // With 4 entries before, exactly 5 must follow: the dialog's own and no complaint.
                EXPECT_EQ(notifier.shown().size(), before + 1) << said;
            }
        }
    }
}

}  // namespace
}  // namespace qarn::testing
