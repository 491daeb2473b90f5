// The application record and the hand-over of window work to the main thread.
#include "platform/app_win32.h"

namespace bix {

App& app() {
    static App instance;
    return instance;
}

void runOnMainThread(App& s, MainThreadJob job) {
    if (s.mainWindow == nullptr || GetCurrentThreadId() == s.mainThreadId) {
        job(s);
        return;
    }
    SendMessageA(s.mainWindow, kRunOnMainThread, reinterpret_cast<WPARAM>(job), 0);
}

}  // namespace bix
