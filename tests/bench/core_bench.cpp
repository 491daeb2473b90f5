// Figures for the core, printed rather than asserted: the cost of the work the timing thread repeats
// every 500 ms, and of a settings save and load.
#include <chrono>
#include <cstdio>
#include <memory>

#include "core/count_engine.h"
#include "core/settings_file.h"
#include "core/time_text.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace {

// Runs a callable many times in a row and divides the steady-clock time by the number of calls,
// which must not be zero; the loop's own cost is part of the figure. The callable gets the loop
// index, so main can vary the input from call to call. All measurements in main share one Core, so
// later ones run on the state that earlier ones left.
template <typename F>
double nanosecondsPerCall(int calls, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f(i);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / calls;
}

}  // namespace

int main() {
    using namespace bix;
    test::FakeHost host;
    test::FakeWindow window;
    auto core = std::make_unique<Core>(host, window);
    applyDefaults(core->settings);
    findFolders(*core);

    // A view's new time as the timing pass writes it: the text under the lock, then the title.
    const auto writeTime = [&](uint32_t ms, uint32_t v) {
        {
            BookkeepingLock lock(*core);
            formatViewText(*core, lock.held(), ms, v);
        }
        showTitleTime(*core, v);
    };
    std::printf("formatViewText:     %8.1f ns per call, longest times\n",
                nanosecondsPerCall(1000000, [&](int i) { writeTime(4294967000u - 997u * static_cast<uint32_t>(i), 0); }));
    std::printf("formatViewText:     %8.1f ns per call\n",
                nanosecondsPerCall(1000000, [&](int i) { writeTime(1000u * static_cast<uint32_t>(i), static_cast<uint32_t>(i & 3)); }));
    std::printf("normaliseEntry:     %8.1f ns per call\n",
                nanosecondsPerCall(1000000, [&](int i) {
                    const auto n = static_cast<uint32_t>(i);
                    normaliseEntry(*core, true, n & 63, n & 31, n, n * 7);
                }));
    core->settings.lastViewIndex = 3;
    std::printf("start/stop 4 views: %8.1f ns per round\n", nanosecondsPerCall(200000, [&](int) {
                    for (uint32_t v = 0; v < 4; ++v) startStop(*core, v);
                    host.advance(500);
                }));
    std::printf("saveSettings:       %8.1f us per save\n",
                nanosecondsPerCall(2000, [&](int) { (void)saveSettings(*core); }) / 1000.0);
    std::printf("loadSettings:       %8.1f us per load\n",
                nanosecondsPerCall(2000, [&](int) { loadSettings(*core); }) / 1000.0);
    return 0;
}
