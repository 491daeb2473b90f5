// The Host interface on Win32: the system services of the portable code (the main window is Win32Window).
#pragma once

#include "core/host.h"
#include "platform/app_win32.h"
#include "platform/base_window_win32.h"
#include "platform/media_win32.h"

namespace bix {

class PromptWatch;

class Win32Host : public Host {
public:
    // The prompts take the instance and the core from app and are owned by mainWindow; the media window
    // is the one the main window's object owns. Without a window the prompts have no owner, and without a
    // media window no media plays.
    explicit Win32Host(const App& app, const BaseWindow* mainWindow = nullptr, MediaWindow* media = nullptr);
    ~Win32Host() override;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    // Told of every prompt the host shows, the notice on the lock desktop too; set at start-up, once the
    // core that keeps the count exists.
    void watchPrompts(PromptWatch& watch) { promptWatch_ = &watch; }

    uint32_t tickCount() override;
    int64_t wallClockUtcMs() override;
    int32_t localOffsetMinutes(int64_t utcMs) override;
    void sleepMs(uint32_t ms) override;
    void sleepUntil(uint32_t tick) override;
    [[nodiscard]] bool startThread(ThreadBody body, Core& core, uint32_t argument) override;
    void waitForStartSignal() override;
    void waitForAlarmTurn(uint32_t view) override;
    void wakeAlarmTurns() override;
    void waitForActivity(uint32_t ms) override;
    void wakeTimingThread() override;

    int prompt(const PromptRequest& request) override;
    int lockedDesktopPrompt(const PromptRequest& request) override;
    void refreshNotices() override;

    void messageBeep(Beep sound) override;
    void playWaveAsync(const char* path) override;
    void shellOpen(const char* path) override;
    bool mediaOpen() override;
    uint32_t mediaPosition() override;
    bool mediaStopped() override;

    [[nodiscard]] bool secureRandom(uint32_t& value) override;

    std::string programFilePath() override;
    bool isRemovableDrive(const std::string& root) override;
    std::string appDataFolder() override;
    void createDirectory(const std::string& path) override;
    bool canOpen(const std::string& path, bool shareRead) override;
    [[nodiscard]] bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) override;
    [[nodiscard]] FileRead readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) override;
    [[nodiscard]] bool writeFile(const std::string& path, const void* data, size_t size) override;
    [[nodiscard]] bool replaceFile(const std::string& from, const std::string& to) override;
    std::string lastFileError() override;
    void removeFile(const std::string& path) override;
    [[nodiscard]] bool copyFile(const std::string& from, const std::string& to) override;
    void listFolder(const std::string& pattern,
                    const std::function<bool(const char* name, bool isFolder)>& visit) override;

    // Start-up has applied the command line: the timing thread may take its first step.
    void releaseStart();

private:
    HWND mainWindow() const;

    HANDLE startSignal_ = nullptr;     // manual-reset: set once, at start-up
    HANDLE activitySignal_ = nullptr;  // auto-reset: a start wakes the idle timing thread
    // One auto-reset event per view: a view has at most one waiting alarm thread, and a wake set before
    // that thread sleeps stays set for it.
    HANDLE alarmTurn_[kViewCount] = {};
    const App& app_;
    const BaseWindow* mainWindow_;
    MediaWindow* media_;
    PromptWatch* promptWatch_ = nullptr;
};

}  // namespace bix
