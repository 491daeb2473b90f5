// The two-button prompt (dialog 1601): every question of the program and the alarm notice.
#pragma once

#include <windows.h>

#include "core/host.h"

namespace bix {

// Told on a prompt's own thread just before its dialog is made and again once it has gone (also when it
// could not be shown), so the program can keep count of what is open; the prompt itself keeps nothing.
class PromptWatch {
public:
    virtual void opening() = 0;
    virtual void closed() = 0;

protected:
    ~PromptWatch() = default;
};

// Shows the prompt modally and returns 1 (upper button, Enter, auto-close) or 2 (lower button, Escape).
// Each call keeps its own texts, fonts and result, so prompts on different threads never share state.
// A prompt that cannot be shown answers 2: no question is carried out unasked. watch may be null.
int runPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request, PromptWatch* watch);

// The same, but tells whether the dialog could be shown at all (result is set only then), so a caller
// with another place to show it can try there.
[[nodiscard]] bool tryPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request, PromptWatch* watch,
                             int& result);

// Every open prompt with a live message shows it afresh (any thread; the prompt's own thread redraws it).
void refreshOpenPrompts();

}  // namespace bix
