// The names that screen readers speak for the dialogs' controls whose own text does not say what they
// are: boxes, lists and up-downs (their labels stand beside them, not in them) and buttons whose caption
// alone is ambiguous ("Change").
#pragma once

#include <span>

namespace bix {

struct ControlName {
    int id;
    const char* name;
};

// The names for one dialog template's controls; empty for a template that needs none.
std::span<const ControlName> controlNames(int dialogTemplate);

}  // namespace bix
