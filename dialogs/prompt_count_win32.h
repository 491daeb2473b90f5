// The prompts' share of promptOpen, the count of the program's open modal windows that the tray, the
// hotkeys, the hand-over and the chess and Work-Rest commands look at: each prompt holds one mark for as
// long as its dialog is up.
#pragma once

#include "core/runtime_state.h"
#include "core/shared.h"
#include "platform/prompt_win32.h"

namespace bix {

// A count, not a flag: a notice and a question may be open at once on two threads, and the first to
// close must not clear the mark of the other.
class PromptOpenCount final : public PromptWatch {
public:
    explicit PromptOpenCount(RuntimeState& rt) : rt_(rt) {}
    void opening() override { addShared(rt_.promptOpen, 1); }
    void closed() override { subtractShared(rt_.promptOpen, 1); }

private:
    RuntimeState& rt_;
};

}  // namespace bix
