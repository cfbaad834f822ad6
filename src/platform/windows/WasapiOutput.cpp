#include "platform/windows/WasapiOutput.h"

#include <windows.h>
// After windows.h, which they build on.
#include <audioclient.h>
#include <avrt.h>
#include <mmdeviceapi.h>
#include <mmreg.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

using Microsoft::WRL::ComPtr;

// The device's buffer holds two of the game's buffers: one playing while the next is written,
// the same ~12 ms steps as the desktop's.
constexpr REFERENCE_TIME kBufferDuration =
    2 * kAudioBufferFrames * REFERENCE_TIME{10'000'000} / kAudioRate;
// How long to wait for the device's call before asking it again anyway: a device that stalls
// (unplugged mid-buffer, a driver that forgets to signal) must not keep the thread from noticing.
constexpr DWORD kLongestWaitMs = 500;
// How often to look for a device again once the one playing has gone away.
constexpr DWORD kReopenEveryMs = 1000;

std::string Failure(const char* what, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    return std::string(what) + ": " + SystemMessage(static_cast<unsigned long>(result)) + " (" +
           code + ")";
}

// COM for this thread alone, in the multithreaded apartment WASAPI's objects live in.
class ComApartment {
  public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    HRESULT Result() const { return result_; }

  private:
    HRESULT result_;
};

// Asks the system's scheduler to treat the thread as a game's sound ("Games" in MMCSS), so a busy
// computer does not starve it into crackling. Nothing is lost where the service is missing.
class GamesPriority {
  public:
    GamesPriority() : task_(AvSetMmThreadCharacteristicsW(L"Games", &index_)) {}
    ~GamesPriority() {
        if (task_ != nullptr) AvRevertMmThreadCharacteristics(task_);
    }
    GamesPriority(const GamesPriority&) = delete;
    GamesPriority& operator=(const GamesPriority&) = delete;

  private:
    DWORD index_ = 0;
    HANDLE task_;
};

// The default render device, opened for the game's own format: 44.1 kHz stereo float. The
// system's mixer converts it to the device's format (usually 48 kHz), as SDL does on the desktop.
class Device {
  public:
    Device() = default;
    ~Device() {
        // The client signals `ready_` until it is released; the event is closed after it.
        if (client_) client_->Stop();
        render_.Reset();
        client_.Reset();
        if (ready_ != nullptr) CloseHandle(ready_);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens the device and starts it with a buffer's worth of sound; false with the reason.
    bool Open(AudioSource& source, std::string& error) {
        ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (ready_ == nullptr) {
            error = Failure("no event for the sound device", HRESULT_FROM_WIN32(GetLastError()));
            return false;
        }
        ComPtr<IMMDeviceEnumerator> devices;
        HRESULT result = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                          IID_PPV_ARGS(&devices));
        if (FAILED(result)) return Fail("no sound devices", result, error);
        ComPtr<IMMDevice> device;
        result = devices->GetDefaultAudioEndpoint(eRender, eConsole, &device);
        if (FAILED(result)) return Fail("no sound device", result, error);
        result = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                  reinterpret_cast<void**>(client_.GetAddressOf()));
        if (FAILED(result)) return Fail("the sound device does not open", result, error);
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
        format.nChannels = kAudioChannels;
        format.nSamplesPerSec = kAudioRate;
        format.wBitsPerSample = 32;
        format.nBlockAlign = kAudioChannels * sizeof(float);
        format.nAvgBytesPerSec = kAudioRate * format.nBlockAlign;
        result = client_->Initialize(AUDCLNT_SHAREMODE_SHARED,
                                     AUDCLNT_STREAMFLAGS_EVENTCALLBACK |
                                         AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM |
                                         AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY,
                                     kBufferDuration, 0, &format, nullptr);
        if (FAILED(result)) return Fail("the sound device refuses 44.1 kHz stereo", result, error);
        result = client_->SetEventHandle(ready_);
        if (SUCCEEDED(result)) result = client_->GetBufferSize(&bufferFrames_);
        if (SUCCEEDED(result)) {
            result = client_->GetService(IID_PPV_ARGS(&render_));
        }
        if (FAILED(result)) return Fail("the sound device cannot be written", result, error);
        // Sound in the buffer before the device starts, so its first period is not a gap.
        result = Fill(source);
        if (SUCCEEDED(result)) result = client_->Start();
        if (FAILED(result)) return Fail("the sound device does not start", result, error);
        return true;
    }

    // Signalled by the device when its buffer has room again.
    HANDLE Ready() const { return ready_; }

    // Writes as many of the game's buffers as the device has room for; a failure when the device
    // has gone (unplugged, disabled, another default chosen).
    HRESULT Fill(AudioSource& source) {
        UINT32 padding = 0;
        HRESULT result = client_->GetCurrentPadding(&padding);
        if (FAILED(result)) return result;
        UINT32 room = bufferFrames_ - std::min(padding, bufferFrames_);
        // A device whose whole buffer is shorter than the game's is written what it holds.
        const auto step = std::min(static_cast<UINT32>(kAudioBufferFrames), bufferFrames_);
        while (room >= step && step > 0) {
            BYTE* data = nullptr;
            result = render_->GetBuffer(step, &data);
            if (FAILED(result)) return result;
            source.Render(reinterpret_cast<float*>(data), static_cast<std::int32_t>(step));
            result = render_->ReleaseBuffer(step, 0);
            if (FAILED(result)) return result;
            room -= step;
        }
        return S_OK;
    }

  private:
    bool Fail(const char* what, HRESULT result, std::string& error) {
        error = Failure(what, result);
        return false;
    }

    HANDLE ready_ = nullptr;
    ComPtr<IAudioClient> client_;
    ComPtr<IAudioRenderClient> render_;
    UINT32 bufferFrames_ = 0;
};

}  // namespace

WasapiOutput::WasapiOutput(AudioSource& source)
    : source_(source), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

std::unique_ptr<WasapiOutput> WasapiOutput::Open(AudioSource& source, std::string& error) {
    std::unique_ptr<WasapiOutput> output(new WasapiOutput(source));
    if (output->stop_ == nullptr) {
        error = Failure("no event for the sound thread", HRESULT_FROM_WIN32(GetLastError()));
        return nullptr;
    }
    std::future<std::string> opened = output->opened_.get_future();
    try {
        output->thread_ = std::thread(&WasapiOutput::Play, output.get());
    } catch (const std::system_error& failure) {
        error = std::string("no sound thread: ") + failure.what();
        return nullptr;
    }
    std::string failure = opened.get();
    if (!failure.empty()) {
        error = std::move(failure);
        return nullptr;  // the thread has ended; dropping the output joins it
    }
    return output;
}

WasapiOutput::~WasapiOutput() {
    if (stop_ != nullptr) SetEvent(stop_);
    if (thread_.joinable()) thread_.join();
    if (stop_ != nullptr) CloseHandle(stop_);
}

void WasapiOutput::Opened(const std::string& failure) noexcept {
    if (told_) return;
    told_ = true;
    try {
        opened_.set_value(failure);
    } catch (...) {
        // Only a second answer throws, and there is none.
    }
}

void WasapiOutput::Play() noexcept {
    try {
        ComApartment com;
        if (FAILED(com.Result())) {
            Opened(Failure("no COM for the sound thread", com.Result()));
            return;
        }
        GamesPriority priority;
        auto device = std::make_unique<Device>();
        std::string failure;
        if (!device->Open(source_, failure)) {
            Opened(failure);
            return;
        }
        Opened({});
        for (;;) {
            if (device) {
                const HANDLE waits[] = {stop_, device->Ready()};
                if (WaitForMultipleObjects(2, waits, FALSE, kLongestWaitMs) == WAIT_OBJECT_0) break;
                // A device that went away (AUDCLNT_E_DEVICE_INVALIDATED) or broke otherwise is let
                // go; the game plays on, silent, until a device can be opened again.
                if (FAILED(device->Fill(source_))) device.reset();
            } else {
                if (WaitForSingleObject(stop_, kReopenEveryMs) == WAIT_OBJECT_0) break;
                device = std::make_unique<Device>();
                if (!device->Open(source_, failure)) device.reset();
            }
        }
    } catch (...) {
        // Nothing may leave the thread: an allocation that fails here silences the game.
        Opened("the sound thread failed");
    }
}

}  // namespace lapinor::platform
