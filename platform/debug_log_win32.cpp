// The debug log's line, written on the stack (the system's snprintf allocates nothing), so a failure of
// memory can still be told.
#include "platform/debug_log_win32.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

namespace bix {
namespace {

std::atomic<DebugOutputFunction*> outputForTests{nullptr};

}  // namespace

void debugLog(const char* what, uint32_t number) {
    char line[160];  // a longer text is cut short
    std::snprintf(line, sizeof line, "Bix: %s failed, error %u\n", what, number);
    DebugOutputFunction* replaced = outputForTests.load(std::memory_order_acquire);
    if (replaced != nullptr) {
        replaced(line);
    } else {
        OutputDebugStringA(line);
    }
}

void replaceDebugOutputForTests(DebugOutputFunction* f) { outputForTests.store(f, std::memory_order_release); }

}  // namespace bix
