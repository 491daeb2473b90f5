// The taskbar button's calls, recorded by a stand-in ITaskbarList3 (Wine's are stubs that show nothing):
// what each change of state and fraction calls, the overlay at the alarm and after it, the posted hand-over
// from another thread, and a button made again by a restarted shell.
#include <gtest/gtest.h>

#include <windows.h>
#include <shobjidl.h>

#include <string>
#include <thread>
#include <vector>

#include "mainwindow/taskbar_button_win32.h"
#include "platform/base_window_win32.h"
#include "tests/mainwindow/stand_in_main_window_win32.h"

namespace bix::test {
namespace {

// Records the three calls that change the button's look, as short texts in call order; the window
// they name is not recorded. The other taskbar methods answer E_NOTIMPL.
class RecordingList : public ITaskbarList3 {
public:
    std::vector<std::string> calls;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Counts but never deletes: the list is a member of the fixture, which owns it.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG done, ULONGLONG total) override {
        calls.push_back("value " + std::to_string(done) + "/" + std::to_string(total));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG flag) override {
        // The flag is recorded as its number in TBPFLAG: 0 no progress, 2 normal, 4 error, 8
        // paused.
        calls.push_back("state " + std::to_string(static_cast<int>(flag)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON icon, LPCWSTR text) override {
        calls.push_back(std::string("overlay ") + (icon != nullptr ? "icon" : "none") + (text != nullptr ? " Alarm" : ""));
        // The line above writes "Alarm" for any text, so a different text adds an entry of its
        // own, which makes the comparison fail.
        if (text != nullptr && std::wstring(text) != L"Alarm") calls.push_back("overlay text?");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return E_NOTIMPL; }

    std::vector<std::string> take() { return std::exchange(calls, {}); }

private:
    // Starts with the fixture's own reference.
    ULONG references = 1;
};

// A window bound to its object, which runs the posted jobs as the main window does; and the messages
// handled until none is left.
class JobWindow : public BaseWindow {};

// Handles what is already queued for this thread and returns without waiting for more.
void handlePosted() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// The list is declared before the button, so it outlives the button that calls it; likewise the
// window object outlives the window bound to it.
struct TaskbarButtonTest : ::testing::Test {
    RecordingList list;
    JobWindow window;
    // BaseWindow::procedure is used here because the tests need posted jobs to be run.
    StandInMainWindow standIn{window, BaseWindow::procedure, WS_OVERLAPPED, {0, 0, 10, 10}, ""};
    TaskbarButton button;

    void SetUp() override {
        ASSERT_NE(window.handle(), nullptr);
        // Given before created, so that the button already has the recorder when it learns of its
        // window.
        button.useListForTests(&list);
        button.created(window.handle(), GetModuleHandleA(nullptr));
    }
    void TearDown() override {
        // Shows nothing and then empties the queue, so that no posted job is left that refers to a
        // button about to go.
        button.show(window, {});
        handlePosted();
        button.release();
    }
    // Handles the queue before taking the calls, so the result holds all that this one change
    // caused, even if it was applied through a posted job.
    std::vector<std::string> show(TaskbarState state, uint32_t done) {
        button.show(window, {state, done});
        handlePosted();
        return list.take();
    }
};

using Calls = std::vector<std::string>;

TEST_F(TaskbarButtonTest, EachChangeCallsWhatItChanges) {
    EXPECT_EQ(list.take(), Calls{}) << "a new button that is to show nothing is left alone";
    // The fraction is in thousandths, so 250 is a quarter. From nothing, both state and value are
    // new; the step to 500 keeps the state and sends just the value.
    EXPECT_EQ(show(TaskbarState::Normal, 250), (Calls{"state 2", "value 250/1000"}));
    EXPECT_EQ(show(TaskbarState::Normal, 500), (Calls{"value 500/1000"}));
    EXPECT_EQ(show(TaskbarState::Normal, 500), Calls{}) << "the same again changes nothing";
    EXPECT_EQ(show(TaskbarState::Alarm, 1000), (Calls{"state 4", "value 1000/1000", "overlay icon Alarm"}));
    // Leaving the alarm removes the overlay with a null icon and a null text, recorded as "overlay
    // none".
    EXPECT_EQ(show(TaskbarState::Paused, 300), (Calls{"state 8", "value 300/1000", "overlay none"}));
    // No value goes with the empty state, and no overlay call either, as the step before already
    // removed it.
    EXPECT_EQ(show(TaskbarState::None, 0), (Calls{"state 0"}));
}

TEST_F(TaskbarButtonTest, AnotherThreadsChangeIsShownByTheWindowsThread) {
    std::thread other([this] { button.show(window, {TaskbarState::Normal, 125}); });
    // The join can finish before any message is handled only because show posts its work; if it
    // waited for this thread, both would wait for ever.
    other.join();
    EXPECT_EQ(list.take(), Calls{}) << "nothing before the window's thread handles its messages";
    handlePosted();
    EXPECT_EQ(list.take(), (Calls{"state 2", "value 125/1000"}));
}

TEST_F(TaskbarButtonTest, AButtonMadeAgainShowsTheCountAgain) {
    // The helper takes the calls it causes, so the list is empty before the button is made again.
    show(TaskbarState::Alarm, 1000);
    // The same window handle, but a new button that shows nothing yet: state, value and overlay
    // must all be sent again, though the count itself has not changed.
    button.created(window.handle(), GetModuleHandleA(nullptr));
    EXPECT_EQ(list.take(), (Calls{"state 4", "value 1000/1000", "overlay icon Alarm"}));
}

}  // namespace
}  // namespace bix::test
