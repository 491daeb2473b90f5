// libFuzzer target: a command line applied at start-up (after a first start or with a settings file),
// then the timing thread's start-up and passes with the commands they post, and a save. The input is
// the command line, then the choices and the script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "alarm/timing.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_driver.h"

using namespace bix;
using namespace bix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::string line = in.ConsumeRandomLengthString(1000);
    // A command line ends at its first NUL.
    line.resize(std::char_traits<char>::length(line.c_str()));
    Driver d(in);
    if (in.ConsumeBool()) {
        // A settings file of a normal start instead of the first-start question.
        SettingsBlock block{};
        applyDefaults(block);
        block.featureLevel = 6;
        block.lastViewIndex = in.ConsumeIntegralInRange<uint32_t>(0, kViewCount - 1);
        block.series = in.ConsumeBool();
        block.mutEx = in.ConsumeBool();
        for (TimerView& v : block.views) v.autoStart = in.ConsumeBool();
        std::vector<uint8_t>& file = d.host.files[Driver::kSettingsPath];
        file.assign(reinterpret_cast<const uint8_t*>("BIXY155"), reinterpret_cast<const uint8_t*>("BIXY155") + 8);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&block);
        file.insert(file.end(), bytes, bytes + sizeof block);
    }
    d.load();
    d.startUp(line.c_str());
    for (int i = 0; i < 12; ++i) {
        timingPass(d.core);
        d.drainPosts();
        checkState(d.core);
    }
    for (int i = 0; i < 32 && in.remaining_bytes() > 0; ++i) d.step();
    const std::vector<uint8_t> saved = d.save();
    uint32_t boxes[4];
    for (size_t i = 0; i < 4; ++i) boxes[i] = d.window.boxes[i].load();
    checkRoundTrip(saved, boxes);
    return 0;
}
