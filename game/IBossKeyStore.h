#pragma once

#include <cstdint>

// Where the boss key is kept between runs: the hot-key value (bits 0-7 the virtual key, bits
// 8-15 the hot-key control's modifier flags; 0 for none).
class IBossKeyStore {
  public:
    virtual ~IBossKeyStore() = default;
    // 0 when nothing is stored or the store cannot be read.
    virtual std::uint32_t ReadHotkey() = 0;
    // Stores the value if the settings exist at all; never creates them.
    virtual void WriteHotkey(std::uint32_t value) = 0;
    // Whether the player was told, in the key's dialog, that the key works only while an X11
    // program has the keyboard; false when nothing says so.
    virtual bool ReadReachNoteShown() = 0;
    // Remembers that, under the same rule as WriteHotkey.
    virtual void WriteReachNoteShown() = 0;
};
