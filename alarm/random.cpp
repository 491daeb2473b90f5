// Random numbers for random alarm files and random start times.
#include "alarm/random.h"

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

}  // namespace bix
