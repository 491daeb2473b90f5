// libFuzzer target: BixExtra.txt as the program reads it at start-up (the loader, then the hotkeys from
// it), a change of one key as the Keys page makes it, the save, and the file read again: the second read
// must hold what the first read and the change gave, line for line and key for key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/extra_settings.h"
#include "hotkeys/hotkeys.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_driver.h"

using namespace bix;
using namespace bix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider none(nullptr, 0);
    Driver d(none);
    d.host.files["C:\\Bix\\BixExtra.txt"].assign(data, data + size);
    d.load();

    ExtraSettings first = loadExtraSettings(d.core);
    HotkeySettings keys = readHotkeys(first);
    // The row the input's length picks turned over, with its key or the suggested one.
    HotkeyBinding& row = keys[size % kHotkeyCount];
    row.on = !row.on;
    if (row.key.key == 0) row.key = defaultHotkeys()[size % kHotkeyCount].key;
    writeHotkeys(first, keys);
    const std::string saved = first.text();
    require(saveExtraSettings(d.core, first), "the save is written");

    ExtraSettings second = loadExtraSettings(d.core);
    require(second.text() == saved, "the file read back holds every line that was saved");
    const HotkeySettings again = readHotkeys(second);
    for (uint32_t i = 0; i < kHotkeyCount; ++i) {
        require(again[i] == parseBinding(bindingText(keys[i])), "each key reads back as it was saved");
    }
    return 0;
}
