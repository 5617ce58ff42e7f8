#pragma once

#include <string>

#include "platform/core/Result.h"

namespace tf {

class Mixer;

// SDL's audio output, pulling the mixer's samples from SDL's audio thread (mono floats). Opening
// may fail (no sound card, no server): the device then stays closed and says why; nothing else
// changes.
class AudioDevice {
public:
    static constexpr int SampleRate = 44100;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // `driver` names SDL's audio driver ("dummy" plays nowhere); empty takes SDL's choice (or
    // SDL_AUDIODRIVER's). A driver chosen by an earlier device still open is shared. The
    // mixer must outlive the device. Fails with the reason when it cannot open; the device then
    // stays closed.
    Result<void> Open(const std::string& driver, Mixer& mixer);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // The driver in use, for messages.
    std::string DriverName() const;

    // Keeps SDL's audio thread out of the mixer while held; does nothing when closed.
    class Lock {
    public:
        explicit Lock(const AudioDevice& device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        unsigned device_;
    };

private:
    static void Pull(void* mixer, unsigned char* stream, int length);

    unsigned device_ = 0;
    bool started_ = false;
};

}  // namespace tf
