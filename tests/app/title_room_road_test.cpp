// Every window and dialog the program opens at a fixed or small size, shown on the started
// program: each is as wide as its title needs to stand whole in the window manager's frame.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

#include "analysis/chartdialogs/fixscale_form.h"
#include "analysis/chartdialogs/keycode_form.h"
#include "analysis/editor/checktextmake_form.h"
#include "analysis/group_form.h"
#include "analysis/personal_form.h"
#include "analysis/ranking/rankselect_form.h"
#include "analysis/screening/analysis_days.h"
#include "analysis/screening/analysisday_form.h"
#include "analysis/screening/check2_form.h"
#include "analysis/serialmake_form.h"
#include "analysis/simulation/simulation_form.h"
#include "analysis/verification/verify_form.h"
#include "app/ini2_form.h"
#include "app/logon_form.h"
#include "app/mdiform1_form.h"
#include "app/qt_program_start.h"
#include "app/version_form.h"
#include "chart/serial_form.h"
#include "common/input_brand_form.h"
#include "download/dailyget_form.h"
#include "download/kabuget_yahoo_form.h"
#include "download/kabutran_form.h"
#include "download/realset_form.h"
#include "download/update_form.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/maintenance_form.h"
#include "minutechart/tooltip2_form.h"
#include "picking/calendar_form.h"
#include "picking/folder_form.h"
#include "picking/stock_list_form.h"
#include "picking/stock_search_form.h"
#include "platform/qt_notifier.h"
#include "platform/qt_title_room.h"
#include "realtime/relay/network_form.h"
#include "support/main_window_road.h"
#include "trades/fee_form.h"
#include "trades/tax_form.h"
#include "trades/torihiki_form.h"
#include "views/account_form.h"
#include "views/note/note_form.h"

namespace qarn::testing {
namespace {

// Starts the program before each test and holds the one check both tests share, a window's current
// width against what platform::titleroomwidth asks for it. The first test builds its windows from
// a table and measures them one at a time. The second opens modal dialogs, which block their
// caller, and so measures them from a timer callback.
class TitleRoomRoad : public MainWindowRoad {
protected:
    void SetUp() override
    {
        // Goes in before start(), so the main window already comes up under these behaviours.
        app::programbehaviourskeep(application);  // as the program's start does
        start();
    }
    /// The window as shown: its width and what its title needs.
    void expectroom(const char* name, QWidget& window)
    {
        // An equal width passes: if a title needs 300 pixels, 300 is enough and 299 fails. EXPECT
        // rather than ASSERT lets the remaining windows be measured after a failure, and the
        // message names the window concerned.
        EXPECT_GE(window.width(), platform::titleroomwidth(window))
            << name << ": " << window.windowTitle().toStdString() << " in " << window.width() << " pixels";
    }
};

TEST_F(TitleRoomRoad, EveryWindowIsAsWideAsItsTitleNeeds)
{
    // Each form becomes a child of the main window but is owned by a unique_ptr. It is deleted
    // first and leaves its parent's child list then, so it is not deleted twice.
    QWidget* parent = &window();
    platform::DateTime newest = 0;
    const auto help = [](int) {};
    using make = std::function<std::unique_ptr<QWidget>()>;
    // Returns a maker and builds nothing yet. The inner lambda runs after this one has returned,
    // so parent and mode are captured by value.
    const auto day = [parent](int mode) {
        return [parent, mode] {
            // The mode is a global, so it is set when the maker runs, just before its form is
            // built. Set while the table was being filled, it would be 3 for all four rows.
            analysis::analysisdaymode = static_cast<std::int16_t>(mode);
            return std::make_unique<analysis::analysisday_Form>(parent);
        };
    };
    // The table holds makers instead of forms, so a form exists only during its own turn of the
    // loop. The [&] captures stay valid because the locals they refer to live as long as the
    // table.
    const struct {
        const char* name;
        make window;
    } windows[] = {
        {"analysisday 0", day(0)},
        {"analysisday 1", day(1)},
        {"analysisday 2", day(2)},
        {"analysisday 3", day(3)},
        {"calendar", [&] { return std::make_unique<picking::calendar_Form>(parent); }},
        {"input_brand", [&] { return std::make_unique<common::input_brand_Form>(parent); }},
        {"dirset", [&] { return std::make_unique<picking::dirset_Form>(parent); }},
        {"meigaraselect2", [&] { return std::make_unique<picking::meigaraselect2_Form>(parent); }},
        {"mnu", [&] { return std::make_unique<picking::mnu_Form>(parent); }},
        {"group", [&] { return std::make_unique<analysis::group_Form>(parent); }},
        {"personal", [&] { return std::make_unique<analysis::personal_Form>(parent); }},
        {"rankselect", [&] { return std::make_unique<analysis::rankselect_Form>(parent); }},
        {"serialmake", [&] { return std::make_unique<analysis::serialmake_Form>(parent); }},
        {"serial", [&] { return std::make_unique<chart::serial_Form>(parent); }},
        {"checktextmake", [&] { return std::make_unique<analysis::checktextmake_Form>(parent); }},
        {"keycode", [&] { return std::make_unique<analysis::keycode_Form>(help, [] {}, parent); }},
        {"fixscale", [&] { return std::make_unique<analysis::fixscale_Form>(help, [] {}, parent); }},
        {"check2", [&] { return std::make_unique<analysis::check2_Form>(help, parent); }},
        {"simulation", [&] { return std::make_unique<analysis::simulation_Form>(help, parent); }},
        {"verify", [&] { return std::make_unique<analysis::verify_Form>(help, parent); }},
        {"version", [&] { return std::make_unique<app::version_Form>(parent); }},
        {"logon", [&] { return std::make_unique<app::logon_Form>(parent); }},
        {"ini2", [&] { return std::make_unique<app::ini2_Form>([] {}, parent); }},
        {"network", [&] { return std::make_unique<realtime::network_Form>(parent); }},
        {"fee", [&] { return std::make_unique<trades::fee_Form>(parent); }},
        {"tax", [&] { return std::make_unique<trades::tax_Form>(parent); }},
        {"torihiki", [&] { return std::make_unique<trades::torihiki_Form>(parent); }},
        {"account", [&] { return std::make_unique<views::account_Form>(parent); }},
        {"note", [&] { return std::make_unique<views::note_Form>(help, parent); }},
        {"kabutran", [&] { return std::make_unique<download::kabutran_Form>(help, parent); }},
        {"realset", [&] { return std::make_unique<download::realset_Form>(help, [] {}, parent); }},
        {"dailyget",
         [&] {
             // Queued inside the maker, so the answer is waiting before the constructor runs and
             // no form of an earlier row can use it up.
             notifier.queueAnswer(platform::Answer::No);  // the stocks one by one
             return std::make_unique<download::dailyget_Form>(help, [] {}, [] {}, parent);
         }},
        {"update", [&] { return std::make_unique<download::update_Form>(newest, parent); }},
        {"kabuget_yahoo", [&] { return std::make_unique<download::kabuget_yahoo_Form>(0, newest, help, [] {}, parent); }},
        {"maintenance", [&] { return std::make_unique<maintenance::maintenance_Form>(newest, help, parent); }},
        {"maintenance2", [&] { return std::make_unique<maintenance::maintenance2_Form>(newest, parent); }},
        {"tooltip2", [&] { return std::make_unique<minutechart::Tooltip2_Form>(parent); }},
    };
    for (const auto& w : windows) {
        // Owns the form for this turn only; it is deleted at the closing brace, before the next
        // maker runs.
        std::unique_ptr<QWidget> shown = w.window();
        shown->show();
        // Stands between showing and measuring, so that a width changed in response to the show is
        // the one compared.
        settle();
        expectroom(w.name, *shown);
        look(w.name, shown.get());
        // Hiding here delivers the hide event while the form is still a complete object; in the
        // QWidget destructor its derived part would already be gone.
        shown->hide();
    }
}

// The notifier's boxes and Qt's own dialogs keep to the same rule.
TEST_F(TitleRoomRoad, TheMessageBoxesAndQtsDialogsAreAsWideAsTheirTitlesNeed)
{
    // Hides the notifier on which the first test queues an answer. This one opens real dialogs,
    // which the measuring needs.
    platform::QtNotifier notifier;
    const std::string title = "株ぽるてむ（株価更新終了）";
    // Schedules the check and returns at once, so it has to be called before the dialog is opened.
    // The dialog call then blocks in its own event loop, where the zero timer fires with the
    // dialog up. The name is captured by value because the callback outlives this call.
    const auto measure = [this](const char* name) {
        QTimer::singleShot(0, [this, name] {
            QWidget* modal = QApplication::activeModalWidget();
            // Returns from the callback alone, which keeps a null pointer from being used below;
            // the test body itself carries on.
            ASSERT_NE(modal, nullptr) << name;
            expectroom(name, *modal);
            // Ends the dialog's event loop so that the blocked notifier call returns; without it
            // the test would wait for a user.
            modal->close();
        });
    };
    measure("message");
    notifier.message(title, "株価更新が終了しました。", platform::MessageIcon::Information);
    measure("question");
    // The answer is ignored, since the dialog is closed by the callback and only its width
    // matters.
    notifier.ask(title, "終了しますか？", platform::MessageIcon::Question, platform::QuestionButtons::YesNo,
                 platform::Answer::Yes);
    measure("input");
    // This title differs from the one used for the two boxes, so the width needed is worked out
    // afresh from the dialog's own title.
    notifier.inputBox("株ぽるてむ（表示日数）", "日数", "10");
    measure("file");
    notifier.chooseFile("株ぽるてむ（分析グループ）", "分析グループ|*.txt|", home.path().string());
}

}  // namespace
}  // namespace qarn::testing
