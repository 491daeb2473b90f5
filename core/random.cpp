// Random numbers for random alarm files and random start times, and the random pick from a folder.
#include "core/random.h"

#include <vector>

#include "core/text.h"

namespace bix {

uint32_t randomNumber(Core& core, uint32_t n) {
    if (n <= 1) return 1;
    uint32_t& state = core.settings.randomValue;
    uint32_t value = 0;
    if (core.host.secureRandom(value)) {
        value = value % n + 1;
        writeShared(state, value);
        return value;
    }
    // Fallback generator; the state may be updated from several threads, a lost update only changes a draw.
    uint32_t r = readShared(state);
    uint32_t c;
    if (r != 0) {
        r = ((r * r) & 0xFFFFu) >> 1;
        c = (core.host.tickCount() & 0xFFu) + r;
    } else {
        const uint32_t t = core.host.tickCount();
        c = (t * t) & 0xFFFFu;
    }
    writeShared(state, c);
    uint32_t result = (c * n) >> 12;
    while (result > n) result -= n;
    // The product can fall below 4096 and give 0, while every caller expects 1..n.
    return result == 0 ? 1 : result;
}

std::string fileExtension(const char* path) {
    std::string text = path;
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos) text.erase(0, dot);
    lowerAscii(text);
    return text;
}

uint32_t pickRandomFile(Core& core, char (&folderInOut)[kPathSize], const char* patternSuffix) {
    const std::string folder(folderInOut, boundedLength(folderInOut, kPathSize - 1));
    const std::string pattern = folder + patternSuffix;
    // A pattern that does not fit a path buffer names no folder that can be listed.
    if (pattern.size() >= kPathSize) return 0;

    std::vector<std::string> names;
    for (int failedAttempts = 0; failedAttempts < 3; ++failedAttempts) {
        // Each attempt lists afresh, so a folder that changes meanwhile is seen as it is now.
        names.clear();
        // Files only: ".", ".." and subfolders can never be opened as a file, and drawing one would waste
        // an attempt, so that a folder of two files fell back to the folder itself one time in eight.
        core.host.listFolder(pattern, [&names](const char* name, bool isFolder) {
            if (!isFolder) names.emplace_back(name, boundedLength(name, kPathSize - 1));
            return names.size() < kMaxListedNames;
        });
        const auto count = static_cast<uint32_t>(names.size());
        if (count == 0) continue;
        const uint32_t k = randomNumber(core, count);
        const std::string candidate = folder + "\\" + names[(k >= 1 && k <= count ? k : 1) - 1];
        if (candidate.size() >= kPathSize) continue;
        if (core.host.canOpen(candidate, false)) {
            copyText(folderInOut, candidate.c_str());
            return count;
        }
    }
    return 0;
}

}  // namespace bix
