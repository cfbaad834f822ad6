#pragma once

#include "Sound.h"

namespace lapinor::content {

// Integrated loudness in LUFS: K-weighted, 400 ms blocks, absolute and relative gates.
double IntegratedLoudness(const Sound& sound);
double PeakDb(const Sound& sound);

// Brings music to the target loudness; peaks above the ceiling are held down by a limiter
// that looks a few milliseconds ahead.
void MasterTo(Sound& sound, double targetLufs, double ceilingDb);

// Scales a short effect so its loudest sample stands at the ceiling.
void PeakTo(Sound& sound, double ceilingDb);

}  // namespace lapinor::content
