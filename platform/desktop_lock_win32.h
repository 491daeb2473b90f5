// The alarm notice on a separate, empty desktop that hides the user's desktop until it is answered.
#pragma once

#include <windows.h>

#include "core/host.h"

namespace bix {

// What the lock did, for tests and for nobody else: the user only ever sees the notice.
enum class LockOutcome {
    Locked,           // the notice was shown on the lock desktop
    NotSwitched,      // the lock desktop was made but could not be entered; the notice stayed on the user's
    NoDesktop,        // the input desktop could not be opened or the lock desktop not made
    NoThread,         // the lock-dialog thread could not start
    DialogFailed,     // the notice could not be shown there; it came on the user's desktop afterwards
};

// Switches to the lock desktop "Bix.exe", shows the notice there without an owner, switches back and
// returns its result. When any step of the lock fails, the notice is shown on the user's desktop
// instead (owned by fallbackOwner), so it can always be answered and the alarm can finish. The thread's
// desktop is restored and both desktop handles are closed on every path.
// The notice counts in core's promptOpen while it is up.
int lockedDesktopNotice(HINSTANCE instance, HWND fallbackOwner, const PromptRequest& request, Core* core);

// What a test can see of one lock: how it went and the handles it opened (closed again by the return).
struct LockReport {
    LockOutcome outcome = LockOutcome::Locked;
    HDESK inputDesktop = nullptr;
    HDESK lockDesktop = nullptr;
};

// The same with the desktop's name and the report exposed, so tests can reach every path.
int lockedDesktopNotice(HINSTANCE instance, HWND fallbackOwner, const PromptRequest& request,
                        const char* desktopName, LockReport* report, Core* core = nullptr);

}  // namespace bix
