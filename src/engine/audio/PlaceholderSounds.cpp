#include "engine/audio/PlaceholderSounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kRate = AudioClip::kSampleRate;

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A sine oscillator stepped by recurrence (much cheaper than std::sin per sample).
class Sine {
public:
    Sine(double hz, double phase = 0)
        : k_(2 * std::cos(kTwoPi * hz / kRate)),
          prev_(std::sin(phase - kTwoPi * hz / kRate)),
          cur_(std::sin(phase)) {}
    double Next() {
        double out = cur_;
        double next = k_ * cur_ - prev_;
        prev_ = cur_;
        cur_ = next;
        return out;
    }

private:
    double k_, prev_, cur_;
};

// A float buffer that notes are added into; loops wrap their tails to the start.
class Mix {
public:
    Mix(double seconds, bool wrap)
        : buf_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), wrap_(wrap) {}

    // A struck note: quick attack, exponential decay, a soft second partial.
    void Bell(double start, double hz, double decay, double amp, double brightness = 0.3) {
        double life = std::min(6.0 / decay, Seconds());
        Sine p1(hz), p2(2 * hz), p3(3.01 * hz);
        double fall = std::exp(-decay / kRate), e1 = 1, e2 = brightness, e3 = 0.08;
        for (int i = 0, n = static_cast<int>(life * kRate); i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            double v = e1 * p1.Next() + e2 * p2.Next() + e3 * p3.Next();
            e1 *= fall;
            e2 *= fall * fall * fall;
            e3 *= fall * fall * fall * fall;
            Add(start + t, amp * std::min(1.0, t / 0.004) * v);
        }
    }

    // A held chord with raised-cosine fades, so overlapping chords sum to an even level.
    void Pad(double start, double length, double fade, const std::vector<int>& notes, double amp) {
        for (int note : notes) {
            double hz = MidiToHz(note);
            Sine p1(hz), p2(hz * 1.0035, 1.3), p3(hz * 2);
            for (int i = 0, n = static_cast<int>(length * kRate); i < n; ++i) {
                double t = static_cast<double>(i) / kRate;
                double env = 1.0;
                if (t < fade) env = std::pow(std::sin(kTwoPi / 4 * t / fade), 2);
                if (t > length - fade) env = std::pow(std::sin(kTwoPi / 4 * (length - t) / fade), 2);
                double v = p1.Next() + 0.45 * p2.Next() + 0.18 * p3.Next();
                Add(start + t, amp * env * v / notes.size());
            }
        }
    }

    // A pitch that falls quickly, for a click.
    void Tick(double start, double fromHz, double toHz, double sweep, double decay, double amp) {
        double phase = 0;
        for (int i = 0, n = static_cast<int>(std::min(8.0 / decay, Seconds()) * kRate); i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            double hz = toHz + (fromHz - toHz) * std::exp(-t / sweep);
            phase += kTwoPi * hz / kRate;
            Add(start + t, amp * std::exp(-decay * t) * std::min(1.0, t / 0.0005) * std::sin(phase));
        }
    }

    // Peaks at `peak` of full scale; one-shot sounds end on silence.
    AudioClip::Samples Finish(double peak) {
        double top = 1e-9;
        for (double v : buf_) top = std::max(top, std::fabs(v));
        if (!wrap_) {
            size_t fade = std::min(buf_.size(), static_cast<size_t>(0.008 * kRate));
            for (size_t i = 0; i < fade; ++i) buf_[buf_.size() - 1 - i] *= static_cast<double>(i) / fade;
        }
        AudioClip::Samples out(buf_.size());
        for (size_t i = 0; i < buf_.size(); ++i)
            out[i] = static_cast<int16_t>(std::lround(std::clamp(buf_[i] / top * peak, -1.0, 1.0) * 32767));
        return out;
    }

private:
    double Seconds() const { return static_cast<double>(buf_.size()) / kRate; }
    void Add(double t, double v) {
        long i = std::lround(t * kRate);
        long n = static_cast<long>(buf_.size());
        if (wrap_) i = ((i % n) + n) % n;
        if (i >= 0 && i < n) buf_[static_cast<size_t>(i)] += v;
    }
    std::vector<double> buf_;
    bool wrap_;
};

// Four chords of two seconds with a slow bass and a few bell notes on top.
AudioClip::Samples Loop(const std::vector<std::vector<int>>& chords, bool tense) {
    const double bar = 2.0, fade = 0.8;
    Mix m(bar * chords.size(), true);
    for (size_t c = 0; c < chords.size(); ++c) {
        const auto& ch = chords[c];
        double start = c * bar;
        m.Pad(start - fade / 2, bar + fade, fade, ch, tense ? 0.75 : 1.0);
        if (tense) {
            for (int k = 0; k < 8; ++k) m.Bell(start + k * 0.25, MidiToHz(ch[0] - 12), 7.0, 0.45, 0.15);
            m.Bell(start, MidiToHz(ch[0] + 12), 2.5, 0.3);
            m.Bell(start + 0.75, MidiToHz(ch[2] + 12), 2.5, 0.26);
            m.Bell(start + 1.5, MidiToHz(ch[1] + 12), 2.5, 0.24);
        } else {
            m.Bell(start, MidiToHz(ch[0] - 12), 1.4, 0.5, 0.1);
            m.Bell(start + 1.0, MidiToHz(ch[0] - 12), 1.8, 0.3, 0.1);
            m.Bell(start + 0.5, MidiToHz(ch[2] + 12), 2.0, 0.22);
            m.Bell(start + 1.5, MidiToHz(ch[1] + 12), 2.0, 0.2);
        }
    }
    return m.Finish(0.2);
}

AudioClip::Samples Synthesise(PlaceholderSound kind) {
    double len = PlaceholderSounds::LengthOf(kind);
    switch (kind) {
        case PlaceholderSound::Click: {
            Mix m(len, false);
            m.Tick(0, 2600, 1100, 0.004, 160, 1.0);
            m.Tick(0, 420, 180, 0.01, 70, 0.45);
            return m.Finish(0.3);
        }
        case PlaceholderSound::OpenChime: {
            Mix m(len, false);
            m.Bell(0, MidiToHz(81), 9, 0.8);     // A5
            m.Bell(0.07, MidiToHz(88), 8, 0.7);  // E6
            return m.Finish(0.24);
        }
        case PlaceholderSound::CloseChime: {
            Mix m(len, false);
            m.Bell(0, MidiToHz(88), 9, 0.7);     // E6
            m.Bell(0.07, MidiToHz(81), 8, 0.8);  // A5
            return m.Finish(0.22);
        }
        case PlaceholderSound::Fanfare: {
            Mix m(len, false);
            int notes[] = {72, 76, 79, 84};  // C E G C
            for (int i = 0; i < 4; ++i) m.Bell(i * 0.12, MidiToHz(notes[i]), i == 3 ? 2.6 : 6, 0.8);
            m.Bell(0.36, MidiToHz(76), 2.8, 0.4);
            return m.Finish(0.25);
        }
        case PlaceholderSound::Lament: {
            Mix m(len, false);
            int notes[] = {67, 63, 60};  // G Eb C
            for (int i = 0; i < 3; ++i) m.Bell(i * 0.28, MidiToHz(notes[i]), i == 2 ? 2.2 : 4.5, 0.8, 0.12);
            return m.Finish(0.22);
        }
        case PlaceholderSound::CalmLoop:
            return Loop({{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, false);
        case PlaceholderSound::TenseLoop:
            return Loop({{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}}, true);
        case PlaceholderSound::Blip: {
            Mix m(len, false);
            m.Bell(0, 880, 28, 1.0, 0.2);
            return m.Finish(0.24);
        }
    }
    return {};
}

}  // namespace

PlaceholderSound PlaceholderSounds::KindFor(const std::string& name) {
    std::string n = name;
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto has = [&](const char* part) { return n.find(part) != std::string::npos; };
    if (has("click") || has("button") || has("tap")) return PlaceholderSound::Click;
    if (has("close")) return PlaceholderSound::CloseChime;  // before "lose", which it contains
    if (has("open")) return PlaceholderSound::OpenChime;
    if (has("win") || has("victory") || has("success")) return PlaceholderSound::Fanfare;
    if (has("lose") || has("defeat") || has("fail")) return PlaceholderSound::Lament;
    if (has("fight") || has("battle")) return PlaceholderSound::TenseLoop;
    if (has("bg") || has("music") || has("city") || has("theme") || has("loop"))
        return PlaceholderSound::CalmLoop;
    return PlaceholderSound::Blip;
}

double PlaceholderSounds::LengthOf(PlaceholderSound kind) {
    switch (kind) {
        case PlaceholderSound::Click:
            return 0.06;
        case PlaceholderSound::OpenChime:
            return 0.5;
        case PlaceholderSound::CloseChime:
            return 0.45;
        case PlaceholderSound::Fanfare:
            return 1.4;
        case PlaceholderSound::Lament:
            return 1.6;
        case PlaceholderSound::CalmLoop:
        case PlaceholderSound::TenseLoop:
            return 8.0;
        case PlaceholderSound::Blip:
            return 0.15;
    }
    return 0.15;
}

bool PlaceholderSounds::Loops(PlaceholderSound kind) {
    return kind == PlaceholderSound::CalmLoop || kind == PlaceholderSound::TenseLoop;
}

AudioClipPtr PlaceholderSounds::Make(const std::string& name) { return Make(name, KindFor(name)); }

AudioClipPtr PlaceholderSounds::Make(const std::string& name, PlaceholderSound kind) {
    return AudioClip::Generated(name, LengthOf(kind), [kind] { return Synthesise(kind); });
}

}  // namespace engine
