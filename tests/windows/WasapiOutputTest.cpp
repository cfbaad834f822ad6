// The sound output under wine, whose WASAPI plays through ALSA. Each suite here runs in a CTest
// entry of its own (CMakeLists.txt beside this file) that chooses ALSA's configuration from
// alsa/: no device at all, or ALSA's null device, which takes sound at a real device's pace.
#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which it builds on.
#include <objbase.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/windows/WasapiOutput.h"

namespace lapinor::platform {
namespace {

// Whether this run's ALSA configuration is alsa/<name>; the suites make sense in no other.
bool AlsaConfiguredAs(const std::wstring& name) {
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(L"ALSA_CONFIG_PATH", value, 1024);
    const std::wstring path(value, length < 1024 ? length : 0);
    return path.size() >= name.size() &&
           path.compare(path.size() - name.size(), name.size(), name) == 0;
}

// Counts what the device's thread asks of it, and how it asks.
class CountingSource final : public AudioSource {
  public:
    void Render(float* stereo, std::int32_t frames) noexcept override {
        for (std::int32_t i = 0; i < frames * kAudioChannels; ++i) stereo[i] = 0.25f;
        APTTYPE apartment{};
        APTTYPEQUALIFIER qualifier{};
        const bool multithreaded =
            SUCCEEDED(CoGetApartmentType(&apartment, &qualifier)) && apartment == APTTYPE_MTA;
        std::lock_guard lock(mutex_);
        ++calls_;
        if (frames != kAudioBufferFrames) ++oddSizes_;
        if (!multithreaded) ++outsideMta_;
        if (std::this_thread::get_id() == caller_) ++onCaller_;
        called_.notify_all();
    }

    // Waits for `calls` renders in all; false if they have not come after `patience`, which
    // only keeps a broken output from holding the test forever.
    bool WaitForCalls(int calls, std::chrono::seconds patience) {
        std::unique_lock lock(mutex_);
        return called_.wait_for(lock, patience, [&] { return calls_ >= calls; });
    }
    int Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int OddSizes() {
        std::lock_guard lock(mutex_);
        return oddSizes_;
    }
    int OutsideMta() {
        std::lock_guard lock(mutex_);
        return outsideMta_;
    }
    int OnCaller() {
        std::lock_guard lock(mutex_);
        return onCaller_;
    }

  private:
    const std::thread::id caller_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable called_;
    int calls_ = 0;
    int oddSizes_ = 0;
    int outsideMta_ = 0;
    int onCaller_ = 0;
};

TEST(WasapiOutputOnNoDevice, OpenSaysWhyAndTheSourceIsNeverAsked) {
    if (!AlsaConfiguredAs(L"NoDevice.conf")) GTEST_SKIP() << "run by its CTest entry";
    CountingSource source;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        EXPECT_EQ(WasapiOutput::Open(source, error), nullptr);
        EXPECT_FALSE(error.empty());
        std::printf("no device: %s\n", error.c_str());
    }
    EXPECT_EQ(source.Calls(), 0);
}

TEST(WasapiOutputOnNullDevice, ItsThreadPullsWholeBuffersUntilTheOutputIsDropped) {
    if (!AlsaConfiguredAs(L"NullDevice.conf")) GTEST_SKIP() << "run by its CTest entry";
    // Twice: a game that drops its output and opens another hears the second as the first.
    for (int opening = 0; opening < 2; ++opening) {
        CountingSource source;
        std::string error;
        std::unique_ptr<WasapiOutput> output = WasapiOutput::Open(source, error);
        ASSERT_NE(output, nullptr) << error;
        // 40 buffers are about half a second of sound at the device's pace.
        ASSERT_TRUE(source.WaitForCalls(40, std::chrono::seconds(30))) << source.Calls();
        const auto dropping = std::chrono::steady_clock::now();
        output.reset();
        std::printf("stopped in %.1f ms\n", std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - dropping)
                                                .count());
        const int calls = source.Calls();
        Sleep(100);
        EXPECT_EQ(source.Calls(), calls) << "rendered after the output was dropped";
        EXPECT_EQ(source.OddSizes(), 0);
        EXPECT_EQ(source.OutsideMta(), 0);
        EXPECT_EQ(source.OnCaller(), 0);
    }
}

}  // namespace
}  // namespace lapinor::platform
