#include "platform/sound_player.h"

namespace qarn::platform {

namespace {

class SilentPlayer : public SoundPlayer {
public:
    bool play(const std::string&, SoundKind) override { return false; }
};

SilentPlayer silent;
SoundPlayer* installed = &silent;

}  // namespace

SoundPlayer& soundplayer() { return *installed; }

SoundPlayerScope::SoundPlayerScope(SoundPlayer& player) : previous_(installed) { installed = &player; }

SoundPlayerScope::~SoundPlayerScope() { installed = previous_; }

}  // namespace qarn::platform
