/*
 * Feeds a Mixer's samples to SDL's audio output. Open starts the audio subsystem, then a device
 * whose callback, Pull, has the mixer fill each buffer on SDL's thread. Close undoes both steps in
 * reverse, going by device_ and started_, so it also suits a half-finished Open or a repeated
 * call.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <span>

#include "platform/audio/Mixer.h"

namespace tf {

AudioDevice::~AudioDevice() {
    Close();
}

void AudioDevice::Pull(void* mixer, unsigned char* stream, int length) {
    // SDL gives the length in bytes: 4096 bytes make 1024 floats.
    const auto count = static_cast<std::size_t>(length) / sizeof(float);
    static_cast<Mixer*>(mixer)->Mix(std::span<float>(reinterpret_cast<float*>(stream), count));
}

Result<void> AudioDevice::Open(const std::string& driver, Mixer& mixer) {
    Close();
    // Only the first start of SDL's audio chooses the driver; later ones share it.
    if (driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    }
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started_) {
        return Problem{.message = std::string("SDL audio does not start: ") + SDL_GetError()};
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Pull;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // The final 0 allows no changes to the format, so SDL converts for the hardware and Pull can
    // count on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Problem problem{.message = std::string("no audio device: ") + SDL_GetError()};
        // Gives back the subsystem started above; the message already holds its copy of SDL's
        // error.
        Close();
        return problem;
    }
    // SDL opens devices paused; Pull is not called until this.
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_ = false;
    }
}

std::string AudioDevice::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "none";
}

AudioDevice::Lock::Lock(const AudioDevice& device) : device_(device.device_) {
    if (device_ != 0) {
        SDL_LockAudioDevice(device_);
    }
}

AudioDevice::Lock::~Lock() {
    if (device_ != 0) {
        SDL_UnlockAudioDevice(device_);
    }
}

}  // namespace tf
