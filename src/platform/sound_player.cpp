/*
 * Holds one shared pointer to the player in use, silent at first; scopes replace and restore it,
 * so they must end in the reverse order of their making.
 */
#include "platform/sound_player.h"

namespace qarn::platform {

namespace {

class SilentPlayer : public SoundPlayer {
public:
    bool play(const std::string&, SoundKind) override { return false; }
};

SilentPlayer silent;
SoundPlayer* installedplayer = &silent;

}  // namespace

SoundPlayer& soundplayer() { return *installedplayer; }

SoundPlayerScope::SoundPlayerScope(SoundPlayer& player) : previous_(installedplayer) { installedplayer = &player; }

SoundPlayerScope::~SoundPlayerScope() { installedplayer = previous_; }

}  // namespace qarn::platform
