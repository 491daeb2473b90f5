// The hidden media window that plays alarm files other than .wav: made and closed on the main thread,
// watched by the timing thread. The main window's object owns it and hands it to the host at start-up.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace bix {

class MediaWindow {
public:
    // Closes any earlier window and opens path in a new one owned by owner; returns the sound's length
    // (0 when the file did not open). The new window is not seen (open, position, stopped) before play.
    uint32_t load(const char* path, HWND owner, HINSTANCE instance);
    // Plays what load opened from the start, and only then lets it be seen.
    void play();
    void close();
    bool open() const { return window_.load() != nullptr; }
    uint32_t position() const;
    // The device has stopped after it was seen playing. Under Wine an mp3's position goes back to 0 at
    // its end instead of staying there, so the end of a sound is seen by this rather than by its position.
    bool stopped();

private:
    HWND loaded_ = nullptr;  // opened by load, not yet played (main thread only)
    std::atomic<HWND> window_{nullptr};
    // The window that was last seen playing: a stop is an end only for that window, not for one closed
    // and replaced meanwhile.
    std::atomic<HWND> seenPlaying_{nullptr};
};

}  // namespace bix
