// The hidden media window that plays alarm files other than .wav, on the main thread.
#pragma once

#include "platform/app_win32.h"

namespace bix {

void playMediaFile(Shell& s);  // plays currentAlarmFile from the start
void stopMediaFile(Shell& s);  // closes the window; soundLength becomes 0
uint32_t mediaPosition(Shell& s);
// The device has stopped after it was seen playing. Under Wine an mp3's position goes back to 0 at its
// end instead of staying there, so the end of a sound is seen by this rather than by its position.
bool mediaStopped(Shell& s);

}  // namespace bix
