// The two-button prompt (dialog 1601): every question of the program and the alarm notice.
#pragma once

#include <windows.h>

#include "core/host.h"

namespace bix {

// Shows the prompt modally and returns 1 (upper button, Enter, auto-close) or 2 (lower button, Escape).
// Each call keeps its own fonts and result, so prompts on different threads never share state.
int runPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request);

}  // namespace bix
