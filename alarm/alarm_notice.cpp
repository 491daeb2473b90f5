// The notice's texts that tell views apart.
#include "alarm/alarm_notice.h"

#include <vector>

namespace bix {

std::string viewName(uint32_t v) { return "View " + std::to_string(v + 1); }

std::string namedAlarmText(Core& core, uint32_t v) {
    const std::string own = sharedText(core.view(v).alarmText);
    const uint32_t last = core.lastViewIndex();
    for (uint32_t k = 0; k <= last; ++k) {
        // One match settles it. Two empty texts also count as alike, which gives "View 2: " with
        // nothing after it.
        if (k != v && sharedText(core.view(k).alarmText) == own) return viewName(v) + ": " + own;
    }
    return own;
}

std::string alsoEndedText(Core& core, uint32_t v) {
    std::vector<uint32_t> waiting;
    const uint32_t last = core.lastViewIndex();
    for (uint32_t k = 0; k <= last; ++k) {
        // alarmThread holds this flag at 1 from queueing until its wait for the turn ends. Numbers
        // are kept one-based, as shown.
        if (k != v && readAcquire(core.rt.alarmWaiting[k]) != 0) waiting.push_back(k + 1);
    }
    if (waiting.empty()) return {};
    // viewName adds 1 itself, so a stored 2 goes in as 1 and reads "View 2".
    if (waiting.size() == 1) return viewName(waiting.front() - 1) + " has also ended";
    std::string text = "Views ";
    for (size_t i = 0; i < waiting.size(); ++i) {
        // With 1, 2 and 4 waiting, i = 1 adds a comma and i = 2, the last, adds " and ".
        if (i > 0) text += i + 1 == waiting.size() ? " and " : ", ";
        text += std::to_string(waiting[i]);
    }
    return text + " have also ended";
}

std::string noticeMessage(const std::string& text, const std::string& closedLine, const std::string& alsoEnded) {
    std::string message = text;
    for (const std::string* line : {&closedLine, &alsoEnded}) {
        // An empty line is skipped together with its break, so the notice gets no blank row.
        if (!line->empty()) message += "\r\n" + *line;
    }
    return message;
}

}  // namespace bix
