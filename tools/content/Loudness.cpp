/*
 * Measures a stereo sound as K-weighted loudness or as sample peak, and changes its level to meet
 * a target. A measurement is turned into a gain by 10^(dB/20), which Scale applies to both
 * channels alike. For music, measuring, scaling and limiting take turns, because limiting changes
 * the loudness just reached.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

namespace lapinor::content {

namespace {

// A second-order filter whose coefficients are already divided by a0. It remembers two inputs and
// two outputs, so one instance must see one channel's samples in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first; the other way round, x2 and y2 would receive the new
        // sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of K-weighting, designed for this sample rate: a shelf that lifts the
// presence range by 4 dB and a high pass near 38 Hz.
std::vector<Biquad> KWeighting() {
    const double rate = kSampleRate;
    double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    double q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    // Gain is 1 at 0 Hz and rises to vh, about 1.585, at the top of the band.
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                 (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / q + k * k) / a0};
    k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return {shelf, highPass};
}

// The floor of 1e-12 keeps the logarithm finite: silence reads about -120.7.
double ToLufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-12));
}

}  // namespace

double IntegratedLoudness(const Sound& sound) {
    std::vector<double> power(sound.Frames(), 0.0);
    for (int side = 0; side < 2; ++side) {
        // The filters carry history, so each side starts with a fresh pair.
        std::vector<Biquad> stages = KWeighting();
        const std::vector<float>& in = side == 0 ? sound.left : sound.right;
        for (std::size_t i = 0; i < in.size(); ++i) {
            double v = in[i];
            for (Biquad& s : stages) v = s.Run(v);
            power[i] += v * v;
        }
    }
    const std::size_t block = FramesFor(0.4), hop = FramesFor(0.1);
    std::vector<double> blocks;
    // Blocks overlap by three quarters and a partial tail is dropped. A sound shorter than one
    // block gives none and reads like silence.
    for (std::size_t start = 0; start + block <= power.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += power[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto gatedMean = [&](double threshold) {
        double sum = 0;
        int count = 0;
        for (double z : blocks) {
            if (ToLufs(z) > threshold) sum += z, ++count;
        }
        return count == 0 ? 0.0 : sum / count;
    };
    // If the blocks above -70 average -20, the second pass counts only those above -30, so quiet
    // passages don't pull the result down.
    double relativeGate = ToLufs(gatedMean(-70.0)) - 10.0;
    return ToLufs(gatedMean(std::max(relativeGate, -70.0)));
}

double PeakDb(const Sound& sound) {
    float peak = 0;
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        peak = std::max({peak, std::fabs(sound.left[i]), std::fabs(sound.right[i])});
    }
    return 20.0 * std::log10(std::max(peak, 1e-9f));
}

namespace {

void Scale(Sound& sound, double gain) {
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        sound.left[i] = static_cast<float>(sound.left[i] * gain);
        sound.right[i] = static_cast<float>(sound.right[i] * gain);
    }
}

// Turns peaks down in three passes: the gain each frame needs, the minimum of that over the frames
// ahead, then a smoothed gain. Both channels share one gain, which keeps the stereo image still.
void Limit(Sound& sound, double ceilingDb) {
    const float ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20.0));
    const std::size_t ahead = FramesFor(0.004);
    const std::size_t n = sound.Frames();
    std::vector<float> wanted(n);
    for (std::size_t i = 0; i < n; ++i) {
        float peak = std::max(std::fabs(sound.left[i]), std::fabs(sound.right[i]));
        wanted[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    // The smallest gain wanted over the coming window, so the gain is already down when a
    // peak arrives.
    std::vector<float> lowest(n);
    // Indices whose gains rise from front to back, so the front is the window's minimum and the
    // whole scan takes linear time.
    std::deque<std::size_t> window;
    for (std::size_t i = n; i-- > 0;) {
        while (!window.empty() && wanted[window.back()] >= wanted[i]) window.pop_back();
        window.push_back(i);
        while (window.front() > i + ahead) window.pop_front();
        lowest[i] = wanted[window.front()];
    }
    const float attack = 1.0f - std::exp(-1.0f / static_cast<float>(ahead / 2 + 1));
    const float release = 1.0f - std::exp(-1.0f / static_cast<float>(FramesFor(0.08)));
    float gain = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        gain += (lowest[i] - gain) * (lowest[i] < gain ? attack : release);
        // The smoothed gain covers only about 86% of a drop within the look-ahead, so the frame's
        // own limit has the last word.
        float applied = std::min(gain, wanted[i]);
        sound.left[i] *= applied;
        sound.right[i] *= applied;
    }
}

}  // namespace

void MasterTo(Sound& sound, double targetLufs, double ceilingDb) {
    // Limiting lowers the loudness again, so each pass measures anew and makes up the loss. Ending
    // on the limiter puts the ceiling before the exact target.
    for (int pass = 0; pass < 3; ++pass) {
        Scale(sound, std::pow(10.0, (targetLufs - IntegratedLoudness(sound)) / 20.0));
        Limit(sound, ceilingDb);
    }
}

void PeakTo(Sound& sound, double ceilingDb) {
    // A peak of -6 dB and a ceiling of -1 dB give a gain of 5 dB, about 1.78.
    Scale(sound, std::pow(10.0, (ceilingDb - PeakDb(sound)) / 20.0));
}

}  // namespace lapinor::content
