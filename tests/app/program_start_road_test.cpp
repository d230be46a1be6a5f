// The program's start as the user meets it before any window: its messages in boxes on the
// screen, Qt's own dialogs in Japanese, its sounds played.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>

#include "app/qt_program_start.h"
#include "platform/notifier.h"
#include "platform/sound_player.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

/// Runs look on the modal window once it is open, then closes it.
void onmodalopen(const std::function<void(QWidget&)>& look)
{
    QTimer::singleShot(0, [look] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            onmodalopen(look);  // not open yet
            return;
        }
        look(*modal);
        modal->close();
    });
}

/// The texts of the window's buttons.
QStringList buttontexts(const QWidget& window)
{
    QStringList texts;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    return texts;
}

/// A wave file of a tenth of a second's silence, 8-bit mono at 8,000 samples a second.
std::string silentwave()
{
    const auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xff);
        }
        return out;
    };
    const std::uint32_t samples = 800;
    return "RIFF" + le(36 + samples, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) +
           le(1, 2) + le(8, 2) + "data" + le(samples, 4) + std::string(samples, '\x80');
}

TEST(ProgramStartRoad, TheProgramsMessagesShowInBoxesAndQtsDialogsSpeakJapanese)
{
    const app::ProgramStart start(testApplication());
    const TempFolder folder;

    QString boxtext;
    onmodalopen([&](QWidget& modal) {
        if (const auto* box = qobject_cast<QMessageBox*>(&modal)) {
            boxtext = box->text();
        }
    });
    platform::notifier().message(platform::programtitle, "株価更新が終了しました。", platform::MessageIcon::Information);
    EXPECT_EQ(boxtext.toStdString(), "株価更新が終了しました。") << "a box on the screen, not a line on the standard error";

    QStringList dialogbuttons;
    onmodalopen([&](QWidget& modal) {
        if (qobject_cast<QFileDialog*>(&modal) != nullptr) {
            dialogbuttons = buttontexts(modal);
        }
    });
    EXPECT_EQ(platform::notifier().chooseFile("株価分析ファイル", "株価分析ファイル|*.txt|", folder.path().string()),
              std::nullopt);
    EXPECT_TRUE(dialogbuttons.contains(QStringLiteral("キャンセル"))) << dialogbuttons.join(", ").toStdString();
    EXPECT_FALSE(dialogbuttons.contains(QStringLiteral("Cancel"))) << dialogbuttons.join(", ").toStdString();
}

TEST(ProgramStartRoad, TheProgramsSoundsArePlayed)
{
    const app::ProgramStart start(testApplication());
    const TempFolder folder;
    writeBytes(folder / "hit.wav", silentwave());
    EXPECT_TRUE(platform::soundplayer().play((folder / "hit.wav").string(), platform::SoundKind::wave))
        << "the wave file was skipped";
}

}  // namespace
}  // namespace qarn::testing
