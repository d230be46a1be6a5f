#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <utime.h>

#include <filesystem>

#include <functional>

#include "platform/qt_notifier.h"
#include "platform/qt_title_room.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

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
    titleroomkeep(qarn::testing::testApplication());  // as the program's start does
    QtNotifier notifier;
    const QString title = QStringLiteral("株ぽるてむ（株価更新終了）");
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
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
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

TEST(QtNotifier, FileFiltersTakeQtsForm)
{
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
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString shownfolder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        mode = dialog->acceptMode();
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
    const auto when = static_cast<time_t>(QDateTime(QDate(2026, 12, 31), QTime(9, 5)).toSecsSinceEpoch());
    const utimbuf times{when, when};
    ASSERT_EQ(utime((folder / "sub").c_str(), &times), 0);
    std::vector<std::string> columns;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QAbstractItemModel* shown = dialog->findChild<QTreeView*>()->model();
        const auto row = [&] {
            return shown->match(shown->index(0, 0, dialog->findChild<QTreeView*>()->rootIndex()), Qt::DisplayRole, "sub");
        };
        if (QTest::qWaitFor([&] { return !row().isEmpty(); })) {
            const QModelIndex sub = row().first();
            for (int column = 2; column <= 3; ++column) {
                columns.push_back(sub.siblingAtColumn(column).data().toString().toStdString());
            }
        }
        dialog->reject();
    });
    EXPECT_EQ(notifier.chooseFile("連続ファイル", "連続ファイル|*.txt|", folder.path().string()), std::nullopt);
    EXPECT_EQ(columns, (std::vector<std::string>{"フォルダ", "2026/12/31 9:05"}));
}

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
