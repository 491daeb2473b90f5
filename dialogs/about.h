// The About box's texts: the folders of the "Prog Dirs" view and the system of the "Diagnostics" view.
#pragma once

#include <cstdint>
#include <string>

namespace bix {

enum class AboutView : uint32_t { ProgDirs = 0, Diagnostics = 1 };

inline constexpr const char* kAboutViewNames[] = {"Prog Dirs", "Diagnostics"};
inline constexpr const char* kOpenDirsTip =
    "Opens the directory where the program was installed as well as the directory where the program data is stored.";

// A selection the selector does not hold shows Prog Dirs.
AboutView aboutViewOf(uint32_t selection);

// The info box's text of a view; the folders end with their backslash.
std::string aboutText(AboutView view, const char* programFolder, const char* dataFolder,
                      const std::string& systemDescription);

}  // namespace bix
