/*
 * Mutes the process's default audio session by walking from the device enumerator to the default
 * multimedia render endpoint, its session manager and the session's volume control. Each raw
 * pointer is wrapped in a ComPtr once obtained, so it is released when its wrapper goes, early
 * returns included.
 */
#include "platform/win32/ProcessAudioSession.h"

#include "platform/windows/ComPtr.h"
#include "platform/windows/WindowsApi.h"

// After windows.h, included as the platform includes it.
#include <audioclient.h>
#include <audiopolicy.h>
#include <mmdeviceapi.h>

namespace platform::win32 {

namespace {

using windows::ComPtr;

ComPtr<ISimpleAudioVolume> DefaultSessionVolume() {
    IMMDeviceEnumerator* enumerator = nullptr;
    // COM must already be initialized on the calling thread, or this fails and nothing is muted.
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IMMDeviceEnumerator),
                                reinterpret_cast<void**>(&enumerator)))) {
        return nullptr;
    }
    const ComPtr<IMMDeviceEnumerator> devices(enumerator);
    IMMDevice* endpoint = nullptr;
    if (FAILED(devices->GetDefaultAudioEndpoint(eRender, eMultimedia, &endpoint))) {
        return nullptr;
    }
    const ComPtr<IMMDevice> device(endpoint);
    IAudioSessionManager* manager = nullptr;
    if (FAILED(device->Activate(__uuidof(IAudioSessionManager), CLSCTX_INPROC_SERVER, nullptr,
                                reinterpret_cast<void**>(&manager)))) {
        return nullptr;
    }
    const ComPtr<IAudioSessionManager> sessions(manager);
    ISimpleAudioVolume* volume = nullptr;
    // No session id: the process's default session, which its players join.
    if (FAILED(sessions->GetSimpleAudioVolume(nullptr, FALSE, &volume))) {
        return nullptr;
    }
    return ComPtr<ISimpleAudioVolume>(volume);
}

}  // namespace

bool ProcessAudioSession::SetMuted(bool muted) {
    const ComPtr<ISimpleAudioVolume> volume = DefaultSessionVolume();
    // A missing device or session reports false, the same as a failed SetMute.
    return volume && SUCCEEDED(volume->SetMute(muted ? TRUE : FALSE, nullptr));
}

}  // namespace platform::win32
