// The hidden media window that plays alarm files other than .wav: made and closed on the main thread,
// watched by the timing thread. The main window's object owns it and hands it to the host at start-up.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "core/runtime_state.h"

namespace bix {

class MediaWindow {
public:
    // Plays currentAlarmFile from the start, in a window owned by owner.
    void play(RuntimeState& rt, HWND owner, HINSTANCE instance);
    // Closes the window; soundLength becomes 0.
    void stop(RuntimeState& rt);
    bool open() const { return window_.load() != nullptr; }
    uint32_t position() const;
    // The device has stopped after it was seen playing. Under Wine an mp3's position goes back to 0 at
    // its end instead of staying there, so the end of a sound is seen by this rather than by its position.
    bool stopped();

private:
    void close();

    std::atomic<HWND> window_{nullptr};
    // The window that was last seen playing: a stop is an end only for that window, not for one closed
    // and replaced meanwhile.
    std::atomic<HWND> seenPlaying_{nullptr};
};

}  // namespace bix
