// The options sheet's pages as data: which control shows which setting, how each page fills its
// controls and stores them, and the enabling and tray rules. The dialog procedures only reach the
// controls through PageControls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/core.h"

namespace bix {

constexpr uint32_t kNoSelection = 0xFFFFFFFFu;  // a list without a selection
constexpr uint32_t kMinRepeatIntervalMs = 100;
constexpr size_t kQuickSetLabelChars = kLabelSize - 1;

// The controls of one page, by id.
class PageControls {
public:
    virtual ~PageControls() = default;
    virtual bool checked(int id) = 0;
    virtual void setChecked(int id, bool on) = 0;
    virtual uint32_t selection(int id) = 0;              // kNoSelection when none
    virtual void select(int id, uint32_t index) = 0;      // an index outside the list selects nothing
    virtual uint32_t number(int id) = 0;                 // unsigned; empty, invalid or too big reads 0
    virtual void setNumber(int id, uint32_t value) = 0;  // as an unsigned number
    virtual std::string text(int id, size_t maxChars) = 0;
    virtual void setText(int id, const char* text) = 0;
    virtual void enable(int id, bool on) = 0;
    virtual void fillList(int id, const char* const* items, size_t count) = 0;  // empties the list first
};

// The list texts of the Timer page.
extern const char* const kViewNames[4];
extern const char* const kTextSizeNames[3];
extern const char* const kTextShowNames[3];
extern const char* const kAutoRestartNames[4];
extern const char* const kQuickSetUnitNames[4];
extern const char* const kTrayNames[3];
extern const char* const kStartStopKeyNames[2];

// Timer page, on view v.
void fillTimerPage(Core& core, PageControls& page, uint32_t v);
void storeTimerPage(Core& core, PageControls& page, uint32_t v);
// File box and Change enabled unless System Sound; interval only with repeat; text off while the
// command line's text is shown.
void applyTimerEnabling(Core& core, PageControls& page, uint32_t v);

// Quick Set page.
void fillQuickSetPage(Core& core, PageControls& page);
void storeQuickSetPage(Core& core, PageControls& page);
void applyQuickSetEnabling(Core& core, PageControls& page);

// Misc page. The caller of storeMiscPage asks trayChange with the mode before the store, then applies
// onTop and the tray change to the window.
void fillMiscPage(Core& core, PageControls& page);
void storeMiscPage(Core& core, PageControls& page);

enum class TrayChange { None, Add, Remove };
// What the tray icon must do when the tray list's selection `chosen` replaces the mode `current`: added
// for "Always" when it was not, removed when it was shown some way and is no longer wanted, unless the
// window is hidden in the tray (the icon is then the only way back).
TrayChange trayChange(uint32_t current, uint32_t chosen, uint32_t windowState);

}  // namespace bix
