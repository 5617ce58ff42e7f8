/*
 * Checks the sound path from recipe to output: SoundClip synthesises samples from a SoundRecipe,
 * Mixer plays clips as voices and sums them into a buffer, and AudioSystem feeds a device from its
 * mixer. The mixer tests call Mix themselves and so need no device or waiting; the last two go
 * through the engine's AudioSystem, where another thread does the pulling.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundRecipe.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

constexpr int Rate = 8000;

SoundRecipe Ping(SoundRecipe::Wave wave) {
    SoundRecipe recipe;
    recipe.wave = wave;
    recipe.pitch = 440.0f;
    recipe.endPitch = 220.0f;
    recipe.duration = 0.25f;
    recipe.attack = 0.02f;
    recipe.release = 0.1f;
    recipe.volume = 0.7f;
    recipe.notes = {0.0f, 7.0f};
    return recipe;
}

TEST(MixerTest, OneSoundFollowsItsEnvelopeAndIsSilentAfterItsEnd) {
    using Wave = SoundRecipe::Wave;
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
        const SoundRecipe recipe = Ping(wave);
        Mixer mixer;
        ASSERT_TRUE(
            mixer.Play(std::make_shared<SoundClip>(SoundClip::Synthesise(recipe, Rate)), 1.0f, 4));
        // Half a second of output for a clip of a quarter, so the second half must be silent: from
        // sample 2000 on, t is at least 0.25 and the envelope is 0.
        std::vector<float> out(Rate / 2);
        mixer.Mix(out);
        float loudest = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            const float bound = SoundClip::Envelope(recipe, t);
            ASSERT_LE(std::abs(out[i]), bound + 1e-6f) << static_cast<int>(wave) << " at " << t;
            loudest = std::max(loudest, std::abs(out[i]));
        }
        EXPECT_GT(loudest, 0.3f) << "it is heard";
        EXPECT_EQ(SoundClip::Envelope(recipe, 0.25f), 0.0f);
        EXPECT_EQ(mixer.Voices(), 0) << "the voice ends with its clip";
        // Filled with ones to show that Mix overwrites the buffer even when no voice plays.
        std::vector<float> after(256, 1.0f);
        mixer.Mix(after);
        EXPECT_EQ(after, std::vector<float>(256, 0.0f));
    }
}

// The limit of 100 per sound is above the 40 attempts, so only MaxVoices can refuse one. The
// voices play the same full-volume square wave in step, so their plain sum would go far beyond 1.
TEST(MixerTest, ManyLoudSoundsAtOnceNeverClip) {
    SoundRecipe recipe = Ping(SoundRecipe::Wave::Square);
    recipe.volume = 1.0f;
    recipe.attack = 0.0f;
    auto clip = std::make_shared<SoundClip>(SoundClip::Synthesise(recipe, Rate));
    Mixer mixer;
    int started = 0;
    for (int i = 0; i < 40; ++i) {
        started += mixer.Play(clip, 1.0f, 100) ? 1 : 0;
    }
    EXPECT_EQ(started, Mixer::MaxVoices);
    std::vector<float> out(Rate / 4);
    mixer.Mix(out);
    for (float sample : out) {
        ASSERT_LE(std::abs(sample), 1.0f);
    }
}

TEST(MixerTest, VoicesPerSoundAndMutingAreHonoured) {
    auto clip =
        std::make_shared<SoundClip>(SoundClip::Synthesise(Ping(SoundRecipe::Wave::Sine), Rate));
    Mixer mixer;
    EXPECT_TRUE(mixer.Play(clip, 0.5f, 2));
    EXPECT_TRUE(mixer.Play(clip, 0.5f, 2));
    EXPECT_FALSE(mixer.Play(clip, 0.5f, 2)) << "two of this sound at most";
    // Muting drops the voices at once, without waiting for a Mix, and they do not come back: after
    // unmuting, the sound has to be played again.
    mixer.SetMuted(true);
    EXPECT_EQ(mixer.Voices(), 0) << "muting stops what plays";
    EXPECT_FALSE(mixer.Play(clip, 0.5f, 2));
    std::vector<float> out(128, 1.0f);
    mixer.Mix(out);
    EXPECT_EQ(out, std::vector<float>(128, 0.0f));
    mixer.SetMuted(false);
    EXPECT_TRUE(mixer.Play(clip, 0.5f, 2));
}

TEST(SoundClipTest, RecipesOutsideTheirRangesAreHeldInThem) {
    SoundRecipe wild = Ping(SoundRecipe::Wave::Sine);
    wild.duration = 1e9f;
    wild.volume = 50.0f;
    wild.attack = -1.0f;
    // NaN compares false with both ends of a range, so an ordinary clamp lets it through; the
    // finite check below covers that.
    wild.pitch = std::nanf("");
    const SoundClip clip = SoundClip::Synthesise(wild, Rate);
    EXPECT_EQ(clip.Samples().size(), static_cast<std::size_t>(SoundClip::MaxDuration * Rate));
    for (float sample : clip.Samples()) {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_LE(std::abs(sample), 1.0f);
    }
}

class AudioSystemTest : public SceneTest {};

TEST_F(AudioSystemTest, TheDummyDriverPullsTheMixer) {
    AudioSystem& audio = engine.System<AudioSystem>();
    EXPECT_TRUE(audio.Play(Ping(SoundRecipe::Wave::Sine)));
    ASSERT_TRUE(audio.Device().IsOpen())
        << (log.Entries().empty() ? std::string() : log.Entries().back().message);
    EXPECT_EQ(audio.Device().DriverName(), "dummy");
    // SDL's audio thread pulls samples even from the dummy driver.
    for (int i = 0; i < 200 && audio.GetMixer().Mixed() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(audio.GetMixer().Mixed(), 0u);
}

TEST_F(AudioSystemTest, ADeviceThatCannotOpenLeavesTheGameSilent) {
    AudioSystem& broken = engine.System<AudioSystem>();
    // The driver is chosen before the first Play. Both calls must return false, the second one
    // too, after the first has already failed.
    broken.UseDriver("no-such-driver");
    EXPECT_FALSE(broken.Play(Ping(SoundRecipe::Wave::Sine)));
    EXPECT_FALSE(broken.Play(Ping(SoundRecipe::Wave::Sine)));
    EXPECT_TRUE(log.Contains("sound is off"));
}

}  // namespace
}  // namespace tf::testing
