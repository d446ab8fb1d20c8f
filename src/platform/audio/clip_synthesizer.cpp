#include "platform/audio/clip_synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = ClipSynthesizer::kSampleRate;

// Small private generator so the clips are the same on every run and do not
// disturb the game's own seeded generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    double next() {  // uniform in [-1, 1]
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<double>(s_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t s_;
};

// A sine wave by rotation instead of a sine call per sample: the clips hold
// millions of samples and are made at start-up.
class Sine {
public:
    Sine(double hz) : stepRe_(std::cos(2 * kPi * hz / kRate)), stepIm_(std::sin(2 * kPi * hz / kRate)) {}
    double next() {  // sin(2 pi hz t) at t = 0, 1/rate, 2/rate, ...
        double v = im_;
        double re = re_ * stepRe_ - im_ * stepIm_;
        im_ = re_ * stepIm_ + im_ * stepRe_;
        re_ = re;
        return v;
    }

private:
    double re_ = 1, im_ = 0;
    double stepRe_, stepIm_;
};

// sin(k theta) for k = 1..n from sin theta and cos theta (Chebyshev recurrence).
template <int N>
void harmonics(double sinTheta, double cosTheta, double (&out)[N + 1]) {
    out[0] = 0;
    out[1] = sinTheta;
    for (int k = 2; k <= N; ++k) out[k] = 2 * cosTheta * out[k - 1] - out[k - 2];
}

// A buffer that wraps around: whatever is written past its end lands at its
// start, so the result is periodic and loops without a seam.
struct LoopBuffer {
    std::vector<double> x;
    explicit LoopBuffer(std::size_t n) : x(n, 0.0) {}
    void add(std::size_t i, double v) { x[i % x.size()] += v; }
};

// One-pole low-pass run twice round the loop so the filter state at the start
// equals the state at the end (the second pass is the steady, periodic one).
void loopLowPass(std::vector<double>& x, double cutoffHz) {
    double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
    double y = 0;
    for (double v : x) y += a * (v - y);
    for (double& v : x) {
        y += a * (v - y);
        v = y;
    }
}

// Removes the mean so a loop does not carry a DC offset into its crossings.
void removeMean(std::vector<double>& x) {
    double m = 0;
    for (double v : x) m += v;
    m /= static_cast<double>(x.size());
    for (double& v : x) v -= m;
}

void normalize(std::vector<double>& x, double peak) {
    double mx = 0;
    for (double v : x) mx = std::max(mx, std::abs(v));
    if (mx <= 0) return;
    for (double& v : x) v *= peak / mx;
}

// Rotates a periodic signal so that it starts on the rising zero crossing
// (within the first `searchSamples`) whose two neighbours are closest to
// zero: the first and last samples are then both near silence.
void startAtZeroCrossing(std::vector<double>& x, std::size_t searchSamples) {
    std::size_t n = x.size();
    std::size_t best = 0;
    double bestScore = 1e9;
    for (std::size_t i = 0; i < std::min(searchSamples, n); ++i) {
        double prev = x[(i + n - 1) % n], cur = x[i];
        if (prev <= 0 && cur > 0) {
            double score = std::abs(prev) + std::abs(cur);  // the jump across the seam
            if (score < bestScore) {
                bestScore = score;
                best = i;
            }
        }
    }
    std::rotate(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(best), x.end());
}

AudioClipPtr makeClip(const char* name, const std::vector<double>& x) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = kRate;
    c->samples.reserve(x.size());
    for (double v : x) c->samples.push_back(static_cast<float>(std::clamp(v, -1.0, 1.0)));
    return c;
}

// Combustion pulses: each firing is a short thump (a damped low resonance plus
// a burst of filtered noise); the six cylinders differ slightly, which gives
// the drone its lumpy, mechanical rhythm.
AudioClipPtr buildDieselDrone() {
    const double seconds = 2.0;
    const int firings = 108;  // 54 Hz firing rate: 1,080 rpm, six cylinders, four-stroke
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    LoopBuffer body(n), hiss(n);
    Noise noise(0x0d1e5e1u);
    const double cylinderGain[6] = {1.0, 0.86, 0.95, 0.80, 0.92, 0.88};
    const double spacing = static_cast<double>(n) / firings;
    const std::size_t pulse = static_cast<std::size_t>(0.045 * kRate);
    for (int f = 0; f < firings; ++f) {
        std::size_t at = static_cast<std::size_t>(std::lround(f * spacing));
        double g = cylinderGain[f % 6];
        for (std::size_t k = 0; k < pulse; ++k) {
            double t = static_cast<double>(k) / kRate;
            double env = std::exp(-t * 95.0);
            double attack = std::min(1.0, t * 2000.0);
            body.add(at + k, g * attack * env * (std::sin(2 * kPi * 95.0 * t) + 0.45 * std::sin(2 * kPi * 190.0 * t)));
            hiss.add(at + k, g * attack * std::exp(-t * 160.0) * noise.next());
        }
    }
    loopLowPass(hiss.x, 900.0);
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        // a steady hum of the rotating mass at half the firing rate under the pulses
        double t = static_cast<double>(i) / kRate;
        x[i] = body.x[i] + 0.9 * hiss.x[i] + 0.25 * std::sin(2 * kPi * 27.0 * t);
    }
    loopLowPass(x, 2500.0);
    removeMean(x);
    normalize(x, 0.8);
    startAtZeroCrossing(x, n);
    return makeClip("diesel drone", x);
}

// A two-stroke outboard: a buzzy saw-like tone at 180 Hz, a resonance of the
// cowling around 1.3 kHz, a faint gear whine and a flutter of 12 Hz.
AudioClipPtr buildOutboardWhine() {
    const std::size_t n = kRate;  // 1 s: every frequency below is a whole number of cycles
    std::vector<double> x(n);
    const double f0 = 180.0;
    constexpr int kHarmonics = 24;
    double gain[kHarmonics + 1];
    for (int k = 1; k <= kHarmonics; ++k)
        gain[k] = (1.0 + 2.5 * std::exp(-std::pow((f0 * k - 1300.0) / 500.0, 2))) / k;
    double h[kHarmonics + 1];
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double theta = 2 * kPi * f0 * t;
        harmonics<kHarmonics>(std::sin(theta), std::cos(theta), h);
        double v = 0;
        for (int k = 1; k <= kHarmonics; ++k) v += gain[k] * h[k];
        v *= 1.0 + 0.18 * std::sin(2 * kPi * 12.0 * t);
        v += 0.35 * std::sin(2 * kPi * 2340.0 * t);
        x[i] = v;
    }
    LoopBuffer hiss(n);
    Noise noise(0x0b0a7u);
    for (std::size_t i = 0; i < n; ++i) hiss.add(i, noise.next());
    loopLowPass(hiss.x, 3000.0);
    for (std::size_t i = 0; i < n; ++i) x[i] += 0.6 * hiss.x[i];
    removeMean(x);
    normalize(x, 0.7);
    startAtZeroCrossing(x, n);
    return makeClip("outboard whine", x);
}

// Two low brassy tones a major third apart, the chord of a river ship's horn,
// with a soft attack, a little vibrato and a fading end.
AudioClipPtr buildShipHorn() {
    const double seconds = 2.5, attack = 0.09, release = 0.45;
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    std::vector<double> x(n);
    const double tones[2] = {110.0, 138.6};
    constexpr int kHarmonics = 14;
    double gain[2][kHarmonics + 1];
    double h[kHarmonics + 1];
    for (int j = 0; j < 2; ++j)
        for (int k = 1; k <= kHarmonics; ++k)
            gain[j][k] = (1.0 + 1.8 * std::exp(-std::pow((tones[j] * k - 600.0) / 300.0, 2))) / std::pow(k, 0.9);
    double phase[2] = {0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int j = 0; j < 2; ++j) {
            double f = tones[j] * (1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t));
            phase[j] += 2 * kPi * f / kRate;
            harmonics<kHarmonics>(std::sin(phase[j]), std::cos(phase[j]), h);
            for (int k = 1; k <= kHarmonics; ++k) v += gain[j][k] * h[k];
        }
        double env = 1.0;
        if (t < attack) env = std::sin(0.5 * kPi * t / attack);
        double tail = seconds - t;
        if (tail < release) env *= std::max(0.0, tail / release) * std::max(0.0, tail / release);
        x[i] = v * env;
    }
    x.front() = 0;
    x.back() = 0;
    normalize(x, 0.85);
    return makeClip("ship horn", x);
}

// A light tune of four bars at 120 beats a minute (C, A minor, F, G) on a
// marimba-like voice over a soft bass; note tails wrap into the start.
AudioClipPtr buildMenuTune() {
    const double beat = 0.5;
    const std::size_t n = static_cast<std::size_t>(16 * beat * kRate);  // 8 s
    LoopBuffer out(n);
    auto midiHz = [](int m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); };
    auto mallet = [&](double startBeat, int midi, double gain) {
        double f = midiHz(midi);
        std::size_t at = static_cast<std::size_t>(std::lround(startBeat * beat * kRate));
        std::size_t len = static_cast<std::size_t>(1.2 * kRate);
        Sine p1(f), p4(4 * f), p10(10 * f);
        const double d1 = std::exp(-4.0 / kRate), d4 = std::exp(-14.0 / kRate), d10 = std::exp(-30.0 / kRate);
        double e1 = 1, e4 = 0.25, e10 = 0.08;  // each partial dies away at its own rate
        for (std::size_t k = 0; k < len; ++k) {
            double t = static_cast<double>(k) / kRate;
            double a = std::min(1.0, t * 400.0);
            double v = e1 * p1.next() + e4 * p4.next() + e10 * p10.next();
            e1 *= d1;
            e4 *= d4;
            e10 *= d10;
            out.add(at + k, gain * a * v);
        }
    };
    auto bass = [&](double startBeat, int midi, double beats) {
        double f = midiHz(midi);
        std::size_t at = static_cast<std::size_t>(std::lround(startBeat * beat * kRate));
        std::size_t len = static_cast<std::size_t>(beats * beat * kRate);
        Sine p1(f), p2(2 * f);
        for (std::size_t k = 0; k < len; ++k) {
            double t = static_cast<double>(k) / kRate;
            double a = std::min(1.0, t * 60.0) * std::min(1.0, (static_cast<double>(len - k) / kRate) * 30.0);
            out.add(at + k, 0.32 * a * (p1.next() + 0.3 * p2.next()));
        }
    };
    // melody in eighths (-1: rest), one bar per chord
    const int melody[4][8] = {
        {72, 76, 79, 76, 74, 76, 72, -1},
        {69, 72, 76, 72, 74, 72, 69, 71},
        {72, 69, 65, 69, 72, 74, 77, 76},
        {74, 71, 67, 71, 74, 77, 76, 74},
    };
    const int roots[4] = {48, 45, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int e = 0; e < 8; ++e)
            if (melody[bar][e] >= 0) mallet(bar * 4 + e * 0.5, melody[bar][e], e % 2 ? 0.45 : 0.6);
        bass(bar * 4, roots[bar], 1.8);
        bass(bar * 4 + 2, roots[bar] + 7, 1.8);
        for (int c = 0; c < 3; ++c) {
            mallet(bar * 4 + 1, chords[bar][c], 0.16);
            mallet(bar * 4 + 3, chords[bar][c], 0.16);
        }
    }
    removeMean(out.x);
    normalize(out.x, 0.75);
    startAtZeroCrossing(out.x, static_cast<std::size_t>(0.03 * kRate));
    return makeClip("menu tune", out.x);
}

}  // namespace

AudioClipPtr ClipSynthesizer::dieselDrone() {
    static const AudioClipPtr clip = buildDieselDrone();
    return clip;
}

AudioClipPtr ClipSynthesizer::outboardWhine() {
    static const AudioClipPtr clip = buildOutboardWhine();
    return clip;
}

AudioClipPtr ClipSynthesizer::shipHorn() {
    static const AudioClipPtr clip = buildShipHorn();
    return clip;
}

AudioClipPtr ClipSynthesizer::menuTune() {
    static const AudioClipPtr clip = buildMenuTune();
    return clip;
}

AudioClipPtr ClipSynthesizer::named(const std::string& name) {
    for (AudioClipPtr (*make)() : {&dieselDrone, &outboardWhine, &shipHorn, &menuTune}) {
        AudioClipPtr clip = make();
        if (clip->name == name) return clip;
    }
    return nullptr;
}

}  // namespace engine
