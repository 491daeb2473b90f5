// The system choosers of the option dialogs: font, colour, audio file, folder.
#pragma once

#include <windows.h>

#include <cstdint>

namespace bix {

inline constexpr uint32_t kColourCancelled = 0xFF000000u;

// face: 600 bytes. On confirmation face = the chosen face name and fontSize = the complement of the
// chosen height (a character height h comes back as -h, so fontSize becomes h - 1); returns true.
bool chooseFont(HWND owner, char* face, uint32_t& fontSize);

// Returns 1 and sets colour when confirmed, kColourCancelled (colour unchanged) when cancelled. custom
// holds the sixteen custom colours the chooser offers; it changes them in place as the user does.
uint32_t chooseColour(HWND owner, uint32_t& colour, uint32_t (&custom)[16]);

// path: 600 bytes, the start path in and the chosen file out. A start path that is no existing file
// is replaced by the documents folder. Audio filter, then all files. False when cancelled.
bool chooseFile(HWND owner, char* path);

// path: 600 bytes; on a choice the folder's path. False when cancelled.
bool chooseFolder(HWND owner, char* path);

// A chooser opened from a property-sheet page belongs to the sheet, so the whole sheet waits for it.
HWND chooserOwner(HWND dialog);

}  // namespace bix
