// Deterministic fuzzing of the code that reads outside input, one test per target, under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/random.h"
#include "core/text.h"
#include "dialogs/word_lists.h"
#include "mainwindow/command_line.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace bix {
namespace {

// Feeds generated input to parseWordLists, fetchArgument, applyCommandLine and pickRandomFile and
// checks rules that must hold whatever the bytes are, instead of exact outputs. Each test builds
// its own Fuzzer from kSeed plus 0, 1 or 2, so the draws of one test do not shift those of
// another. Within a test a single generator runs through all rounds: adding, removing or
// reordering a draw changes the later inputs, so a reported round number only means something for
// unchanged test code. A failed assertion ends its test at that round.
constexpr uint32_t kSeed = 0xB1C5u;  // fixed: a failure repeats on every run
constexpr int kRounds = 3000;

// Random byte strings, leaning towards the bytes a parser treats specially, and mutations of valid inputs.
class Fuzzer {
public:
    explicit Fuzzer(uint32_t seed) : rng_(seed) {}

    // The result lies in 0 to n - 1, so below(8) gives 0 to 7. Zero is answered before the modulo,
    // which would otherwise divide by zero.
    uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(rng_() % n); }
    bool chance(uint32_t percent) { return below(100) < percent; }

    // Half the bytes from the interesting set, half anything; zero bytes only when allowZero.
    std::string bytes(size_t length, const std::string& interesting, bool allowZero) {
        std::string out;
        out.reserve(length);
        while (out.size() < length) {
            // An empty interesting set falls back to arbitrary bytes instead of indexing into an
            // empty string.
            char c = chance(50) && !interesting.empty() ? interesting[below(static_cast<uint32_t>(interesting.size()))]
                                                        : static_cast<char>(below(256));
            // Replacing the zero, not dropping it, keeps the string at the requested length.
            if (c == '\0' && !allowZero) c = 'x';
            out.push_back(c);
        }
        return out;
    }

    // Flips, inserts, deletes and duplicates stretches of a valid input.
    std::string mutate(std::string text, const std::string& interesting, bool allowZero) {
        const uint32_t edits = 1 + below(8);
        for (uint32_t e = 0; e < edits; ++e) {
            // The position may equal text.size(), which insert, erase and substr all accept, so
            // edits can also land at the very end. Only the overwrite in case 0 needs a real
            // character and checks for one. This also keeps an emptied text valid, with position 0
            // as the sole choice.
            const auto at = below(static_cast<uint32_t>(text.size() + 1));
            switch (below(4)) {
                case 0:
                    if (at < text.size()) text[at] = bytes(1, interesting, allowZero)[0];
                    break;
                case 1: text.insert(at, bytes(1 + below(20), interesting, allowZero)); break;
                case 2: text.erase(at, below(20)); break;
                default: text.insert(at, text.substr(at, below(200))); break;
            }
        }
        return text;
    }

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        // The list must not be empty: below(0) returns 0, and index 0 would then be out of range.
        return items[below(static_cast<uint32_t>(items.size()))];
    }

private:
    std::mt19937 rng_;
};

// The search stops at size, so an array that lacks a terminator gives false and is not read past
// its end.
bool terminatedIn(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

TEST(Fuzz, WordListParser) {
    Fuzzer fuzz(kSeed);
    const std::string interesting = "#-*\r\n\r\nsStT0123456789 soutexSOUTEX";
    const std::vector<std::string> samples = {
        "# my alarms\r\n-s20\r\n*sound\r\nBell\r\nC:\\Media\\bell.wav\r\n*text\r\nTea is ready\r\n",
        "-t150\r\n-s199\r\n*TEXTS\r\nOne\r\nTwo\r\n*Sounds\r\nGong\r\nC:\\gong.wav\r\nBell\r\n",
        "*text # note\r\nskipped\r\n" + std::string(700, 'L') + "\r\n*sou\r\n" + std::string(300, 'p') + "\r\n",
    };
    // One state serves all rounds, so each parse starts on what the previous one left. Counts that
    // survived from an earlier round while the parser returned 0 would break the first assertion
    // below.
    RuntimeState rt;
    int loaded = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string input = fuzz.chance(40) ? fuzz.mutate(fuzz.pick(samples), interesting, true)
                                                  : fuzz.bytes(fuzz.below(3000), interesting, true);
        // The length is passed separately because the input may contain zero bytes.
        const uint32_t result =
            parseWordLists(rt, reinterpret_cast<const uint8_t*>(input.data()), input.size());

        ASSERT_EQ(result, rt.soundCount != 0 || rt.textCount != 0 ? 1u : 0u) << round;
        // Both lists are created together, with capacities from 10 to 199.
        ASSERT_EQ(rt.soundList.empty(), rt.textList.empty()) << round;
        // Empty lists are a valid outcome; the count checks below then force both counts to 0.
        if (!rt.soundList.empty()) {
            ASSERT_GE(rt.soundList.size(), 10u) << round;
            ASSERT_LE(rt.soundList.size(), 199u) << round;
            ASSERT_GE(rt.textList.size(), 10u) << round;
            ASSERT_LE(rt.textList.size(), 199u) << round;
        }
        ASSERT_LE(rt.soundCount, rt.soundList.size()) << round;
        ASSERT_LE(rt.textCount, rt.textList.size()) << round;
        for (const SoundListEntry& entry : rt.soundList) {
            ASSERT_TRUE(terminatedIn(entry.name, sizeof entry.name)) << round;
            ASSERT_TRUE(terminatedIn(entry.path, sizeof entry.path)) << round;
        }
        for (const ListText& slot : rt.textList) ASSERT_TRUE(terminatedIn(slot.text, sizeof slot.text)) << round;
        // The result was checked to be 0 or 1, so the sum is the number of rounds that loaded an
        // entry.
        loaded += static_cast<int>(result);
    }
    // Mutated samples must still load something now and then, or the invariants above prove little.
    EXPECT_GT(loaded, kRounds / 20);
}

TEST(Fuzz, CommandLine) {
    Fuzzer fuzz(kSeed + 1);
    // The hex escape ends before the g because g is not a hex digit. A letter from a to f in that
    // place would become part of the escape. The quote is listed twice, which doubles its share of
    // the draws.
    const std::string interesting = " \t\"\"\xFEgG/=smha0123456789";
    const std::vector<std::string> samples = {
        "\"C:\\Program Files\\Bix\\Bix.exe\" /m=5 g",
        "Bix.exe \"/a=Tea is ready\" /s=30 /h=1",
        "Bix.exe\t/a=Boiling \"\" /m=5   ",
    };
    test::FakeHost host;
    test::FakeWindow window;
    for (int round = 0; round < kRounds; ++round) {
        std::string line = fuzz.chance(40) ? fuzz.mutate(fuzz.pick(samples), interesting, false)
                                           : fuzz.bytes(fuzz.below(260), interesting, false);
        // Zero bytes stay out of the line: c_str() would end at the first one, and tooLong, taken
        // from line.size(), would no longer describe what the functions read.
        if (fuzz.chance(2)) line += fuzz.bytes(10000, interesting, false);
        const bool tooLong = line.size() >= kCommandLineCopySize;

        uint32_t previous = kArgumentFound;
        for (uint32_t index = 0; index < 8; ++index) {
            // The old content shows whether fetchArgument clears the output itself when it finds
            // no argument.
            std::string out = "stale";
            const uint32_t result = fetchArgument(line.c_str(), index, out);
            ASSERT_GE(result, kArgumentFound) << round;
            ASSERT_LE(result, kArgumentEmpty) << round;
            if (result == kArgumentFound) {
                ASSERT_FALSE(out.empty()) << round;
                ASSERT_LT(out.size(), kCommandLineCopySize) << round;
                ASSERT_EQ(out.find_first_of("\"\t\xFE"), std::string::npos) << round;
            } else {
                ASSERT_TRUE(out.empty()) << round;
            }
            if (tooLong) {
                ASSERT_EQ(result, kArgumentMissing) << round;
            }
            // Once missing, always missing; an odd quote count holds for every index.
            if (previous == kArgumentMissing) {
                ASSERT_EQ(result, kArgumentMissing) << round;
            }
            // Comparing neighbours from index 1 on is enough: if no pair differs, all eight
            // indexes agree with index 0.
            if (index > 0 && (previous == kArgumentOddQuotes) != (result == kArgumentOddQuotes)) {
                FAIL() << "odd quotes for some indexes only, round " << round;
            }
            previous = result;
        }

        // The core is new in each round, so requests counted in viewState(0) come from this line
        // alone. Defaults go in first because the command line is applied on top of them.
        Core core{host, window};
        applyDefaults(core.settings);
        applyCommandLine(core, line.c_str());
        ASSERT_TRUE(terminatedIn(core.view(0).alarmText, kPathSize)) << round;
        ASSERT_TRUE(terminatedIn(core.rt.savedAlarmText, kPathSize)) << round;
        // At most one request per argument, and a 191-byte line holds at most 96 arguments.
        ASSERT_LE(core.viewState(0), 10u * 96u) << round;
        if (tooLong) {
            ASSERT_EQ(core.viewState(0), 0u) << round;
        }
    }
}

TEST(Fuzz, PickRandomFile) {
    Fuzzer fuzz(kSeed + 2);
    const std::string interesting = ".\\/abc";
    int picked = 0;
    for (int round = 0; round < kRounds; ++round) {
        // A new host per round keeps files and listings of earlier rounds from making a path
        // openable.
        test::FakeHost host;
        test::FakeWindow window;
        Core core{host, window};
        core.settings.randomValue = static_cast<uint32_t>(fuzz.below(0xFFFFFFFFu));
        host.now = fuzz.below(0xFFFFFFFFu);
        for (uint32_t n = fuzz.below(5); n > 0; --n) host.randomValues.push_back(fuzz.below(0xFFFFFFFFu));

        char folder[kPathSize];
        // Sometimes the whole buffer without a terminating zero.
        const std::string folderText = fuzz.bytes(fuzz.chance(10) ? kPathSize : fuzz.below(kPathSize), interesting, false);
        std::memcpy(folder, folderText.data(), folderText.size());
        if (folderText.size() < kPathSize) folder[folderText.size()] = '\0';
        // The bound cuts a completely filled buffer to kPathSize - 1 bytes. With such a folder no
        // success is possible, since the backslash alone would take the terminator's place, so the
        // result has to be 0.
        const std::string folderName(folder, boundedLength(folder, kPathSize - 1));

        std::vector<std::string> names;
        // A few listings past the name limit; they are slow, so only a handful.
        const uint32_t count = round % 500 == 0 ? kMaxListedNames + fuzz.below(100) : fuzz.below(40);
        for (uint32_t i = 0; i < count; ++i) {
            names.push_back(fuzz.bytes(fuzz.below(fuzz.chance(20) ? 300 : 12), interesting, false));
            // Only about three names in ten exist as files, so a pick often meets a name that
            // cannot be opened.
            if (fuzz.chance(30)) host.putFile(folderName + "\\" + names.back(), "x");
        }
        host.folderListings[folderName + "/*.*"] = names;

        char before[kPathSize];
        // The whole buffer is kept, so a failed call that wrote behind the terminator is noticed
        // too.
        std::memcpy(before, folder, kPathSize);
        const uint32_t result = pickRandomFile(core, folder, "/*.*");
        if (result == 0) {
            ASSERT_EQ(std::memcmp(before, folder, kPathSize), 0) << round;
            continue;
        }
        // "." and ".." are folder entries, which are not listed.
        const auto files = static_cast<uint32_t>(std::count_if(names.begin(), names.end(),
                                                               [](const std::string& n) { return n != "." && n != ".."; }));
        const uint32_t listed = files < kMaxListedNames ? files : kMaxListedNames;
        // The result is the number of names listed, not of files that open: with ".", "a" and "b"
        // listed, a success returns 2 even if only "a" exists.
        ASSERT_EQ(result, listed) << round;
        ASSERT_TRUE(terminatedIn(folder, kPathSize)) << round;
        const std::string chosen = folder;
        ASSERT_EQ(chosen.compare(0, folderName.size() + 1, folderName + "\\"), 0) << round;
        ASSERT_TRUE(host.canOpen(chosen, false)) << round;
        ++picked;
    }
    // The inputs must reach the successful path too, or the invariants above prove little.
    EXPECT_GT(picked, kRounds / 10);
}

}  // namespace
}  // namespace bix
