#pragma once
// The windows' sound player over Qt Multimedia. Wave files play through a sound effect;
// Qt Multimedia decodes no MIDI files, so a MIDI sound is skipped.

#include <memory>

#include "platform/sound_player.h"

class QSoundEffect;

namespace qarn::platform {

class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    bool play(const std::string& path, SoundKind kind) override;

private:
    std::unique_ptr<QSoundEffect> wave_;
};

}  // namespace qarn::platform
