// The alarm notice on a separate, empty desktop that hides the user's desktop until it is answered.
#pragma once

#include <windows.h>

#include "core/host.h"

namespace bix {

// Switches to the lock desktop "Bix.exe", shows the notice there without an owner, switches back and
// returns its result. When any step of the lock fails, the notice is shown on the user's desktop
// instead (owned by fallbackOwner), so it can always be answered and the alarm can finish.
int lockedDesktopNotice(HINSTANCE instance, HWND fallbackOwner, const PromptRequest& request);

}  // namespace bix
