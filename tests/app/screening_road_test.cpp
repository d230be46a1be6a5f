// The screening window as a user meets it: opened from 株価チェック > 株価分析, a group
// assembled from two condition files (one chosen in the file dialog, one from the
// editor), saved at closing and found again at the next opening, then run once and over a
// date list made in the analysis-day dialog.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "analysis/condition_file.h"
#include "analysis/editor/checktextmake_form.h"
#include "analysis/editor/expression_transfer.h"
#include "analysis/screening/analysisday_form.h"
#include "analysis/screening/check2_form.h"
#include "analysis/screening/result_files.h"
#include "app/mdiform1_form.h"
#include "download/update_form.h"
#include "platform/encoding.h"
#include "platform/file_texts.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_list_text.h"
#include "store/system_tables.h"
#include "support/file_step_faults.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

// Opens the stock analysis window through the main window's menu and works it by calling its click
// handlers, while a scripted notifier supplies the files, names and answers that dialogs would ask
// a user for. condition() writes the condition files a group is made of, screening() runs a test's
// steps inside the modal window and then closes it, and numbered() looks in the results folder for
// the list a run left. Answers have to be queued before the click that asks for them. The
// settings, the files and the notifier's record of messages outlast one opening of the window,
// which is how a later opening can be checked against an earlier one.
class ScreeningRoad : public MainWindowRoad {
protected:
    std::string results() const { return settings::appfolder + "result/"; }

    /// A condition file of the results folder; its hits kept in the work list named, if any.
    std::string condition(const std::string& name, const std::string& formula, const std::string& worklist = "")
    {
        analysis::ConditionFields fields;
        fields.title = "題" + name;
        // With no work list the location is the bare results folder, ending in a slash; with
        // "wl.txt" it becomes the path of that file in the folder.
        fields.location = results() + worklist;
        // Day 250 is the day a run without a date list is expected to report, as numbered(250, 5)
        // checks.
        fields.date = platform::formatDate(store.date(250));
        fields.market = "全銘柄";
        fields.formula = formula;
        const std::string path = results() + name + ".txt";
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(analysis::conditionfilewrite(path, fields));
        return path;
    }

    /// Opens the window from its menu item and hands it to act.
    void screening(const std::function<void(analysis::check2_Form&)>& act)
    {
        // If the menu item opened nothing, the steps in act would be skipped without a failure;
        // this flag turns that into one.
        bool opened = false;
        onnextmodal([&](QWidget& shown) {
            // A different modal window gives a null pointer here. The fatal assertion leaves just
            // this lambda, so opened stays false and the check after choose() fails as well.
            auto* form = dynamic_cast<analysis::check2_Form*>(&shown);
            ASSERT_NE(form, nullptr);
            opened = true;
            act(*form);
            // Reached even when a fatal assertion ends act early, since that returns from act
            // alone. The window is therefore closed by its own button, which also saves the group.
            form->Command2_Click();
        });
        choose("kabuka_checkselect(1)");
        EXPECT_TRUE(opened);
    }

    bool numbered(int day, int hits) const
    {
        // The hit count is part of the file name, padded to four digits: 5 hits give "_0005.txt".
        // One look for the file thus checks both the day and the number of hits.
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%04d.txt", hits);
        return std::filesystem::exists(results() + "k" + platform::formatDateCompact(store.date(day)) + suffix);
    }
};

// The three openings build on each other: the first fills two slots, the second switches groups
// and comes back, and the third runs what the second left saved.
TEST_F(ScreeningRoad, AGroupIsAssembledSavedReopenedAndRunOnceAndOverADateList)
{
    start();
    std::filesystem::create_directories(results());
    const std::string first = condition("a", "終値(0)>5540");
    const std::string second = condition("b", "終値(0)>5740");
    EXPECT_TRUE(window().menuitem(QStringLiteral("kabuka_checkselect(1)"))->isEnabled());
    EXPECT_TRUE(download::updateformcalls.analysisdayshow);

    screening([&](analysis::check2_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（株価分析）"));
        // A slot without a file cannot be ticked by the user; its box is disabled until a file is
        // chosen.
        EXPECT_FALSE(form.Kabucheck(1)->isEnabled());
        notifier.queueFile(first);
        form.Kabuchecksearch_Click(1);
        form.Kabucheck(1)->setChecked(true);
        // Replaces the editor window. The result is handed over in two globals, title and file
        // path, which the window takes into slot 2 when this returns; the third opening finds "題b"
        // there.
        form.editorshow = [&] {
            analysis::conditiontitle = "題b";
            analysis::conditionfileresult = second;
        };
        form.Kabucheckchange_Click(2);
        // The caption tells a filled slot from an empty one, whose button reads "追加...".
        EXPECT_EQ(form.Kabucheckchange(2)->text(), QStringLiteral("変更..."));
        form.Kabucheck(2)->setChecked(true);
        look("screening", &form);
    });

    // A new group name: the group shown is saved first, the new one starts empty.
    screening([&](analysis::check2_Form& form) {
        // Unticked just before the switch, so that finding the box unticked after qarn.chk is
        // loaded again proves the old group was saved first.
        form.Kabucheck(1)->setChecked(false);
        notifier.queueInput("qarn2");
        form.analysisgroup_Label_MouseUp();
        EXPECT_EQ(form.analysisgroup_file()->text().toStdString(), settings::settingsfolder + "qarn2.chk");
        EXPECT_TRUE(form.Kabucheckfile(1)->text().isEmpty());
        notifier.queueFile(settings::settingsfolder + "qarn.chk");
        form.Kabugroupsearch_Click();
        EXPECT_FALSE(form.Kabucheck(1)->isChecked());
        // Ticked again so that closing saves it and the third opening starts with both conditions
        // chosen.
        form.Kabucheck(1)->setChecked(true);
    });

    screening([&](analysis::check2_Form& form) {
        EXPECT_EQ(form.Kabucheckfile(1)->text().toStdString(), first);
        EXPECT_EQ(form.Kabucheck(2)->text(), QStringLiteral("題b"));
        EXPECT_TRUE(form.Kabucheck(2)->isChecked());
        form.Command1_Click();
        EXPECT_EQ(notifier.shown().back().text, "株価チェックが終了しました。");
        EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ（株価分析終了）");
        EXPECT_TRUE(form.Command1()->isEnabled());
        // The busy state has been left as often as it was entered, so the wait cursor does not
        // outlive the run.
        EXPECT_EQ(notifier.busyDepth(), 0);
        EXPECT_TRUE(numbered(250, 5));
        // The last stock tested and the whole bar stay, the bar hidden until the next run.
        EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), QString::number(store.code(50)));
        auto* bar = form.findChild<QProgressBar*>("ProgressBar1");
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(bar->value(), 100);
        look("screening_run", &form);

        // A date list of three days, run slot by slot with 別ファイル日付で分析.
        form.analysisdayopen = [&] {
            analysis::analysisday_Form dialog(&form);
            // The two ends of the range are typed and the list holds the day between them too: 246
            // to 248 gives the three lines counted below.
            dialog.analysisday_Text(0)->setText(QString::fromStdString(platform::formatDate(store.date(246))));
            dialog.analysisday_Text(1)->setText(QString::fromStdString(platform::formatDate(store.date(248))));
            dialog.show();
            look("analysisday", &dialog);
            dialog.Command2_Click();
        };
        // Queued before the label is clicked, because the dialog opens, makes its list and closes
        // inside Label2_MouseUp.
        notifier.queueAnswer(platform::Answer::Yes);
        form.Label2_MouseUp();
        // Making the list leaves the window out of day-by-day mode, with no analysis_day entry in
        // the application folder.
        EXPECT_FALSE(form.daybyday());
        EXPECT_FALSE(std::filesystem::exists(settings::appfolder + "analysis_day"));
        EXPECT_TRUE(form.Check1()->isVisibleTo(&form));
        EXPECT_EQ(store::stocklistfilelines(results() + "analysisday.txt")->size(), 3U);
        form.Check1()->setChecked(true);
        form.Command1_Click();
        // The run over the list leaves a file of its own for each listed day, not one file for the
        // range.
        for (int day : {246, 247, 248}) {
            EXPECT_TRUE(numbered(day, 5)) << day;
        }
    });
}

TEST_F(ScreeningRoad, AHitDayFileThatCannotBeReplacedStopsTheRunWithItsMessage)
{
    start();
    std::filesystem::create_directories(results());
    const std::string first = condition("a", "終値(0)>5540");
    const std::string hitdays = analysis::hitdayfilepath();
    screening([&](analysis::check2_Form& form) {
        notifier.queueFile(first);
        form.Kabuchecksearch_Click(1);
        form.Kabucheck(1)->setChecked(true);
        int renames = 0;
        // The first hook counts the rename steps of a complete run. It returns false throughout,
        // so nothing fails, and the run also leaves a hit-day file to be replaced.
        platform::replacestepfault = [&renames](platform::ReplaceStep step) {
            renames += step == platform::ReplaceStep::rename;
            return false;
        };
        form.Command1_Click();
        const std::string before = readBytes(hitdays).substr(1);  // not what the run writes
        writeBytes(hitdays, before);
        const std::size_t shown = notifier.shown().size();

        // The full disk at the run's last rename, qarnana.day's.
        platform::replacestepfault = [renames, seen = 0](platform::ReplaceStep step) mutable {
            // Fails the rename whose number equals the count taken above: after a run with three
            // renames, the first two pass and the third fails. This relies on the second run
            // making as many renames as the first.
            return step == platform::ReplaceStep::rename && ++seen == renames;
        };
        form.Command1_Click();
        // Cleared before the fatal assertion, which could leave the lambda, so that closing the
        // window and later writes do not meet the fault.
        platform::replacestepfault = nullptr;
        ASSERT_EQ(notifier.shown().size(), shown + 1) << "no word of the end as if it had succeeded";
        EXPECT_EQ(notifier.shown().back().text,
                  "株価分析を中断しました。\r\n" + platform::unwrittentext(hitdays, std::make_error_code(std::errc::io_error)));
        // A failed replacement leaves the old file byte for byte, neither emptied nor half
        // written.
        EXPECT_EQ(readBytes(hitdays), before);
        EXPECT_EQ(notifier.busyDepth(), 0);
    });
}

// 追加... of an empty slot opens the editor; its ＯＫ names the new condition's file in a save
// dialog in the application folder, which asks before it replaces a file.
TEST_F(ScreeningRoad, ANewConditionIsNamedInASaveDialogInTheApplicationFolder)
{
    start();
    std::filesystem::create_directories(results());
    const std::string taken = settings::appfolder + "新規.txt";
    writeBytes(taken, "kept");
    screening([&](analysis::check2_Form& form) {
        EXPECT_EQ(form.Kabucheckchange(1)->text(), QStringLiteral("追加..."));
        // The handler set by screening() was used up by the analysis window, so a second one is
        // set from inside it for the editor that the next click opens.
        onnextmodal([&](QWidget& shown) {
            // The cast to a reference throws if another window appears, so the lines below work on
            // the editor or not at all.
            auto& editor = dynamic_cast<analysis::checktextmake_Form&>(shown);
            editor.titletext->setText(QStringLiteral("新規"));
            editor.directorytext->setText(QString::fromStdString(results()));
            editor.datetext->setText(QString::fromStdString(platform::formatDate(store.date(250))));
            editor.jyoujyoucombo->setCurrentIndex(0);
            look("condition_editor_new", &editor);
            // The file answers the save dialog and the Yes answers the question about replacing
            // it; both come up within the editor's Command2_Click.
            notifier.queueFile(taken);
            notifier.queueAnswer(platform::Answer::Yes);
            editor.Command2_Click();
        });
        form.Kabucheckchange_Click(1);
        EXPECT_EQ(form.Kabucheckfile(1)->text().toStdString(), taken);
        EXPECT_EQ(form.Kabucheck(1)->text(), QStringLiteral("新規"));
    });
    const std::vector<platform::ScriptedNotifier::Shown>& shown = notifier.shown();
    ASSERT_GE(shown.size(), 2U);
    // The replacement question is the last message and the save dialog the one before it: with
    // five shown, index 3 is the dialog and index 4 the question. The size check above keeps the
    // index from going below zero.
    const platform::ScriptedNotifier::Shown& dialog = shown[shown.size() - 2];
    EXPECT_EQ(dialog.kind, platform::ScriptedNotifier::Kind::FileSave);
    EXPECT_EQ(dialog.title, "株価分析ファイルを指定する");
    EXPECT_EQ(dialog.initial, settings::appfolder) << "not the folder the program was started from";
    EXPECT_EQ(shown.back().text, "「" + taken + "」は既に存在します。\r\n置き換えますか？");
    // Condition files are stored in code page 932, so the bytes are converted before they are
    // compared with a UTF-8 literal. The new first line also shows that "kept" was replaced.
    EXPECT_TRUE(platform::utf8FromCp932(readBytes(taken)).starts_with("タイトル：新規\r\n"));
}

// Whichever file of the run cannot be written (the result list, the work list, qarnana.day,
// a flush), the run stops with one message in the program's words that names the file, and
// no word of an end as if it had succeeded.
TEST_F(ScreeningRoad, EveryFileStepThatFailsStopsTheRunWithAMessageNamingItsFile)
{
    start();
    std::filesystem::create_directories(results());
    // Naming a work list makes the run write one more file, so its steps are among those that
    // fail.
    const std::string kept = condition("a", "終値(0)>5540", "wl.txt");
    screening([&](analysis::check2_Form& form) {
        notifier.queueFile(kept);
        form.Kabuchecksearch_Click(1);
        form.Kabucheck(1)->setChecked(true);
        const int failures = failedateveryfilestep([] {}, [&form] { form.Command1_Click(); }, [&](const std::string& step) {
            ASSERT_FALSE(notifier.shown().empty()) << step;
            const std::string& said = notifier.shown().back().text;
            EXPECT_TRUE(said.starts_with("株価分析を中断しました。\r\n")) << step << ": " << said;
            // The folder setting ends in a slash, and parent_path() takes just that off: "/x/app/"
            // becomes "/x/app". The search then matches a message naming the folder itself as well
            // as one naming a file in it.
            const std::string app = std::filesystem::path(settings::appfolder).parent_path().string();
            EXPECT_NE(said.find("（" + app), std::string::npos) << step << ": " << said;
            EXPECT_EQ(notifier.busyDepth(), 0) << step;
        });
        EXPECT_GE(failures, 4) << "the result list, the work list and qarnana.day, and their flush";
        EXPECT_TRUE(std::filesystem::exists(results() + "wl.txt"));
    });
}

TEST_F(ScreeningRoad, TheChartShowsTheLastStockTestedWhenTheWindowCloses)
{
    start();
    std::filesystem::create_directories(results());
    const std::string path = condition("a", "終値(0)>5540");
    // The chart starts on stock 2, so finding stock 50 at the end can come only from the run.
    window().commandlinestockopen(store.code(2));
    screening([&](analysis::check2_Form& form) {
        form.Kabucheckfile(1)->setText(QString::fromStdString(path));
        // Setting the text in code does not move the focus, so the handler that takes over a typed
        // path is called by hand.
        form.Kabucheckfile_LostFocus(1);
        form.Kabucheck(1)->setChecked(true);
        form.Command1_Click();
    });
    EXPECT_EQ(store::currentstockcode, store.code(50));
    EXPECT_EQ(store::newestdayindex, 250);
    EXPECT_EQ(store::dailybars[250].close, store.price(50, 250).close);
}

TEST_F(ScreeningRoad, ShiftCtrlRightClicksOnTheLabelsOpenTheDateDialogAndTheGroupName)
{
    start();
    screening([&](analysis::check2_Form& form) {
        bool opened = false;
        form.analysisdayopen = [&] { opened = true; };
        const auto gesture = [&](const char* label, Qt::KeyboardModifiers modifiers) {
            // Sends a release without a press, since the labels answer to the release.
            QTest::mouseRelease(form.findChild<QLabel*>(QLatin1String(label)), Qt::RightButton, modifiers);
        };
        gesture("Label2", Qt::ShiftModifier);
        EXPECT_FALSE(opened);
        gesture("Label2", Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_TRUE(opened);
        // An empty answer is a cancelled input box: the prompt and its proposed name can be
        // checked without changing the group.
        notifier.queueInput(std::nullopt);
        gesture("analysisgroup_Label", Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(notifier.shown().back().text, "新規分析グループファイル名を指定してください。");
        EXPECT_EQ(notifier.shown().back().initial, "qarn1");
    });
}

TEST_F(ScreeningRoad, AFirstFileTooCloseToTheLastIsRefused)
{
    // Set before start(), so that the program starts with the longer price history.
    store.days(650);
    start();
    screening([&](analysis::check2_Form& form) {
        EXPECT_EQ(form.firstfileCombo()->count(), 7);
        // Entry 4 is file 5, which leaves files 5, 6 and 7: three, one short of the four needed.
        // Entry 3 is file 4 and leaves four, so it is accepted below.
        form.firstfileCombo_Click(4);
        EXPECT_EQ(notifier.shown().back().text, "データファイルは４ファイル以上必要です。");
        EXPECT_EQ(form.firstfileCombo()->currentIndex(), 0);
        const std::size_t shown = notifier.shown().size();
        form.firstfileCombo_Click(0);
        EXPECT_EQ(notifier.shown().size(), shown);
        form.firstfileCombo_Click(3);
        EXPECT_EQ(settings::AnalysisSystemFirstFile, 4);
        // 650 days in seven files make a hundred days a file, so file 4 begins at day 3 × 100 + 1
        // = 301 and the range ends with the last day, 650.
        EXPECT_NE(notifier.shown().back().text.find("先頭ファイルの番号が4の場合、有効な株価データ日付は、" +
                                                     platform::formatDate(store.date(301)) + "　～　" +
                                                     platform::formatDate(store.date(650)) + "までです。"),
                  std::string::npos);
    });
}

}  // namespace
}  // namespace qarn::testing
