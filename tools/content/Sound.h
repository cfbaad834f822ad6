/*
 * Holds stereo audio as two float channels of equal length at one fixed rate.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace lapinor::content {

constexpr int kSampleRate = 44100;

// Stereo samples, left and right, from -1 to 1.
struct Sound {
    std::vector<float> left, right;

    explicit Sound(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

inline std::size_t FramesFor(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

}  // namespace lapinor::content
