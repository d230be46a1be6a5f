/*
 * Drives the notifier's modal dialogs with no user at hand. Each call that opens one blocks in its
 * own event loop, so a test first queues a zero timer, makes the call, and lets the timer read the
 * open dialog and close it from inside. What the timer saw lands in local variables, compared once
 * the call has returned. The column tests go further and wait inside that timer until the dialog
 * has loaded a folder, and the last of them runs the test program again under other locales.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <utime.h>

#include <filesystem>
#include <fstream>

#include <functional>

#include "app/qt_program_start.h"
#include "platform/qt_notifier.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

// What a message box showed while it was open; copied out because the box can no longer be asked
// once the notifier's call has returned. The buttons are appended, so each box needs a fresh one.
struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    int width = 0;
};

// Once the message box is open: notes what it shows and clicks the button with that text.
void answerBox(BoxSeen& seen, const QString& click)
{
    // Must be queued before the call that opens the box: the timer fires only when an event loop
    // runs, and the box's own loop is the one that runs it. The caller's record is held by
    // reference and has to outlive that call; the button text is copied.
    QTimer::singleShot(0, [&seen, click] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            answerBox(seen, click);  // not open yet
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.width = box->width();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text() == click) {
                // Queued rather than clicked at once, so the box is still open while the remaining
                // buttons and the default are read. With the button as context, the click is
                // dropped if the button goes first.
                QTimer::singleShot(0, button, &QAbstractButton::click);
            }
        }
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    });
}

// The window manager writes the title beside its frame's icon and buttons: a box narrower
// than that cut "株ぽるてむ（株価更新終了）" to "株ぽるて… 新終了）".
TEST(QtNotifier, ABoxIsWideEnoughForItsTitleBesideTheFramesButtons)
{
    app::programbehaviourskeep(qarn::testing::testApplication());  // as the program's start does
    QtNotifier notifier;
    const QString title = QStringLiteral("株ぽるてむ（株価更新終了）");
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The title in bold plus seven line heights for what stands beside it: with a font 20 pixels
    // high, 140 pixels more than the title's own width.
    const int needed = metrics.horizontalAdvance(title) + 7 * metrics.height();
    BoxSeen message;
    answerBox(message, QStringLiteral("OK"));
    notifier.message(title.toStdString(), "株価更新が終了しました。", MessageIcon::Information);
    EXPECT_GE(message.width, needed);
    BoxSeen question;
    answerBox(question, QStringLiteral("はい"));
    notifier.ask(title.toStdString(), "終了しますか？", MessageIcon::Question, QuestionButtons::YesNo, Answer::Yes);
    EXPECT_GE(question.width, needed);
}

// In the first two cases the clicked button is not the default, so an answer taken from the
// default instead of the click would fail. The third clicks the default itself, キャンセル.
TEST(QtNotifier, QuestionsShowJapaneseButtonsAndTheDefault)
{
    qarn::testing::testApplication();
    QtNotifier notifier;
    struct Case {
        QuestionButtons buttons;
        Answer defaultAnswer;
        const char* click;
        Answer expected;
        QStringList shown;
        const char* defaultButton;
    } cases[] = {
        {QuestionButtons::YesNo, Answer::No, "はい", Answer::Yes, {"はい", "いいえ"}, "いいえ"},
        {QuestionButtons::YesNo, Answer::Yes, "いいえ", Answer::No, {"はい", "いいえ"}, "はい"},
        {QuestionButtons::YesNoCancel, Answer::Cancel, "キャンセル", Answer::Cancel,
         {"はい", "いいえ", "キャンセル"}, "キャンセル"},
    };
    for (const Case& c : cases) {
        BoxSeen seen;
        answerBox(seen, QString::fromUtf8(c.click));
        Answer answer = notifier.ask("株ぽるてむ", "削除しますか？", MessageIcon::Question, c.buttons,
                                     c.defaultAnswer);
        EXPECT_EQ(answer, c.expected) << c.click;
        EXPECT_EQ(seen.title, QStringLiteral("株ぽるてむ"));
        EXPECT_EQ(seen.text, QStringLiteral("削除しますか？"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        QStringList buttons = seen.buttons;
        // Both lists are sorted because the order of a box's buttons follows the platform's
        // layout; only which buttons there are is compared.
        buttons.sort();
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(seen.defaultButton, QString::fromUtf8(c.defaultButton));
    }
}

TEST(QtNotifier, MessagesHaveAnOkButtonAndTheirIcon)
{
    qarn::testing::testApplication();
    QtNotifier notifier;
    BoxSeen seen;
    answerBox(seen, "OK");
    notifier.message("株ぽるてむ（株価更新終了）", "終了しました。", MessageIcon::Warning);
    EXPECT_EQ(seen.title, QStringLiteral("株ぽるてむ（株価更新終了）"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    // Compares the whole list, so a second button beside OK would fail too.
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

TEST(QtNotifier, FileFiltersTakeQtsForm)
{
    // The input is pairs of description and patterns, each part ended by a bar. A pair becomes
    // "description (patterns)", the semicolons between patterns become spaces, and pairs are
    // joined by two semicolons: 更新 with *.txt;*.csv, then 全て with *.*, gives two filters. No pairs
    // give an empty string.
    EXPECT_EQ(qtFileFilter("株価分析ファイル|*.txt|"), "株価分析ファイル (*.txt)");
    EXPECT_EQ(qtFileFilter("更新|*.txt;*.csv|全て|*.*|"), "更新 (*.txt *.csv);;全て (*.*)");
    EXPECT_EQ(qtFileFilter(""), "");
}

TEST(QtNotifier, InputBoxGivesTheTextOrNothing)
{
    qarn::testing::testApplication();
    QtNotifier notifier;
    for (bool accept : {true, false}) {
        QTimer::singleShot(0, [accept] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->labelText(), QStringLiteral("日数"));
            // Differs from the initial "10", so getting the initial text back would show. It is
            // typed in the rejected round as well: cancelling must give nothing, whatever stands
            // in the field.
            box->setTextValue("25");
            accept ? box->accept() : box->reject();
        });
        const auto text = notifier.inputBox("株ぽるてむ（表示日数）", "日数", "10");
        EXPECT_EQ(text, accept ? std::optional<std::string>("25") : std::nullopt);
    }
}

TEST(QtNotifier, TheSaveDialogSavesInTheFolderItIsGiven)
{
    qarn::testing::testApplication();
    QtNotifier notifier;
    const QString folder = QDir::tempPath();
    // Starts as the opposite of what is expected, so the check below fails if the timer never
    // reached the dialog.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString shownfolder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        mode = dialog->acceptMode();
        // Read before the reject, which ends the dialog and lets the blocked call return.
        shownfolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_EQ(notifier.chooseSaveFile("連続ファイル", "連続ファイル|*.txt|", folder.toStdString()), std::nullopt);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(shownfolder, QDir(folder).absolutePath());
}

// Qt's file model writes the system locale's dates and an English "Folder": the dialog
// shows both in Japanese whatever the locale (LANG=C.UTF-8 gave "Folder", "31 Dec 2026").
TEST(QtNotifier, TheFileDialogsColumnsSpeakJapanese)
{
    qarn::testing::testApplication();
    QtNotifier notifier;
    const qarn::testing::TempFolder folder;
    std::filesystem::create_directory(folder / "sub");
    // The time is built as local time and the dialog shows local time, so the expected text is the
    // same in every time zone.
    const auto when = static_cast<time_t>(QDateTime(QDate(2026, 12, 31), QTime(9, 5)).toSecsSinceEpoch());
    // Access and modification time; the second is the one the date column shows.
    const utimbuf times{when, when};
    ASSERT_EQ(utime((folder / "sub").c_str(), &times), 0);
    std::vector<std::string> columns;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QAbstractItemModel* shown = dialog->findChild<QTreeView*>()->model();
        // Looked up anew at each call, since the model fills in the background and the row may not
        // be there yet.
        const auto row = [&] {
            return shown->match(shown->index(0, 0, dialog->findChild<QTreeView*>()->rootIndex()), Qt::DisplayRole, "sub");
        };
        // Keeps events running while it waits, without which the folder would not load. On a
        // timeout the columns stay empty, the dialog is still rejected, and the comparison after
        // the call fails.
        if (QTest::qWaitFor([&] { return !row().isEmpty(); })) {
            const QModelIndex sub = row().first();
            // Column 2 is the type and 3 the date; the size in column 1 is left out. The hour is
            // expected without a leading zero, 9:05.
            for (int column = 2; column <= 3; ++column) {
                columns.push_back(sub.siblingAtColumn(column).data().toString().toStdString());
            }
        }
        dialog->reject();
    });
    EXPECT_EQ(notifier.chooseFile("連続ファイル", "連続ファイル|*.txt|", folder.path().string()), std::nullopt);
    EXPECT_EQ(columns, (std::vector<std::string>{"フォルダ", "2026/12/31 9:05"}));
}

// The widths a row's entries need in the dialog's list, by column: the text in the view's
// font beside the style's margins, and the name's icon.
std::vector<int> entrywidths(const QTreeView& view, const QModelIndex& row)
{
    const QFontMetrics metrics(view.font());
    // One pixel more than the style's focus margin, on both sides: a margin of 2 gives 2 * (2 + 1)
    // = 6.
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    // Carries a margin of its own, so with a margin of 6 and an icon of 16 the name column needs
    // its text plus 28, the others their text plus 6.
    const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view) + margin;
    std::vector<int> widths;
    for (int column = 0; column < view.header()->count(); ++column) {
        const QString text = row.siblingAtColumn(column).data().toString();
        widths.push_back(metrics.horizontalAdvance(text) + margin + (column == 0 ? icon : 0));
    }
    return widths;
}

// The entries of the dialog's list that their columns cut, and a note when the columns run
// out of view; empty when every entry stands whole.
std::string cutentries(const QTreeView& view)
{
    std::string cut;
    // Counts the rows loaded so far, so an empty result means something only once the folder is
    // complete.
    for (int row = 0; row < view.model()->rowCount(view.rootIndex()); ++row) {
        const QModelIndex entry = view.model()->index(row, 0, view.rootIndex());
        const std::vector<int> needed = entrywidths(view, entry);
        for (int column = 0; column < static_cast<int>(needed.size()); ++column) {
            if (view.header()->sectionSize(column) < needed[static_cast<std::size_t>(column)]) {
                cut += entry.siblingAtColumn(column).data().toString().toStdString() + "\n";
            }
        }
    }
    // The header's length is the sum of its columns; the viewport is the part of the view that
    // shows them.
    if (view.header()->length() > view.viewport()->width()) {
        cut += "(the columns run out of view)\n";
    }
    return cut;
}

// Set in the environment of the child runs. It sends them to the dialog part of the test; without
// it each child would start children of its own.
constexpr const char* kLocaleRun = "QARN_DIALOG_LOCALE_RUN";

// Every column of the file dialog is as wide as its longest entry when the dialog opens, and
// all of them are in view. Qt's English samples gave the type, size and date columns less
// room than the Japanese entries need under LANG=C.UTF-8 and en_US.UTF-8 (「平…ト」, 「40…イト」,
// 「2026/1… 18:51」): the test runs itself again under each.
TEST(QtNotifier, TheFileDialogsColumnsHoldTheirLongestEntries)
{
    // The parent's branch: it opens no dialog itself, and passes when both children do. A new
    // process is needed because the locale is taken from the environment at the start.
    if (std::getenv(kLocaleRun) == nullptr) {
        for (const char* lang : {"C.UTF-8", "en_US.UTF-8"}) {
            QProcess run;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
            environment.insert(QString::fromLatin1(kLocaleRun), QStringLiteral("1"));
            run.setProcessEnvironment(environment);
            run.setProcessChannelMode(QProcess::MergedChannels);
            const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
            // The link names the program now running, so the child is this same test program,
            // filtered down to this one test.
            run.start(QStringLiteral("/proc/self/exe"),
                      {QStringLiteral("--gtest_filter=%1.%2").arg(self.test_suite_name(), self.name())});
            ASSERT_TRUE(run.waitForFinished(120000)) << lang;
            // The exit code counts only after a normal exit, so a crash is checked for separately.
            // The child's merged output goes into the failure message.
            EXPECT_TRUE(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
                << "under LANG=" << lang << ":\n" << run.readAll().toStdString();
        }
        return;
    }
    app::programbehaviourskeep(qarn::testing::testApplication());  // as the program's start does
    const qarn::testing::TempFolder folder;
    std::filesystem::create_directory(folder / "sub");
    // Each stream is a temporary, closed at the end of its statement, so the times set further
    // down are not overwritten by a late write.
    std::ofstream(folder / "qarn.chk") << std::string(40, 'x');
    std::ofstream(folder / "連続ファイル.txt") << std::string(123456, 'x');
    const auto when = static_cast<time_t>(QDateTime(QDate(2026, 12, 31), QTime(18, 51)).toSecsSinceEpoch());
    const utimbuf times{when, when};
    for (const char* name : {"sub", "qarn.chk", "連続ファイル.txt"}) {
        ASSERT_EQ(utime((folder / name).c_str(), &times), 0);
    }
    QtNotifier notifier;
    // Not empty from the start: if the timer finds no dialog or the three entries never load, the
    // test fails with this text.
    std::string cut = "(the dialog was not seen)";
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QTreeView& view = *dialog->findChild<QTreeView*>();
        // Three rows are the folder and the two files. After that the widths get two seconds to
        // settle; if entries are still cut, their texts become the failure message.
        if (QTest::qWaitFor([&] { return view.model()->rowCount(view.rootIndex()) == 3; })) {
            // The columns take their widths once the folder has loaded.
            cut = QTest::qWaitFor([&] { return cutentries(view).empty(); }, 2000) ? std::string() : cutentries(view);
        }
        dialog->reject();
    });
    EXPECT_EQ(notifier.chooseFile("連続ファイル", "", folder.path().string()), std::nullopt);
    EXPECT_TRUE(cut.empty()) << cut;
}

// The wait cursor lasts as long as the Hourglass object: set by its constructor, still there for
// the events handled inside the block, and gone when the block ends.
TEST(QtNotifier, HourglassSetsAndRestoresTheWaitCursor)
{
    qarn::testing::testApplication();
    QtNotifier notifier;
    {
        Hourglass busy(notifier);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        notifier.yieldToEvents();
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace qarn::platform
