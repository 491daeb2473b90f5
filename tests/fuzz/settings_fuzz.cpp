// libFuzzer target: a settings file loaded and then driven through the start-up, timing passes, posted
// commands, time texts and saves. The input is the file (its first 11008 bytes) and, after it, the
// script of actions and answers.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "alarm/timing.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_driver.h"

using namespace bix;
using namespace bix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t fileSize = std::min(size, 8 + sizeof(SettingsBlock));
    FuzzedDataProvider script(data + fileSize, size - fileSize);
    Driver d(script);
    d.host.files[Driver::kSettingsPath].assign(data, data + fileSize);
    d.load();
    d.startUp("\"C:\\Bix\\Bix.exe\"");
    for (int i = 0; i < 200 && script.remaining_bytes() > 0; ++i) d.step();
    // Without a script too, the loaded views count a while.
    for (int i = 0; i < 4; ++i) {
        timingPass(d.core);
        d.drainPosts();
        checkState(d.core);
    }
    const std::vector<uint8_t> saved = d.save();
    uint32_t boxes[4];
    for (size_t i = 0; i < 4; ++i) boxes[i] = d.window.boxes[i].load();
    checkRoundTrip(saved, boxes);
    return 0;
}
