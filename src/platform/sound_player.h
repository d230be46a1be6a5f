#pragma once
// Playing a sound file: the windows install the Qt player, tests a recording one. A sound
// is only ever played, never run, whatever its path names; a file that is missing or
// cannot be played is skipped, and the caller goes on as if it had played.

#include <string>
#include <utility>
#include <vector>

namespace qarn::platform {

enum class SoundKind { wave, midi };

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    /// Starts the file playing and returns at once (a MIDI file ends the MIDI sound before
    /// it); false when the file was skipped.
    virtual bool play(const std::string& path, SoundKind kind) = 0;
};

/// The player in use: the one installed last, or one that plays nothing.
SoundPlayer& soundplayer();

/// Installs a player for the lifetime of the object, then restores the one before.
class SoundPlayerScope {
public:
    explicit SoundPlayerScope(SoundPlayer& installed);
    ~SoundPlayerScope();
    SoundPlayerScope(const SoundPlayerScope&) = delete;
    SoundPlayerScope& operator=(const SoundPlayerScope&) = delete;

private:
    SoundPlayer* previous_;
};

/// A player for tests: keeps what it was asked to play, in order.
class RecordingSoundPlayer : public SoundPlayer {
public:
    bool play(const std::string& path, SoundKind kind) override
    {
        played.emplace_back(path, kind);
        return true;
    }
    std::vector<std::pair<std::string, SoundKind>> played;
};

}  // namespace qarn::platform
