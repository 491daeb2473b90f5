// libFuzzer target: the random pick of a file from a folder listing, with folders among the entries,
// files that cannot be opened, names and folder paths of any length and any random source.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/random.h"
#include "core/text.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace bix;
using namespace bix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    test::FakeHost host;
    test::FakeWindow window;
    Core core{host, window};
    core.settings.randomValue = in.ConsumeIntegral<uint32_t>();
    host.now = in.ConsumeIntegral<uint32_t>();
    for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) host.randomValues.push_back(in.ConsumeIntegral<uint32_t>());

    char folder[kPathSize];
    const std::string folderText = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, kPathSize));
    std::memcpy(folder, folderText.data(), folderText.size());
    // Sometimes the whole buffer without a terminating zero.
    if (folderText.size() < kPathSize) folder[folderText.size()] = '\0';
    const std::string folderName(folder, boundedLength(folder, kPathSize - 1));

    std::vector<std::string> names;
    uint32_t files = 0;
    for (int n = in.ConsumeIntegralInRange<int>(0, 40); n > 0 && in.remaining_bytes() > 0; --n) {
        std::string name = in.ConsumeRandomLengthString(300);
        name.resize(std::char_traits<char>::length(name.c_str()));
        const std::string path = folderName + "\\" + name;
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: host.directories.insert(path); break;
        case 1: host.putFile(path, "x"); break;
        case 2:
            host.putFile(path, "x");
            host.unopenable.insert(path);
            break;
        default: break;  // listed, but gone by the time it is opened
        }
        names.push_back(name);
    }
    // Counted once the folder is complete: a name may come twice, the second time as a folder.
    for (const std::string& name : names) {
        if (name != "." && name != ".." && host.directories.count(folderName + "\\" + name) == 0) ++files;
    }
    host.folderListings[folderName + "/*.*"] = names;

    char before[kPathSize];
    std::memcpy(before, folder, kPathSize);
    const uint32_t result = pickRandomFile(core, folder, "/*.*");
    if (result == 0) {
        require(std::memcmp(before, folder, kPathSize) == 0, "a failed pick leaves the folder unchanged");
        return 0;
    }
    require(result == (files < kMaxListedNames ? files : kMaxListedNames), "a pick counts the files listed");
    require(terminated(folder, kPathSize), "the picked path ends in a NUL");
    const std::string chosen = folder;
    require(chosen.compare(0, folderName.size() + 1, folderName + "\\") == 0, "the picked path lies in the folder");
    require(host.directories.count(chosen) == 0, "a folder is never picked");
    require(host.canOpen(chosen, false), "the picked file opens");
    return 0;
}
