// The black-box scenarios, by name.
#pragma once

#include <span>

#include "tests/blackbox/session_win32.h"

namespace bix::blackbox {

struct Scenario {
    const char* name;
    void (*run)(Checks&, const ProgramFolder&);
};

std::span<const Scenario> scenarios();

}  // namespace bix::blackbox
