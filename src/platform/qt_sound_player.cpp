#include "platform/qt_sound_player.h"

#include <QSoundEffect>
#include <QUrl>
#include <filesystem>
#include <system_error>

namespace qarn::platform {

QtSoundPlayer::QtSoundPlayer() : wave_(std::make_unique<QSoundEffect>()) {}

QtSoundPlayer::~QtSoundPlayer() = default;

bool QtSoundPlayer::play(const std::string& path, SoundKind kind)
{
    std::error_code error;
    if (kind != SoundKind::wave || !std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    // The path names a local file only: a sound text never reaches a scheme or a program.
    wave_->stop();
    wave_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    wave_->play();
    return true;
}

}  // namespace qarn::platform
