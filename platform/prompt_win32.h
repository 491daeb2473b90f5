// The two-button prompt (dialog 1601): every question of the program and the alarm notice.
#pragma once

#include <windows.h>

#include "core/core.h"
#include "core/host.h"

namespace bix {

// Shows the prompt modally and returns 1 (upper button, Enter, auto-close) or 2 (lower button, Escape).
// Each call keeps its own texts, fonts and result, so prompts on different threads never share state.
// A prompt that cannot be shown answers 2: no question is carried out unasked. While it is up it counts
// in core's promptOpen (none without a core).
int runPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request, Core* core);

// The same, but tells whether the dialog could be shown at all (result is set only then), so a caller
// with another place to show it can try there.
bool tryPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request, int& result, Core* core);

// Every open prompt with a live message shows it afresh (any thread; the prompt's own thread redraws it).
void refreshOpenPrompts();

}  // namespace bix
