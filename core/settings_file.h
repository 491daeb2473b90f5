// The settings file dBixSet.dat and the program and data folders.
#pragma once

#include <cstdint>

#include "core/core.h"
#include "core/save_report.h"

namespace bix {

constexpr uint32_t kHeaderCurrent = 1000;
constexpr uint32_t kHeaderForeign = 1001;

// Fills rt.programFolder and rt.dataFolder (each with a trailing backslash); creates the per-user folders
// when they are chosen.
void findFolders(Core& core);

// 1000 current, 1001 foreign, otherwise the version number spelled by the version bytes.
uint32_t checkHeader(const uint8_t* header, size_t size);

// Fills the settings block from the file or the defaults (asking the first-start question when there is
// no file); afterwards every view is stopped and every index is safe to use.
void loadSettings(Core& core);

// Writes the file through a temporary file that replaces the old one in one step; on failure the old
// file stays whole and the result says why.
SaveResult saveSettings(Core& core);

}  // namespace bix
