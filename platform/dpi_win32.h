// A window's and the system's dots per inch, and the metrics and fonts at a given dpi, through the calls
// of newer systems where they are present (found at run time: older Windows and Wine lack some).
#pragma once

#include <windows.h>

#include <cstdint>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace bix {

// GetDpiForWindow where the system has it, else the LOGPIXELSY of the window's device context.
uint32_t windowDpi(HWND window);
// GetDpiForSystem where the system has it, else the LOGPIXELSY of the screen.
uint32_t systemDpi();
// GetSystemMetricsForDpi where the system has it, else GetSystemMetrics (which gives the system dpi's).
int systemMetricForDpi(int index, uint32_t dpi);
// The status font (the tooltips') of the system's metrics at dpi (SystemParametersInfoForDpi), or false
// without that call.
[[nodiscard]] bool statusFontForDpi(uint32_t dpi, LOGFONTA& font);

// A rectangle of pixels laid out for a dialog of the templates' font at 96 dpi, at the dialog's size now:
// scaled as its dialog units are, so it keeps its place among the template's controls (the font does not
// grow exactly with the dpi). At 96 dpi it is the rectangle itself.
RECT dialogPixels(HWND dialog, const RECT& at96);
// A font height for such a dialog, by the smaller of the two ways its units grow, so that a text that
// fits the template's boxes at 96 dpi still fits them.
int dialogFontHeight(HWND dialog, int at96);

// The system sends WM_DPICHANGED and never posts it: one that comes through a thread's queue was posted
// by another program, with an lParam that points anywhere. Turns those into WM_NULL for every window of
// the calling thread, in every message loop it runs, for as long as the thread lives.
void dropPostedDpiChanges();
// The suggested rectangle of a sent WM_DPICHANGED, copied so that an lParam that is no address of this
// program (a message sent by another one) gives false instead of a crash.
[[nodiscard]] bool suggestedRectangle(LPARAM lParam, RECT& out);

// The sides of the small and large icons at 96 dpi.
constexpr int kSmallIconSide = 16;
constexpr int kLargeIconSide = 32;
// An icon resource of the program at a side of at96 pixels scaled to dpi (LoadImage picks or stretches
// the nearest image of the icon file).
HICON loadIconAtDpi(HINSTANCE instance, int resource, int at96, uint32_t dpi);

}  // namespace bix
