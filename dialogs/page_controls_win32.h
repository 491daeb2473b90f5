// The controls of a dialog by id, as the portable page rules reach them, and the small pieces every
// option dialog shares (tooltips of a page, list filling, up-down ranges).
#pragma once

#include <windows.h>

#include "dialogs/option_pages.h"
#include "platform/app_win32.h"

namespace bix {

class DialogControls : public PageControls {
public:
    explicit DialogControls(HWND dialog) : dialog_(dialog) {}
    bool checked(int id) override;
    void setChecked(int id, bool on) override;
    uint32_t selection(int id) override;
    void select(int id, uint32_t index) override;
    uint32_t number(int id) override;
    void setNumber(int id, uint32_t value) override;
    std::string text(int id, size_t maxChars) override;
    void setText(int id, const char* text) override;
    void enable(int id, bool on) override;
    void fillList(int id, const char* const* items, size_t count) override;

private:
    HWND dialog_;
};

void setUpDownRange(HWND dialog, int id, int low, int high);

// A control and its tooltip, a row of a dialog's table of tips.
struct TipRow {
    int id;
    const char* text;
};

// Tooltips of a dialog's controls go to the one tooltip window; a dialog that ends takes its own
// tools out again, so no tool outlives its control.
void addDialogTooltip(App& app, HWND dialog, int id, const char* text);
void removeDialogTooltips(App& app, HWND dialog);

// A property-sheet page's answer to a notification.
INT_PTR pageResult(HWND page, LONG_PTR result);

}  // namespace bix
