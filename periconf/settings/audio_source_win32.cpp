// Loopback capture of the default playback device through Core Audio.
#include "periconf/settings/audio_source_win32.h"

#include <windows.h>
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

AudioSourceFactory g_factory = nullptr;

// The extensible format's sub-type for IEEE float samples.
constexpr GUID kFloatSubFormat = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Owns one COM reference and releases it on destruction. Copying is deleted because two owners
// would release the same reference twice.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  // Releases what is held before giving out the address, so a creating call cannot overwrite a
  // live reference.
  T** Put() {
    Reset();
    return &p_;
  }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// Frees the format that GetMixFormat allocated on each way out of StartLocked.
struct CoTaskFormat {
  WAVEFORMATEX* format = nullptr;
  ~CoTaskFormat() { CoTaskMemFree(format); }
};

bool IsFloat32(const WAVEFORMATEX& f) {
  if (f.wBitsPerSample != 32) return false;
  if (f.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) return true;
  // The extensible header adds 22 bytes to WAVEFORMATEX; with a smaller cbSize the SubFormat field
  // would not be there to read.
  if (f.wFormatTag != WAVE_FORMAT_EXTENSIBLE || f.cbSize < 22) return false;
  return reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(f).SubFormat == kFloatSubFormat;
}

std::wstring Failure(const wchar_t* step, HRESULT hr) {
  wchar_t code[16];
  swprintf(code, 16, L"0x%08lX", static_cast<unsigned long>(hr));
  return std::wstring(step) + L" failed (" + code + L")";
}

// Captures what the default playback device plays. ListDefaultEndpoint finds the device,
// StartLocked builds a stream on it and Drain empties that stream. Device change callbacks arrive
// on a system thread, so lock_ guards the endpoint, the stream and the problem text. Methods
// ending in Locked, and Fail, expect the caller to hold it.
class WasapiLoopback final : public AudioSource, public IMMNotificationClient {
 public:
  WasapiLoopback() {
    // The worker thread joins the multithreaded apartment for good.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const HRESULT hr = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                        __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(enumerator_.Put()));
    if (FAILED(hr)) {
      problem_ = Failure(L"creating the audio device enumerator", hr);
      return;
    }
    // A failed registration is tolerated: capture still works, but does not follow a change of the
    // default device.
    registered_ = SUCCEEDED(enumerator_->RegisterEndpointNotificationCallback(this));
    ListDefaultEndpoint();
  }

  ~WasapiLoopback() override {
    // Unregistering comes before the lock because the callback takes lock_ itself, and before
    // StopLocked so that a later device change cannot start capture again.
    if (registered_) enumerator_->UnregisterEndpointNotificationCallback(this);
    std::lock_guard<std::mutex> hold(lock_);
    StopLocked();
  }

  bool Start() override {
    std::lock_guard<std::mutex> hold(lock_);
    return StartLocked();
  }

  // The visitor runs with lock_ held, and the mutex is not recursive: calling Start, Drain or
  // Problem from it would deadlock.
  bool Drain(const PacketVisitor& take) override {
    std::lock_guard<std::mutex> hold(lock_);
    // Having no stream is not a loss; false is kept for the call in which the stream breaks.
    if (!capture_) return true;
    for (;;) {
      BYTE* data = nullptr;
      UINT32 frames = 0;
      DWORD flags = 0;
      const HRESULT hr = capture_->GetBuffer(&data, &frames, &flags, nullptr, nullptr);
      if (FAILED(hr) || (frames > 0 && !data)) {
        problem_ = Failure(L"reading the playback stream", hr);
        StopLocked();
        return false;
      }
      // AUDCLNT_S_BUFFER_EMPTY is a success code, so the FAILED test above lets it through and the
      // loop ends here.
      if (hr == AUDCLNT_S_BUFFER_EMPTY || frames == 0) return true;
      // Samples are counted over all channels: 480 frames of stereo give 960.
      const int count = static_cast<int>(frames) * channels_;
      // With this flag the buffer's contents are to be ignored, so the visitor gets zeros of the
      // same length and its timing stays intact.
      if (flags & AUDCLNT_BUFFERFLAGS_SILENT) {
        silence_.assign(count, 0.0f);
        take(silence_.data(), count, static_cast<int>(frames));
      } else {
        // The cast holds because StartLocked refuses any mix format but 32-bit float.
        take(reinterpret_cast<const float*>(data), count, static_cast<int>(frames));
      }
      // The packet's memory goes back to the system here, so a visitor must copy the samples it
      // wants to keep.
      capture_->ReleaseBuffer(frames);
    }
  }

  std::wstring Problem() const override {
    std::lock_guard<std::mutex> hold(lock_);
    return problem_;
  }

  // IUnknown: never deleted through COM.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IMMNotificationClient)) {
      *out = static_cast<IMMNotificationClient*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // IMMNotificationClient
  HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) override {
    if (flow != eRender || role != eConsole) return S_OK;
    ListDefaultEndpoint();
    Start();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override { return S_OK; }

 private:
  void ListDefaultEndpoint() {
    std::lock_guard<std::mutex> hold(lock_);
    // Dropped before the lookup, so a failed lookup leaves no endpoint and the old device is not
    // reopened.
    endpoint_.Reset();
    if (!enumerator_) return;
    const HRESULT hr = enumerator_->GetDefaultAudioEndpoint(eRender, eConsole, endpoint_.Put());
    if (FAILED(hr)) problem_ = Failure(L"finding the default playback device", hr);
  }

  bool StartLocked() {
    StopLocked();
    // problem_ already tells why there is no endpoint.
    if (!endpoint_) return false;
    HRESULT hr = endpoint_->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                     reinterpret_cast<void**>(client_.Put()));
    if (FAILED(hr)) return Fail(L"opening the playback device", hr);
    CoTaskFormat mix;
    hr = client_->GetMixFormat(&mix.format);
    if (FAILED(hr)) return Fail(L"reading the mix format", hr);
    if (!IsFloat32(*mix.format)) {
      problem_ = L"the playback device's mix format is not 32-bit float";
      StopLocked();
      return false;
    }
    channels_ = mix.format->nChannels;
    hr = client_->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_LOOPBACK, 0, 0, mix.format, nullptr);
    if (FAILED(hr)) return Fail(L"starting loopback capture", hr);
    hr = client_->GetService(__uuidof(IAudioCaptureClient), reinterpret_cast<void**>(capture_.Put()));
    if (FAILED(hr)) return Fail(L"getting the capture client", hr);
    hr = client_->Start();
    if (FAILED(hr)) return Fail(L"starting the stream", hr);
    // Cleared only once the stream runs, so an empty text means that the last start succeeded.
    problem_.clear();
    return true;
  }

  bool Fail(const wchar_t* step, HRESULT hr) {
    problem_ = Failure(step, hr);
    StopLocked();
    return false;
  }

  // Works at any stage of a half-finished start, as both pointers may be null.
  void StopLocked() {
    if (client_) client_->Stop();
    capture_.Reset();
    client_.Reset();
  }

  mutable std::mutex lock_;
  ComPtr<IMMDeviceEnumerator> enumerator_;
  bool registered_ = false;
  ComPtr<IMMDevice> endpoint_;
  ComPtr<IAudioClient> client_;
  ComPtr<IAudioCaptureClient> capture_;
  int channels_ = 2;
  std::vector<float> silence_;
  std::wstring problem_;
};

}  // namespace

// Affects only sources made afterwards; null brings back the loopback capture.
void SetAudioSourceFactory(AudioSourceFactory factory) { g_factory = factory; }

std::unique_ptr<AudioSource> MakeAudioSource() {
  if (g_factory) return g_factory();
  return std::make_unique<WasapiLoopback>();
}
