// The media window (MCIWnd): created per file, asked for its length, position and mode, closed at the end.
#include "platform/media_win32.h"

#include <vfw.h>

#include <utility>

#include "platform/lazy_library_win32.h"

namespace bix {
namespace {

// WS_CHILD | MCIWNDF_NOOPEN | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU | MCIWNDF_NOPLAYBAR: never shown,
// and a file that cannot be opened fails without a message box.
constexpr DWORD kMediaStyle = 0x4000C00A;

bool playing(HWND window) { return SendMessageA(window, MCIWNDM_GETMODEA, 0, 0) == MCI_MODE_PLAY; }

}  // namespace

void MediaWindow::close() {
    HWND window = window_.exchange(nullptr);
    if (window != nullptr) SendMessageA(window, WM_CLOSE, 0, 0);
    // A window loaded but never played goes as well.
    if (loaded_ != nullptr) SendMessageA(std::exchange(loaded_, nullptr), WM_CLOSE, 0, 0);
}

uint32_t MediaWindow::load(const char* path, HWND owner, HINSTANCE instance) {
    // Any earlier window goes, also one whose file never opened (its length read 0).
    close();
    loaded_ = lazyMciWndCreate(owner, instance, kMediaStyle, path);
    return loaded_ != nullptr ? static_cast<uint32_t>(SendMessageA(loaded_, MCIWNDM_GETEND, 0, 0)) : 0;
}

void MediaWindow::play() {
    HWND window = std::exchange(loaded_, nullptr);
    if (window != nullptr) {
        SendMessageA(window, MCI_PLAY, 0, 0);
        // Seen at once, so that even a sound shorter than the timing thread's pass is known to have
        // played once it has stopped.
        if (playing(window)) seenPlaying_ = window;
    }
    // Published last: the timing thread looks at the window only once its length is known.
    window_ = window;
}

uint32_t MediaWindow::position() const {
    HWND window = window_;
    return window != nullptr ? static_cast<uint32_t>(SendMessageA(window, MCIWNDM_GETPOSITIONA, 0, 0)) : 0;
}

bool MediaWindow::stopped() {
    HWND window = window_;
    if (window == nullptr) return false;
    if (playing(window)) {
        seenPlaying_ = window;
        return false;
    }
    // A window closed meanwhile answers as stopped; it counts only if it is still the current one.
    return seenPlaying_ == window && window_ == window;
}

}  // namespace bix
