// Accessible objects (MSAA) for screen readers: one that passes every question to the system's standard
// object of a window and lets a subclass answer some itself, and the names given to unlabelled controls.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <atomic>
#include <string>

namespace bix {

class DelegatingAccessible : public IAccessible {
public:
    // Takes a reference on inner, which may be null (no OLEACC): questions it would answer then fail.
    explicit DelegatingAccessible(IAccessible* inner);
    virtual ~DelegatingAccessible();
    DelegatingAccessible(const DelegatingAccessible&) = delete;
    DelegatingAccessible& operator=(const DelegatingAccessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argument) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    IAccessible* inner() const { return inner_; }

private:
    std::atomic<ULONG> references_{1};
    IAccessible* inner_;
};

// A VARIANT's child id: CHILDID_SELF (0), a child's number, or -1 when it is no child id at all.
LONG childId(const VARIANT& child);
// A BSTR of an 8-bit text in the system code page; S_OK, or E_OUTOFMEMORY without the allocator.
HRESULT makeBstr(const std::string& text, BSTR* out);

// The standard object of window for OBJID_CLIENT, or null.
IAccessible* standardClientObject(HWND window);
// The answer to WM_GETOBJECT with object (which it releases), or 0 when it could not be made.
LRESULT answerWithObject(IAccessible* object, WPARAM wParam);

// Gives the control the accessible name `name` (a text that lives as long as the program), for controls
// whose label, if any, the system would not find: the control answers WM_GETOBJECT with its standard
// object under that name.
void nameControl(HWND control, const char* name);
// The names of a dialog's controls from its template's table (dialogs/control_names), at its start.
void nameDialogControls(HWND dialog, int dialogTemplate);

}  // namespace bix
