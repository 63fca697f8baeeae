#pragma once
// A sound: a file under assets/Audio/ or a placeholder made in code. A clip
// knows its length without a sound device (tests and the silent mixer rely on
// it); the mixer's copy of its samples is made when it is first played.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static constexpr int kSampleRate = 44100;
    // Mono 16-bit samples at kSampleRate.
    using Samples = std::vector<int16_t>;
    using Synth = std::function<Samples()>;

    // A clip whose samples `synth` makes on first use; `seconds` is its length.
    static std::shared_ptr<AudioClip> Generated(std::string name, double seconds, Synth synth);
    // A sound file (.ogg or .wav). Null when the file is missing.
    static std::shared_ptr<AudioClip> FromFile(std::string name, std::string path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Seconds; 0 when a file's length could not be read.
    double length() const { return length_; }
    bool isGenerated() const { return path_.empty(); }
    const std::string& path() const { return path_; }
    // The generated samples, made on the first call; empty for file clips.
    const Samples& samples() const;

    // A RIFF/WAVE file of mono 16-bit samples.
    static std::string EncodeWav(const Samples& mono, int sampleRate = kSampleRate);
    // Length in seconds read from a .wav or Ogg Vorbis file's headers, without decoding it.
    static std::optional<double> ReadFileLength(const std::string& path);

    // ---- engine use: the mixer's chunk, loaded on first use; null without an open sound device.
    Mix_Chunk* Native();
    void ReleaseNative();

private:
    AudioClip() = default;
    std::string name_;
    std::string path_;
    double length_ = 0;
    Synth synth_;
    mutable Samples samples_;
    mutable bool synthesised_ = false;
    Mix_Chunk* native_ = nullptr;
    uint64_t nativeGeneration_ = 0;
    bool nativeFailed_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
