// Scenarios of what screen readers and the taskbar get from Bix: the display's accessible object read
// from this process (its name, role and children as counts run, stop, show two views and a chess game),
// the names of the control strip, and a count and its alarm with the taskbar button's interface in use.
#include <windows.h>
#include <oleacc.h>
#include <shobjidl.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

// OLEACC, OLE32 and OLEAUT32 as a screen reader uses them, loaded here so the driver links none of them.
class AccessibilityClient {
public:
    // Looks up each function by name at run time. Any missing library returns early with the
    // fields still null, which ready() reports, so a scenario must check ready() before it calls
    // object(). The libraries stay loaded because the kept pointers point into them.
    AccessibilityClient() {
        HMODULE ole = LoadLibraryA("ole32.dll");
        HMODULE acc = LoadLibraryA("oleacc.dll");
        HMODULE aut = LoadLibraryA("oleaut32.dll");
        if (ole == nullptr || acc == nullptr || aut == nullptr) return;
        auto init = reinterpret_cast<decltype(CoInitializeEx)*>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
        fromWindow_ = reinterpret_cast<decltype(AccessibleObjectFromWindow)*>(
            reinterpret_cast<void*>(GetProcAddress(acc, "AccessibleObjectFromWindow")));
        freeString_ = reinterpret_cast<decltype(SysFreeString)*>(reinterpret_cast<void*>(GetProcAddress(aut, "SysFreeString")));
        createInstance_ =
            reinterpret_cast<decltype(CoCreateInstance)*>(reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
        // COM is set up on the constructing thread as a single-threaded apartment, ahead of any
        // CoCreateInstance through taskbarList().
        if (init != nullptr) init(nullptr, COINIT_APARTMENTTHREADED);
    }
    // The pointer for CoCreateInstance is left out: taskbarList() checks it itself and answers
    // E_FAIL, so names can be read without it.
    bool ready() const { return fromWindow_ != nullptr && freeString_ != nullptr; }

    // The object of window for objectId, or null with the result in hr.
    IAccessible* object(HWND window, LONG objectId, HRESULT& hr) const {
        void* found = nullptr;
        // Object ids are negative numbers (OBJID_CLIENT is -4) while the function takes a DWORD;
        // the cast keeps the bits, 0xFFFFFFFC. On success the caller holds a reference and has to
        // Release it.
        hr = fromWindow_(window, static_cast<DWORD>(objectId), __uuidof(IAccessible), &found);
        return SUCCEEDED(hr) ? static_cast<IAccessible*>(found) : nullptr;
    }
    std::string name(IAccessible* a, LONG child) const { return text(a, child, &IAccessible::get_accName); }
    std::string value(IAccessible* a, LONG child) const { return text(a, child, &IAccessible::get_accValue); }
    // A role may also come back as a string, so anything but VT_I4 counts as a failure, and -1
    // cannot be mistaken for a ROLE_SYSTEM value.
    LONG role(IAccessible* a, LONG child) const {
        VARIANT role{};
        if (FAILED(a->get_accRole(childVariant(child), &role)) || role.vt != VT_I4) return -1;
        return role.lVal;
    }
    LONG childCount(IAccessible* a) const {
        LONG n = -1;
        return SUCCEEDED(a->get_accChildCount(&n)) ? n : -1;
    }
    // What CoCreateInstance answers for the taskbar list here.
    HRESULT taskbarList() const {
        // E_FAIL stands for the lookup having failed, so the caller gets an HRESULT to print in
        // either case.
        if (createInstance_ == nullptr) return E_FAIL;
        void* list = nullptr;
        const HRESULT hr = createInstance_(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &list);
        if (list != nullptr) static_cast<IUnknown*>(list)->Release();
        return hr;
    }

private:
    // MSAA takes a child as a VARIANT holding a number: 0 (CHILDID_SELF) means the object itself,
    // and its children count from 1.
    static VARIANT childVariant(LONG child) {
        VARIANT v{};
        v.vt = VT_I4;
        v.lVal = child;
        return v;
    }
    // get_accName and get_accValue share one signature, so the getter comes in as a pointer to
    // member and both go through the same conversion.
    template <class Getter>
    std::string text(IAccessible* a, LONG child, Getter getter) const {
        BSTR b = nullptr;
        if (FAILED((a->*getter)(childVariant(child), &b)) || b == nullptr) return "<none>";
        // Length -1 makes the count include the closing null: "Start" gives 6, the buffer takes 6
        // bytes and the resize below cuts it to 5. A failed conversion gives 0, so the buffer has
        // one byte and the result is empty.
        const int size = WideCharToMultiByte(CP_ACP, 0, b, -1, nullptr, 0, nullptr, nullptr);
        std::string out(static_cast<size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_ACP, 0, b, -1, out.data(), size, nullptr, nullptr);
        out.resize(out.size() - 1);
        // The string belongs to the caller and comes from the BSTR allocator, so it has to go back
        // through SysFreeString.
        freeString_(b);
        return out;
    }

    decltype(AccessibleObjectFromWindow)* fromWindow_ = nullptr;
    decltype(SysFreeString)* freeString_ = nullptr;
    decltype(CoCreateInstance)* createInstance_ = nullptr;
};

std::string hex(HRESULT hr) {
    // The longest result is "0x" with eight digits and the null, 11 characters. E_FAIL prints as
    // 0x80004005.
    char text[16];
    wsprintfA(text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size is compared first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
// With position 0, rfind can match at the very start and nowhere else, so it does not search the
// rest of the text.
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The display's object from the main window, as a screen reader asks for it.
IAccessible* display(Checks& c, const AccessibilityClient& client, HWND window) {
    HRESULT hr = S_OK;
    IAccessible* a = client.object(window, OBJID_CLIENT, hr);
    c.expect(a != nullptr, "AccessibleObjectFromWindow(OBJID_CLIENT) on the main window from another process: " + hex(hr));
    return a;
}

// Polls for up to ten seconds until ok accepts the name. The lambda stores each name it reads, so
// after a timeout the note shows the last one that was refused.
bool waitForName(Checks& c, const AccessibilityClient& client, IAccessible* a, LONG child, const std::string& what,
                 const std::function<bool(const std::string&)>& ok) {
    std::string name;
    const bool found = waitFor(c, what, [&] { return ok(name = client.name(a, child)); }, 10000);
    c.note("name " + std::to_string(child) + ": \"" + name + "\"");
    return found;
}

void displayName(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // 300000 ms reads as 05:00 and 120000 ms as 02:00; the different times tell the two views
    // apart in the names below.
    b.views[0].setTimeMs = 300000;
    b.views[1].setTimeMs = 120000;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    AccessibilityClient client;
    if (!c.expect(client.ready(), "OLEACC, OLE32 and OLEAUT32 in the driver")) return;
    IAccessible* a = display(c, client, bix.mainWindow());
    if (a == nullptr) return;

    c.equal(client.role(a, CHILDID_SELF), ROLE_SYSTEM_CLOCK, "the display's role: a clock");
    waitForName(c, client, a, CHILDID_SELF, "a stopped count reads as such",
                [](const std::string& n) { return n == "View 1: 05:00 remaining, stopped"; });
    // Counted from the real window, so the expected number of children follows the strip when a
    // control is added or removed. The same number serves again once two views are shown.
    const LONG controls = static_cast<LONG>(childWindows(bix.mainWindow(), [](HWND) { return true; }).size());
    c.equal(client.childCount(a), 1 + controls, "one child for the view, then the strip's windows");
    c.equal(client.name(a, 1), "View 1: 05:00 remaining, stopped", "the view's child");
    c.equal(client.role(a, 1), ROLE_SYSTEM_STATICTEXT, "its role: static text");
    c.equal(client.value(a, 1), "05:00", "its value: the time alone");

    bix.command(CMD_START_STOP);
    // The ending alone is compared, since the time in front of it moves while the count runs.
    waitForName(c, client, a, 1, "the running count", [](const std::string& n) { return endsWith(n, " remaining, counting down"); });
    const std::string first = client.name(a, 1);
    waitForName(c, client, a, 1, "the name follows the seconds", [&](const std::string& n) { return n != first; });
    bix.command(CMD_START_STOP);
    waitForName(c, client, a, 1, "stopped again", [](const std::string& n) { return endsWith(n, " remaining, stopped"); });

    bix.command(CMD_VIEWS_DOUBLE);
    waitFor(c, "two children for two views", [&] { return client.childCount(a) == 2 + controls; }, 10000);
    waitForName(c, client, a, 2, "the second view", [](const std::string& n) { return startsWith(n, "View 2: 02:00 remaining, stopped"); });
    // "04:5" covers 04:50 to 04:59, so the run so far may have used up to ten seconds. A view that
    // had been set back would read 05:00.
    c.expect(startsWith(client.name(a, 1), "View 1: 04:5"), "the first view kept its time: " + client.name(a, 1));
    // The three names come from separate calls; they can be compared because both counts stand
    // still here.
    c.expect(client.name(a, CHILDID_SELF) == client.name(a, 1) + "; " + client.name(a, 2), "the display reads both");
    // The reference is given back while the program that serves the object is still running.
    a->Release();
    bix.closeAndWait();
}

// Starts a game through the options dialog, then follows the move from child 1 to child 2 by the
// ", to move" ending.
void chessNames(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    AccessibilityClient client;
    if (!c.expect(client.ready(), "OLEACC, OLE32 and OLEAUT32 in the driver")) return;
    IAccessible* a = display(c, client, bix.mainWindow());
    if (a == nullptr) return;
    bix.command(CMD_CHESS_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), "Chess Clock Options");
    if (d == nullptr) return;
    setItemText(d, IDC_CHESS_LEFT_NAME, "Ann");
    setItemText(d, IDC_CHESS_RIGHT_NAME, "Bob");
    pressButton(d, IDOK);
    waitForNoDialog(c, bix.mainWindow(), "Chess Clock Options");
    waitForName(c, client, a, 1, "White (Ann, left) to move",
                [](const std::string& n) { return startsWith(n, "Ann ") && endsWith(n, ", to move"); });
    // Bob's clock stands still while Ann is to move, so his whole name can be compared, at the
    // full hour.
    waitForName(c, client, a, 2, "Bob waits", [](const std::string& n) { return n == "Bob 1:00:00"; });
    bix.key(VK_SPACE);
    waitForName(c, client, a, 2, "the move passes to Bob",
                [](const std::string& n) { return startsWith(n, "Bob ") && endsWith(n, ", to move"); });
    // A single read is enough, as the wait above has already seen the move pass to Bob.
    c.expect(!endsWith(client.name(a, 1), ", to move"), "Ann no longer to move: " + client.name(a, 1));
    a->Release();
    bix.closeAndWait();
}

void stripNames(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    AccessibilityClient client;
    if (!c.expect(client.ready(), "OLEACC, OLE32 and OLEAUT32 in the driver")) return;
    struct Named {
        int id;
        const char* name;
    };
    const Named named[] = {{IDC_START_STOP, "Start"}, {IDC_RESET, "Reset"},     {IDC_OPTIONS, "Options"},
                           {IDC_ABOUT, "About"},      {IDC_DAYS, "Days"},       {IDC_HOURS, "Hours"},
                           {IDC_MINUTES, "Minutes"},  {IDC_SECONDS, "Seconds"}};
    for (const Named& n : named) {
        HRESULT hr = S_OK;
        // Each control is asked through its own window, so its name is that of CHILDID_SELF and
        // not of a child of the display.
        IAccessible* a = client.object(GetDlgItem(bix.mainWindow(), n.id), OBJID_CLIENT, hr);
        // A control without an object is recorded as failed and skipped, so the others are still
        // checked.
        if (!c.expect(a != nullptr, std::string("the object of ") + n.name + ": " + hex(hr))) continue;
        c.equal(client.name(a, CHILDID_SELF), n.name, std::string("the name of control ") + std::to_string(n.id));
        a->Release();
    }

    // A dialog's boxes, up-down and list, by their names rather than their contents.
    bix.command(CMD_WORK_REST_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), "Work-Rest Options");
    if (d == nullptr) return;
    // The minutes box and its up-down share one name, and IDOK is expected to read "Start", the
    // label this dialog gives it.
    const Named inDialog[] = {{IDC_WORK_REST_UP_NAME, "Count-Up Name"},
                              {IDC_WORK_REST_DOWN_MINUTES, "Count-Down Time in minutes"},
                              {IDC_WORK_REST_DOWN_MINUTES_SPIN, "Count-Down Time in minutes"},
                              {IDC_ALARM_ACTION, "Action"},
                              {IDC_ALARM_CHANGE, "Change alarm file"},
                              {IDOK, "Start"}};
    for (const Named& n : inDialog) {
        HRESULT hr = S_OK;
        IAccessible* a = client.object(GetDlgItem(d, n.id), OBJID_CLIENT, hr);
        if (!c.expect(a != nullptr, std::string("the object of ") + n.name + ": " + hex(hr))) continue;
        c.equal(client.name(a, CHILDID_SELF), n.name, std::string("the name of dialog control ") + std::to_string(n.id));
        a->Release();
    }
    pressButton(d, IDCANCEL);
    waitForNoDialog(c, bix.mainWindow(), "Work-Rest Options");
    bix.closeAndWait();
}

// The display's name changes that a screen reader hears, counted from an out-of-context event hook.
int nameChanges = 0;
// Child ids other than CHILDID_SELF are filtered out, so a name change told for one view alone is
// not counted. The hook calls this on the thread that set it, while that thread handles messages,
// so a plain int is enough.
void CALLBACK onNameChange(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
    if (event == EVENT_OBJECT_NAMECHANGE && object == OBJID_CLIENT && child == CHILDID_SELF) ++nameChanges;
}

// Like waitFor, but handles this thread's messages meanwhile: the hook's events arrive through them.
bool pumpUntil(Checks& c, const std::string& what, const std::function<bool()>& condition, DWORD timeoutMs = 10000) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        // Tested after the queue is drained, so it sees the events just delivered, and before the
        // timeout, so it runs at least once.
        if (condition()) {
            c.expect(true, what + " (" + std::to_string(GetTickCount() - start) + " ms)");
            return true;
        }
        // The unsigned difference stays right even when the tick count wraps past zero.
        if (GetTickCount() - start > timeoutMs) return c.expect(false, what + " (not within " + std::to_string(timeoutMs) + " ms)");
        // Wakes early for a message, but after 20 ms at the latest, because conditions that read a
        // name or value may change without any message here.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Works by baselines: nameChanges is copied after each expected announcement, then must rise for a
// start, stop or reset and stay equal while seconds pass. Waits use pumpUntil, since under a plain
// waitFor the counter would not move.
void announcements(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.views[0].setTimeMs = 300000;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    AccessibilityClient client;
    if (!c.expect(client.ready(), "OLEACC, OLE32 and OLEAUT32 in the driver")) return;
    IAccessible* a = display(c, client, bix.mainWindow());
    if (a == nullptr) return;
    // Limited to the program's process, with 0 for all its threads. Out of context, the callback
    // runs in this process, so no module handle is needed.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, onNameChange,
                                         processOf(bix.mainWindow()), 0, WINEVENT_OUTOFCONTEXT);
    if (!c.expect(hook != nullptr, "an event hook on the program")) return;
    // The change told at start-up has to be taken in before the counter is cleared, or it could
    // pass for the announcement of the start.
    pumpUntil(c, "the first pass told its name", [&] { return nameChanges > 0; }, 3000);
    nameChanges = 0;

    bix.command(CMD_START_STOP);
    pumpUntil(c, "the start is announced", [&] { return nameChanges > 0; });
    const int afterStart = nameChanges;
    // Three seconds of the count: the name changes with them, but nobody is told.
    const int64_t from = clockSeconds(client.value(a, 1));
    // Starting from 298, for example, this waits for 295 or less. Events are delivered all the
    // while, so an announced second would show in the comparison that follows.
    pumpUntil(c, "three seconds counted", [&] { return clockSeconds(client.value(a, 1)) <= from - 3; });
    c.equal(nameChanges, afterStart, "the seconds are not announced");
    bix.command(CMD_START_STOP);
    pumpUntil(c, "the stop is announced", [&] { return nameChanges > afterStart; });
    const int afterStop = nameChanges;
    bix.command(CMD_RESET);
    pumpUntil(c, "the reset is announced", [&] { return nameChanges > afterStop; });

    c.note("a Reset while the count runs jumps it back to five minutes: announced, and its seconds not");
    bix.setBox(IDC_MINUTES, 5);
    bix.setBox(IDC_SECONDS, 0);
    bix.command(CMD_RESET);
    bix.command(CMD_START_STOP);
    // 299 is the first value below the full 300 seconds. It stays for about a second, and the 20
    // ms polling catches it.
    pumpUntil(c, "counting from five minutes", [&] { return clockSeconds(client.value(a, 1)) == 299; });
    // Down to 297, so that the jump back can be told from a count that simply went on.
    pumpUntil(c, "two seconds counted", [&] { return clockSeconds(client.value(a, 1)) <= 297; });
    const int beforeReset = nameChanges;
    bix.command(CMD_RESET);
    pumpUntil(c, "the reset of the running count is announced", [&] { return nameChanges > beforeReset; });
    const int afterReset = nameChanges;
    // Without the jump the value would be 297 or lower; 298 leaves up to two seconds between the
    // reset and this read.
    c.expect(clockSeconds(client.value(a, 1)) >= 298, "it counts from five minutes again: " + client.value(a, 1));
    pumpUntil(c, "two seconds more counted", [&] { return clockSeconds(client.value(a, 1)) <= 297; });
    c.equal(nameChanges, afterReset, "its seconds are not announced");
    c.note("name changes told: " + std::to_string(nameChanges));
    // A hook has to be removed by the thread that set it.
    UnhookWinEvent(hook);
    a->Release();
    bix.closeAndWait();
}

void taskbarCount(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.views[0].setTimeMs = 3000;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    AccessibilityClient client;
    // Noted and not checked, because the answer depends on the system the driver runs on.
    c.note("CoCreateInstance(CLSID_TaskbarList, IID_ITaskbarList3) here: " + hex(client.taskbarList()));
    // What the shell sends when it has made the button; Wine's desktop does not, so the scenario does.
    bix.post(RegisterWindowMessageA("TaskbarButtonCreated"));
    bix.command(CMD_START_STOP);
    HWND notice = bix.waitForPrompt();
    if (!c.expect(notice != nullptr, "the count ends in its notice")) return;
    // Asked while the notice is still open, which is when a main thread blocked by the alarm would
    // show.
    c.expect(bix.responsive(), "the program answers while the alarm waits");
    // The notice's text box is named as such; the notice runs on the alarm's thread.
    HRESULT hr = S_OK;
    // The reference lives within this branch and is released there; hr stays outside so that the
    // other branch can print why there was none.
    if (IAccessible* message = client.object(GetDlgItem(notice, IDC_PROMPT_MESSAGE), OBJID_CLIENT, hr)) {
        c.equal(client.name(message, CHILDID_SELF), "Message", "the notice's text box");
        c.note("its value: " + client.value(message, CHILDID_SELF));
        message->Release();
    } else {
        c.expect(false, "the object of the notice's text box: " + hex(hr));
    }
    pressButton(notice, IDOK);
    // The first notice must be gone before the next start, so that the second count begins with
    // the first alarm answered.
    waitFor(c, "the notice answered", [&] { return IsWindow(notice) == FALSE; }, 10000);
    bix.command(CMD_START_STOP);
    c.expect(bix.sync() && bix.responsive(), "a second count starts");
    c.expect(bix.closeAndWait(), "and the program closes");
}

}  // namespace

// Each entry pairs a scenario's name with the function that runs it; a new scenario here needs an
// entry of its own.
const Scenario kAccessibleScenarios[] = {
    {"accessible_display_name", displayName},
    {"accessible_chess_names", chessNames},
    {"accessible_strip_names", stripNames},
    {"accessible_announcements", announcements},
    {"taskbar_progress_count", taskbarCount},
};
const ScenarioTable registered{kAccessibleScenarios};

}  // namespace bix::blackbox
