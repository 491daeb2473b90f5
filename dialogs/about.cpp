// The About box's texts.
#include "dialogs/about.h"

namespace bix {

AboutView aboutViewOf(uint32_t selection) {
    // Only 1 selects Diagnostics; 0, 7 or a larger number all fall back to Prog Dirs.
    return selection == static_cast<uint32_t>(AboutView::Diagnostics) ? AboutView::Diagnostics : AboutView::ProgDirs;
}

std::string aboutText(AboutView view, const char* programFolder, const char* dataFolder,
                      const std::string& systemDescription) {
    if (view == AboutView::Diagnostics) return systemDescription + "\r\n\r\n";
    // Each line ends in \r\n because a Windows edit box does not break on a lone \n.
    std::string text = "Location of program:\r\n";
    text += programFolder;
    text += "\r\n\r\nWhere program stores user data:\r\n";
    text += dataFolder;
    return text;
}

}  // namespace bix
