// The system choosers of the option dialogs (font, colour, audio file, folder) and the file Change
// button that the Timer page and the Chess and Work-Rest dialogs share.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/app_win32.h"

namespace bix {

inline constexpr uint32_t kColourCancelled = 0xFF000000u;

// face: 600 bytes. On confirmation face = the chosen face name and fontSize = the complement of the
// chosen height (a character height h comes back as -h, so fontSize becomes h - 1); returns true.
bool chooseFont(HWND owner, char* face, uint32_t& fontSize);

// Returns 1 and sets colour when confirmed, kColourCancelled (colour unchanged) when cancelled. The
// sixteen custom colours are customColours (the settings block's), which the chooser reads and keeps.
uint32_t chooseColour(HWND owner, uint32_t& colour, uint32_t (&customColours)[16]);

// path: 600 bytes, the start path in and the chosen file out. A start path that is no existing file
// is replaced by the documents folder. Audio filter, then all files. False when cancelled.
bool chooseFile(HWND owner, char* path);

// path: 600 bytes; on a choice the folder's path. False when cancelled.
bool chooseFolder(HWND owner, char* path);

// The file Change button: kinds 1 (Audio File) and 3 (Run File) choose a file, the others a folder,
// starting from the text of editId; a chosen path replaces that text. fileChooserOpen is 1 meanwhile.
void changeAlarmPath(App& app, HWND dialog, int editId, uint32_t kind);

}  // namespace bix
