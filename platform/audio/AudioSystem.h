#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/core/EngineSystem.h"

namespace tf {

class Engine;
struct SoundRecipe;

// The game's sound: clips made from recipes (each made once and shared), played through the
// mixer into SDL's audio device. The device opens at the first sound, on SDL's "dummy" driver
// unless the program asks for the real one, so tests and headless runs never need a sound card;
// a device that cannot open leaves the game silent, said once in the log, and nothing fails.
// engine.System<AudioSystem>().
class AudioSystem final : public EngineSystem {
public:
    static constexpr const char* DummyDriver = "dummy";

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // The SDL driver to open at the next first sound ("" is SDL's own choice, a real device).
    void UseDriver(std::string driver) { driver_ = std::move(driver); }

    // Starts the recipe's sound at `gain`, unless muted or `maxVoices` of it already play.
    bool Play(const SoundRecipe& recipe, float gain = 1.0f, int maxVoices = 4);
    std::shared_ptr<const SoundClip> Clip(const SoundRecipe& recipe);

    void SetMuted(bool muted);
    bool Muted() const { return mixer_.Muted(); }

    // For tests: what the device pulls from, and the device itself.
    Mixer& GetMixer() { return mixer_; }
    const AudioDevice& Device() const { return device_; }

private:
    bool EnsureOpen();

    std::string driver_ = DummyDriver;
    Mixer mixer_;
    AudioDevice device_;
    bool tried_ = false;
    std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
};

}  // namespace tf
