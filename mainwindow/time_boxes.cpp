// The time boxes' rule: what input they take.
#include "mainwindow/time_boxes.h"

#include <algorithm>
#include <string>

namespace bix {

// Every input is judged by the text it would leave in the box, not by its own characters. The
// other functions build that text with replaced() and test it here; an empty text passes.
bool timeBoxHolds(std::string_view text) {
    return text.size() <= kTimeBoxDigits && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

std::string replaced(std::string_view shown, size_t start, size_t end, std::string_view input) {
    // start is bounded first because clamp needs its lower limit no greater than its upper. With
    // "12" shown, a range of 5 to 9 becomes 2 to 2, so the input is appended.
    start = std::min(start, shown.size());
    end = std::clamp(end, start, shown.size());
    std::string after(shown.substr(0, start));
    after += input;
    after += shown.substr(end);
    return after;
}

}  // namespace

bool timeBoxTakes(std::string_view shown, size_t start, size_t end, std::string_view input) {
    return timeBoxHolds(replaced(shown, start, end, input));
}

uint32_t timeBoxValue(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    const size_t last = text.find_last_not_of(' ');
    uint32_t value = 0;
    for (char c : text.substr(first, last - first + 1)) {
        if (c < '0' || c > '9') return 0;
        const auto digit = static_cast<uint32_t>(c - '0');
        value = value > (UINT32_MAX - digit) / 10 ? UINT32_MAX : value * 10 + digit;
    }
    return value;
}

}  // namespace bix
