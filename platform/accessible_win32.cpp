// The delegating accessible object and the names of controls without a label of their own.
#include "platform/accessible_win32.h"

#include <commctrl.h>

#include <vector>

#include "core/control_names.h"
#include "platform/com_win32.h"
#include "platform/lazy_library_win32.h"

namespace bix {
namespace {

// Gives controls a chosen name for screen readers while the system's standard accessible object
// still answers everything else. nameDialogControls finds a dialog's controls and nameControl
// subclasses each one; when WM_GETOBJECT asks for the client object, the subclass procedure wraps
// the standard object in a NamedAccessible and answerWithObject turns that into the message's
// result. Objects live by reference count, starting at one reference that belongs to whoever
// created them. This id and the procedure together identify the subclass, so setting and removing
// it must use the same pair.
constexpr UINT_PTR kNameSubclass = 0xB1A5;

class NamedAccessible : public DelegatingAccessible {
public:
    NamedAccessible(IAccessible* inner, const char* name) : DelegatingAccessible(inner), name_(name) {}
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // Only the control itself is renamed; a child's number, or the -1 of an unusable VARIANT,
        // goes on to the standard object.
        if (childId(child) != CHILDID_SELF) return DelegatingAccessible::get_accName(child, name);
        return makeBstr(name_, name);
    }

private:
    // Held as a bare pointer, not a copy: a client may keep the object after the control is gone,
    // so the text must outlive both.
    const char* name_;
};

// data is the name pointer that nameControl stored with the subclass.
LRESULT CALLBACK namedControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    // OBJID_CLIENT is the negative LONG 0xFFFFFFFC; the cast drops the upper half of a 64-bit
    // lParam, so the id matches whether or not it arrived sign-extended.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* standard = standardClientObject(window);
        auto* named = new NamedAccessible(standard, reinterpret_cast<const char*>(data));
        // The wrapper took its own reference in its constructor, so the one from
        // standardClientObject is given up here.
        if (standard != nullptr) standard->Release();
        const LRESULT result = answerWithObject(named, wParam);
        // On 0 the message falls through to DefSubclassProc, and the control answers as it would
        // without a given name.
        if (result != 0) return result;
    }
    // The subclass has to come off before the window is gone; the message itself still travels on
    // down the chain.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, namedControlProc, kNameSubclass);
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

LONG childId(const VARIANT& child) {
    if (child.vt == VT_I4) return child.lVal;
    if (child.vt == VT_EMPTY) return CHILDID_SELF;
    return -1;
}

HRESULT makeBstr(const std::string& text, BSTR* out) {
    *out = nullptr;
    // The length -1 counts the terminator too, so "Stop" gives 5 and an empty text 1; 0 can
    // therefore only mean a failed conversion.
    const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0) return E_FAIL;
    std::vector<WCHAR> wide(static_cast<size_t>(size));
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), size);
    *out = lazySysAllocString(wide.data());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

IAccessible* standardClientObject(HWND window) {
    void* object = nullptr;
    // The reference that comes with the object passes to the caller, who must release it.
    if (FAILED(lazyCreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), &object))) return nullptr;
    return static_cast<IAccessible*>(object);
}

LRESULT answerWithObject(IAccessible* object, WPARAM wParam) {
    // The object is marshalled for the asking process, which takes COM on this thread.
    ensureComOnThisThread();
    // A successful call takes its own reference for the client, so the Release below ends only the
    // creator's; after a failure that Release destroys the object.
    const LRESULT result = lazyLresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    // A failure comes back as a negative HRESULT; the caller then answers as if it had no object.
    return result > 0 ? result : 0;
}

void nameControl(HWND control, const char* name) {
    // Naming a control again replaces the stored pointer instead of stacking a second subclass.
    if (control != nullptr) SetWindowSubclass(control, namedControlProc, kNameSubclass, reinterpret_cast<DWORD_PTR>(name));
}

void nameDialogControls(HWND dialog, int dialogTemplate) {
    // An id without a control in this dialog yields null, which nameControl skips.
    for (const ControlName& n : controlNames(dialogTemplate)) nameControl(GetDlgItem(dialog, n.id), n.name);
}

DelegatingAccessible::DelegatingAccessible(IAccessible* inner) : inner_(inner) {
    if (inner_ != nullptr) inner_->AddRef();
}

DelegatingAccessible::~DelegatingAccessible() {
    if (inner_ != nullptr) inner_->Release();
}

HRESULT DelegatingAccessible::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // The three interfaces form one inheritance chain, so a single pointer serves them all. Others
    // are refused even if inner_ has them, since a pointer from inner_ would lead the client past
    // this wrapper.
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) || IsEqualIID(iid, __uuidof(IAccessible))) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DelegatingAccessible::AddRef() { return references_.fetch_add(1) + 1; }

ULONG DelegatingAccessible::Release() {
    // The count is kept in a local because no member may be read after the delete; the atomic
    // subtraction lets just one caller see 0.
    const ULONG left = references_.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return left;
}

// Reports no type information and, with the three methods below, declines late-bound calls;
// clients use the IAccessible methods directly.
HRESULT DelegatingAccessible::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}
HRESULT DelegatingAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}
HRESULT DelegatingAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT DelegatingAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

// Every question goes to the standard object; without one, the answer is that there is none.
#define BIX_DELEGATE(call) return inner_ != nullptr ? inner_->call : E_NOTIMPL

// Out pointers are cleared before forwarding here and in the similar getters below, so the caller
// finds null, not a stray value, when there is no standard object.
HRESULT DelegatingAccessible::get_accParent(IDispatch** parent) {
    *parent = nullptr;
    BIX_DELEGATE(get_accParent(parent));
}
HRESULT DelegatingAccessible::get_accChildCount(LONG* count) {
    *count = 0;
    BIX_DELEGATE(get_accChildCount(count));
}
// A child object comes straight from the standard object and is not wrapped, so it keeps its own
// name.
HRESULT DelegatingAccessible::get_accChild(VARIANT child, IDispatch** object) {
    *object = nullptr;
    BIX_DELEGATE(get_accChild(child, object));
}
HRESULT DelegatingAccessible::get_accName(VARIANT child, BSTR* name) {
    *name = nullptr;
    BIX_DELEGATE(get_accName(child, name));
}
HRESULT DelegatingAccessible::get_accValue(VARIANT child, BSTR* value) {
    *value = nullptr;
    BIX_DELEGATE(get_accValue(child, value));
}
HRESULT DelegatingAccessible::get_accDescription(VARIANT child, BSTR* description) {
    *description = nullptr;
    BIX_DELEGATE(get_accDescription(child, description));
}
// Unlike the getters above, this leaves the VARIANT untouched when inner_ is null; the caller must
// go by the HRESULT.
HRESULT DelegatingAccessible::get_accRole(VARIANT child, VARIANT* role) { BIX_DELEGATE(get_accRole(child, role)); }
HRESULT DelegatingAccessible::get_accState(VARIANT child, VARIANT* state) { BIX_DELEGATE(get_accState(child, state)); }
HRESULT DelegatingAccessible::get_accHelp(VARIANT child, BSTR* help) {
    *help = nullptr;
    BIX_DELEGATE(get_accHelp(child, help));
}
HRESULT DelegatingAccessible::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
    BIX_DELEGATE(get_accHelpTopic(file, child, topic));
}
HRESULT DelegatingAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    *shortcut = nullptr;
    BIX_DELEGATE(get_accKeyboardShortcut(child, shortcut));
}
HRESULT DelegatingAccessible::get_accFocus(VARIANT* child) { BIX_DELEGATE(get_accFocus(child)); }
HRESULT DelegatingAccessible::get_accSelection(VARIANT* children) { BIX_DELEGATE(get_accSelection(children)); }
HRESULT DelegatingAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    *action = nullptr;
    BIX_DELEGATE(get_accDefaultAction(child, action));
}
HRESULT DelegatingAccessible::accSelect(LONG flags, VARIANT child) { BIX_DELEGATE(accSelect(flags, child)); }
HRESULT DelegatingAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    BIX_DELEGATE(accLocation(left, top, width, height, child));
}
HRESULT DelegatingAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    BIX_DELEGATE(accNavigate(direction, start, end));
}
// Child ids mean the same here as in the standard object, so its answer is passed back unchanged.
HRESULT DelegatingAccessible::accHitTest(LONG x, LONG y, VARIANT* child) { BIX_DELEGATE(accHitTest(x, y, child)); }
HRESULT DelegatingAccessible::accDoDefaultAction(VARIANT child) { BIX_DELEGATE(accDoDefaultAction(child)); }
// Refused even when there is a standard object, whereas put_accValue is forwarded.
HRESULT DelegatingAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT DelegatingAccessible::put_accValue(VARIANT child, BSTR value) { BIX_DELEGATE(put_accValue(child, value)); }

#undef BIX_DELEGATE

}  // namespace bix
