// The notice of a failed save.
#include "core/save_report.h"

#include <atomic>

namespace bix {
namespace {

// Long enough to be read; short enough that a closing program or a logoff does not hang on it.
constexpr uint32_t kClosingNoticeSeconds = 10;

}  // namespace

SaveResult saveFailure(Core& core, const std::string& path) { return {false, path, core.host.lastFileError()}; }

std::string saveFailureText(const SaveResult& result) {
    return "Bix could not save its settings to " + result.path + ": " + result.reason;
}

bool takeSaveNotice(Core& core, SavedFile file, const SaveResult& result) {
    if (result.ok) return false;
    uint32_t& told = core.rt.saveFailureTold[static_cast<uint32_t>(file) % 2];
    return std::atomic_ref<uint32_t>(told).exchange(1) == 0;
}

void reportSave(Core& core, SavedFile file, const SaveResult& result, bool closing) {
    if (!takeSaveNotice(core, file, result)) return;
    PromptRequest notice;
    notice.message = saveFailureText(result);
    notice.button1 = "OK";
    notice.button2 = "Close";
    notice.autoCloseSeconds = closing ? kClosingNoticeSeconds : 0;
    notice.owner = PromptOwner::MainWindow;
    (void)core.host.prompt(notice);
}

}  // namespace bix
