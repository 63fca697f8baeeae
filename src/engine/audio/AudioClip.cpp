/*
 * Makes clips from files or synth functions and works out their length without a sound device, by
 * reading WAV or Ogg headers. Native turns a clip into a mixer chunk on first use: generated
 * samples are wrapped as an in-memory WAV, files are loaded by path. The chunk and any load
 * failure are tied to the mixer's generation, so a new device starts afresh.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {

// Little-endian: bytes 44 AC 00 00 (hex) give 44100. The cast to uint8_t stops bytes above 7F from
// sign-extending. The caller must make sure that at + bytes lies within the string.
uint32_t ReadLE(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

void WriteLE(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// RIFF/WAVE: the "fmt " chunk's byte rate and the "data" chunk's size.
std::optional<double> WavLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    uint32_t byteRate = 0;
    size_t at = 12;
    // Walks the chunks, each an id and a size of 4 bytes followed by the body, until "data" is
    // found.
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = ReadLE(b, at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= b.size()) byteRate = ReadLE(b, body + 8, 4);
        if (id == "data") {
            // The rate must come first: a "data" chunk before any usable "fmt " gives no length.
            if (byteRate == 0) return std::nullopt;
            size_t available = b.size() - body;
            // The stated size is capped at the bytes present, so a cut-off file gives the length
            // it really holds. 88200 bytes at 88200 per second make 1 second.
            return static_cast<double>(std::min<size_t>(size, available)) / byteRate;
        }
        // Chunks are padded to an even size: a body of 5 bytes is followed by one filler byte.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Ogg Vorbis: the sample rate from the identification header, the sample count
// from the granule position of the last page.
std::optional<double> OggLength(const std::string& b) {
    if (b.size() < 64 || b.compare(0, 4, "OggS") != 0) return std::nullopt;
    size_t id = b.find("\x01vorbis");
    if (id == std::string::npos || id + 16 > b.size()) return std::nullopt;
    // The rate follows the 7-byte signature, a 4-byte version and a 1-byte channel count, hence
    // offset 12.
    uint32_t rate = ReadLE(b, id + 12, 4);
    if (rate == 0) return std::nullopt;
    size_t last = b.rfind("OggS");
    if (last == std::string::npos || last + 14 > b.size()) return std::nullopt;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<uint8_t>(b[last + 6 + i]);
    // All bits set means that no packet ends on this page, so it carries no sample position.
    if (granule == ~0ull) return std::nullopt;
    return static_cast<double>(granule) / rate;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Generated(std::string name, double seconds, Synth synth) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = seconds;
    clip->synth_ = std::move(synth);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, std::string path) {
    // With an error code passed in, a failed lookup gives false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->path_ = std::move(path);
    auto length = ReadFileLength(clip->path_);
    if (!length) Log::Warning("audio: cannot read the length of " + clip->path_);
    clip->length_ = length.value_or(0);
    return clip;
}

AudioClip::~AudioClip() { ReleaseNative(); }

const AudioClip::Samples& AudioClip::samples() const {
    if (!synthesised_) {
        // Set before the synth runs, so an empty result is not made again on every call.
        synthesised_ = true;
        if (synth_) samples_ = synth_();
    }
    return samples_;
}

std::string AudioClip::EncodeWav(const Samples& mono, int sampleRate) {
    std::string out;
    uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 2);
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, so 36 plus the data.
    WriteLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    WriteLE(out, 16, 4);
    WriteLE(out, 1, 2);  // PCM
    WriteLE(out, 1, 2);  // mono
    WriteLE(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, with 2 bytes per mono sample: 44100 gives 88200.
    WriteLE(out, static_cast<uint32_t>(sampleRate * 2), 4);
    WriteLE(out, 2, 2);
    WriteLE(out, 16, 2);
    out += "data";
    WriteLE(out, dataBytes, 4);
    for (int16_t s : mono) WriteLE(out, static_cast<uint16_t>(s), 2);
    return out;
}

std::optional<double> AudioClip::ReadFileLength(const std::string& path) {
    auto bytes = ReadWhole(path);
    if (!bytes) return std::nullopt;
    if (auto wav = WavLength(*bytes)) return wav;
    return OggLength(*bytes);
}

Mix_Chunk* AudioClip::Native() {
    AudioMixer::Open();
    // Returns before any failure is recorded, so a clip asked for while silent can still load
    // later.
    if (AudioMixer::isSilent()) return nullptr;
    if (native_ && nativeGeneration_ == AudioMixer::generation()) return native_;
    native_ = nullptr;  // a chunk of an older device is gone with it
    // A failed load is remembered for this device, so it is neither retried nor logged again at
    // each call.
    if (nativeFailed_ && nativeGeneration_ == AudioMixer::generation()) return nullptr;
    nativeGeneration_ = AudioMixer::generation();
    if (isGenerated()) {
        std::string wav = EncodeWav(samples());
        // The final 1 lets the mixer close the memory stream. The chunk gets its own converted
        // samples, so the local string may go afterwards.
        native_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else {
        native_ = Mix_LoadWAV(path_.c_str());
    }
    nativeFailed_ = native_ == nullptr;
    if (!native_) {
        Log::Warning("audio: cannot load " + (isGenerated() ? name_ : path_) + ": " + Mix_GetError());
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The loaded chunk is already in the device's format, so its byte count gives the length:
    // 176400 bytes at 44100 Hz, stereo, 16-bit, make 1 second. This replaces the length read from
    // the headers.
    if (!isGenerated() && Mix_QuerySpec(&freq, &format, &channels) && freq > 0)
        length_ = static_cast<double>(native_->alen) / (freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    // shared_from_this needs a shared_ptr owner, which both factories provide.
    AudioMixer::TrackChunk(shared_from_this());
    return native_;
}

void AudioClip::ReleaseNative() {
    // The chunk is freed only while its device lives; clearing the pointer makes a second call do
    // nothing.
    if (native_ && AudioMixer::DeviceLive(nativeGeneration_)) Mix_FreeChunk(native_);
    native_ = nullptr;
}

}  // namespace engine
