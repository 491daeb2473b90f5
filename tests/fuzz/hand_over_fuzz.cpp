// libFuzzer target: WM_COPYDATA payloads that another process could send to the running copy, through the
// hand-over's checks and, when they pass, applied between the steps of a running program. The input is
// the payloads (some packed with the copy's own key, so they pass the checks) and the steps' choices.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "alarm/timing.h"
#include "core/text.h"
#include "mainwindow/command_line.h"
#include "mainwindow/single_instance.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_driver.h"

using namespace bix;
using namespace bix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Driver d(in);
    SettingsBlock block{};
    applyDefaults(block);
    block.featureLevel = 6;
    block.lastViewIndex = in.ConsumeIntegralInRange<uint32_t>(0, kViewCount - 1);
    std::vector<uint8_t>& file = d.host.files[Driver::kSettingsPath];
    file.assign(reinterpret_cast<const uint8_t*>("BIXY155"), reinterpret_cast<const uint8_t*>("BIXY155") + 8);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&block);
    file.insert(file.end(), bytes, bytes + sizeof block);
    d.load();
    d.startUp("Bix.exe");

    const char* folder = d.core.rt.dataFolder;
    const uint64_t key = dataFolderKey(std::string_view(folder, boundedLength(folder, sizeof d.core.rt.dataFolder)));
    for (int i = 0; i < 16 && in.remaining_bytes() > 0; ++i) {
        const uint64_t tag = in.ConsumeBool() ? uint64_t{kHandOverTag} : in.ConsumeIntegral<uint64_t>();
        const bool packed = in.ConsumeBool();
        const std::string text = in.ConsumeRandomLengthString(400);
        const std::string payload = packed ? packHandOver(key, text.c_str()) : text;
        if (const std::optional<std::string> line = unpackHandOver(key, tag, payload.data(), payload.size())) {
            require(tag == kHandOverTag, "a hand-over is taken only with its tag");
            require(line->size() <= kCommandLineCopySize, "a handed line is no longer than the copy");
            applyHandedCommandLine(d.core, line->c_str());
            d.drainPosts();
        }
        checkState(d.core);
        timingPass(d.core);
        d.drainPosts();
        if (in.ConsumeBool()) d.step();
    }
    checkSavedFile(d.save());
    return 0;
}
