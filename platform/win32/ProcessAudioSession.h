#pragma once

namespace platform::win32 {

// The process's own audio session on the default output device, where the browser control's
// sound plays. The control has no volume of its own, so silencing a page silences the process.
class ProcessAudioSession {
  public:
    // False when there is no output device or session to mute (nothing plays then either).
    static bool SetMuted(bool muted);
};

}  // namespace platform::win32
