// The display's accessible object, its announcements and the time boxes' names.
#include "mainwindow/display_accessible_win32.h"

#include <vector>

#include "core/spoken_text.h"
#include "display/geometry.h"
#include "platform/accessible_win32.h"
#include "platform/lazy_library_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Answers screen readers that ask for the main window's client object, and tells them when its
// names change. answerDisplayObject puts a DisplayAccessible over the system's standard object; it
// answers for the clock and its views and passes other questions down. Views, child windows and
// rectangles are read afresh at each question, so the ids of the child windows shift when the
// number of shown views changes. notifyNameChanges numbers the views the same way, view v as child
// v + 1. The time boxes are windows of their own and get their names from nameTimeBoxes.
struct BoxName {
    int id;
    const char* name;
};
// An up-down carries the name of the box beside it, so each name stands twice.
constexpr BoxName kBoxNames[] = {
    {IDC_DAYS, "Days"},           {IDC_HOURS, "Hours"},           {IDC_MINUTES, "Minutes"},
    {IDC_SECONDS, "Seconds"},     {IDC_DAYS_SPIN, "Days"},        {IDC_HOURS_SPIN, "Hours"},
    {IDC_MINUTES_SPIN, "Minutes"}, {IDC_SECONDS_SPIN, "Seconds"}};

// Direct children only, in z-order, hidden ones included. get_accChildCount and controlOf both use
// this list, so the count and the ids agree.
std::vector<HWND> childWindows(HWND window) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(window, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

// Children 1..n are the shown views; n+1 on are the child windows in their order.
class DisplayAccessible : public DelegatingAccessible {
public:
    // Keeps references to app and geometry, not copies: a later layout is seen at the next
    // question, and both must outlive this object.
    DisplayAccessible(App& app, HWND window, const DisplayGeometry& geometry, IAccessible* standard)
        : DelegatingAccessible(standard), app_(app), window_(window), geometry_(geometry) {}

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        *count = static_cast<LONG>(views() + childWindows(window_).size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        *object = nullptr;
        const LONG id = childId(child);
        if (isView(id)) return S_FALSE;  // a simple element, answered by this object
        HWND control = controlOf(id);
        // CHILDID_SELF ends here too: 0 is no view, and controlOf gives null for it.
        if (control == nullptr) return E_INVALIDARG;
        void* dispatch = nullptr;
        const HRESULT hr = lazyCreateStdAccessibleObject(control, OBJID_WINDOW, __uuidof(IDispatch), &dispatch);
        *object = static_cast<IDispatch*>(dispatch);
        return hr;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const LONG id = childId(child);
        if (id == CHILDID_SELF) return makeBstr(displaySpokenName(*app_.core), name);
        if (isView(id)) return makeBstr(viewSpokenName(*app_.core, view(id)), name);
        *name = nullptr;
        // A child window answers for itself, through the object get_accChild returns for it.
        return E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        const LONG id = childId(child);
        if (isView(id)) return makeBstr(viewSpokenTime(*app_.core, view(id)), value);
        return DelegatingAccessible::get_accValue(child, value);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        const LONG id = childId(child);
        if (id != CHILDID_SELF && !isView(id)) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = id == CHILDID_SELF ? ROLE_SYSTEM_CLOCK : ROLE_SYSTEM_STATICTEXT;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const LONG id = childId(child);
        if (id == CHILDID_SELF) {
            const HRESULT hr = DelegatingAccessible::get_accState(child, state);
            // The standard object knows the window's state; only the read-only bit is added, and
            // only when the state came back as a number.
            if (SUCCEEDED(hr) && state->vt == VT_I4) state->lVal |= STATE_SYSTEM_READONLY;
            return hr;
        }
        if (!isView(id)) return E_INVALIDARG;
        state->vt = VT_I4;
        // A client area no higher than the control strip leaves the display no height, so its
        // views are reported as invisible.
        state->lVal = STATE_SYSTEM_READONLY | (geometry_.displayHeight > 0 ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        const LONG id = childId(child);
        if (!isView(id)) return DelegatingAccessible::accLocation(left, top, width, height, child);
        const RECT r = viewOnScreen(view(id));
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }

    // Moves among the views alone, in index order: right and down both mean the next one, left and
    // up the previous one, however the grid is laid out. The last child is the last view, not the
    // last window.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        const LONG id = childId(start);
        const LONG n = static_cast<LONG>(views());
        LONG to = 0;
        if (id == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD) to = 1;
        else if (id == CHILDID_SELF && direction == NAVDIR_LASTCHILD) to = n;
        else if (isView(id) && (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT || direction == NAVDIR_DOWN)) to = id + 1;
        else if (isView(id) && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT || direction == NAVDIR_UP)) to = id - 1;
        else return DelegatingAccessible::accNavigate(direction, start, end);
        // Past either end there is no neighbour. With 3 views, next from 3 gives 4, which is the
        // first child window's id and must not be returned as a view.
        if (to < 1 || to > n) {
            end->vt = VT_EMPTY;
            return S_FALSE;
        }
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }

    // The point is in screen coordinates, hence the comparison with viewOnScreen. A point in none
    // of the views, such as one on the control strip, goes to the standard object.
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        const POINT p{x, y};
        for (uint32_t v = 0; v < views(); ++v) {
            const RECT r = viewOnScreen(v);
            if (PtInRect(&r, p)) {
                child->vt = VT_I4;
                child->lVal = static_cast<LONG>(v + 1);
                return S_OK;
            }
        }
        return DelegatingAccessible::accHitTest(x, y, child);
    }

private:
    uint32_t views() const { return shownViewCount(*app_.core); }
    bool isView(LONG id) const { return id >= 1 && id <= static_cast<LONG>(views()); }
    static uint32_t view(LONG id) { return static_cast<uint32_t>(id - 1); }
    // The inverse of the numbering: with 3 views, id 4 gives k = 0, the first window. Ids of views
    // or below give a negative k, ids past the end one too large, and both return null.
    HWND controlOf(LONG id) const {
        const std::vector<HWND> controls = childWindows(window_);
        const LONG k = id - static_cast<LONG>(views()) - 1;
        return k >= 0 && k < static_cast<LONG>(controls.size()) ? controls[static_cast<size_t>(k)] : nullptr;
    }
    RECT viewOnScreen(uint32_t v) const {
        const DisplayGeometry& g = geometry_;
        const Rect r = viewRect(app_.core->lastViewIndex(), v, g.displayWidth, g.displayHeight);
        // viewRect counts from the top of the display, so displayTop is added to get client
        // coordinates before they are mapped to the screen.
        POINT corners[2] = {{r.left, r.top + g.displayTop}, {r.right, r.bottom + g.displayTop}};
        MapWindowPoints(window_, nullptr, corners, 2);
        return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }

    App& app_;
    HWND window_;
    const DisplayGeometry& geometry_;
};

}  // namespace

bool answerDisplayObject(App& app, HWND window, const DisplayGeometry& geometry, WPARAM wParam, LPARAM lParam,
                         LRESULT& result) {
    // The object id is a negative 32-bit value, so lParam is cut to 32 bits before the comparison.
    // Without a core there is nothing to read the names from, and the object's methods use it
    // unchecked.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || app.core == nullptr) return false;
    IAccessible* standard = standardClientObject(window);
    auto* display = new DisplayAccessible(app, window, geometry, standard);
    if (standard != nullptr) standard->Release();
    result = answerWithObject(display, wParam);
    // A zero result means no object was handed over, so the caller lets the system answer.
    return result != 0;
}

// Bit v of changed stands for view v: 5 (binary 101) announces the display itself, then children 1
// and 3. Zero announces nothing.
void notifyNameChanges(HWND window, uint32_t changed) {
    if (changed == 0) return;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    for (uint32_t v = 0; v < kViewCount; ++v) {
        if ((changed & (1u << v)) == 0) continue;
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, static_cast<LONG>(v + 1));
    }
}

void nameTimeBoxes(HWND window) {
    for (const BoxName& box : kBoxNames) nameControl(GetDlgItem(window, box.id), box.name);
}

}  // namespace bix
