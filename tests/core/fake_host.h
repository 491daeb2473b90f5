// A host for tests: a manual tick counter, an in-memory file system and a record of every request.
// The main window's side is FakeWindow.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/host.h"

namespace bix::test {

class FakeHost : public Host {
public:
    // Clock: starts where the test says; sleeping moves it on by the time slept.
    std::atomic<uint32_t> now{1000};
    bool sleepAdvancesClock = true;
    bool sleepYields = false;  // let real threads run while one of them "sleeps"
    void advance(uint32_t ms) { now.fetch_add(ms); }

    uint32_t tickCount() override { return now.load(); }
    // The wall clock: moves only when a test moves it (wallMs), in a zone of localOffset minutes.
    std::atomic<int64_t> wallMs{1798898400000};  // 2027-01-02 14:00:00 UTC
    std::atomic<int32_t> localOffset{0};
    int64_t wallClockUtcMs() override { return wallMs.load(); }
    int32_t localOffsetMinutes(int64_t) override { return localOffset.load(); }
    void sleepMs(uint32_t ms) override;
    // One sleep of the time left to tick (none when it has come): on the manual clock it lands on tick.
    void sleepUntil(uint32_t tick) override;
    std::atomic<int> sleepsUntil{0};
    bool startThread(ThreadBody body, Core& core, uint32_t argument) override;
    void waitForStartSignal() override;
    void waitForAlarmTurn(uint32_t view) override;
    void wakeAlarmTurns() override;
    // Without a wake pending, waits like sleepMs; a pending wake returns at once (counted in wokenWaits).
    void waitForActivity(uint32_t ms) override;
    void wakeTimingThread() override;
    std::atomic<int> wakes{0}, activityWaits{0}, wokenWaits{0};
    std::atomic<bool> wakePending{false};

    int prompt(const PromptRequest& request) override;
    int lockedDesktopPrompt(const PromptRequest& request) override;
    // Each open prompt with a live message records it again in refreshedMessages.
    void refreshNotices() override;
    std::vector<std::string> refreshedMessages;

    void messageBeep(Beep sound) override;
    void playWaveAsync(const char* path) override;
    void shellOpen(const char* path) override;
    bool mediaOpen() override { return mediaIsOpen.load(); }
    uint32_t mediaPosition() override { return mediaPos.load(); }
    bool mediaStopped() override { return mediaHasStopped.load(); }

    bool secureRandom(uint32_t& value) override;

    std::string programFilePath() override { return programPath; }
    bool isRemovableDrive(const std::string& root) override { return removableRoots.count(root) != 0; }
    std::string appDataFolder() override { return appData; }
    void createDirectory(const std::string& path) override;
    bool canOpen(const std::string& path, bool shareRead) override;
    bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) override;
    FileRead readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) override;
    bool writeFile(const std::string& path, const void* data, size_t size) override;
    bool replaceFile(const std::string& from, const std::string& to) override;
    std::string lastFileError() override { return fileError; }
    std::string fileError = "Access denied.";
    void removeFile(const std::string& path) override;
    bool copyFile(const std::string& from, const std::string& to) override;
    void listFolder(const std::string& pattern,
                    const std::function<bool(const char* name, bool isFolder)>& visit) override;

    // Recorded requests (guarded by mutex where threads may add to them).
    std::mutex mutex;
    std::vector<uint32_t> beeps;
    std::vector<std::string> waves;
    std::vector<std::string> opened;
    std::vector<PromptRequest> prompts;
    std::vector<PromptRequest> lockedPrompts;
    std::vector<std::pair<std::string, bool>> openChecks;  // path, shareRead
    std::vector<uint32_t> alarmThreadsStarted;
    std::atomic<uint64_t> totalSlept{0};

    // Behaviour set by tests.
    std::function<int(const PromptRequest&)> answer;       // default: 1
    std::function<bool(uint32_t)> onStartAlarmThread;      // default: record only
    std::function<void()> onStartSignalWait;
    std::function<void(uint32_t ms)> onSleep;              // runs after the clock has moved on
    std::deque<uint32_t> randomValues;                     // secureRandom pops these; empty: no provider
    std::atomic<bool> mediaIsOpen{false}, mediaHasStopped{false};
    std::atomic<uint32_t> mediaPos{0};

    // File system.
    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> directories;
    std::set<std::string> unopenable;                      // exist but cannot be opened
    std::map<std::string, std::vector<std::string>> folderListings;  // pattern -> names
    std::set<std::string> removableRoots;
    std::string programPath = "C:\\Program Files\\Bix\\Bix.exe";
    std::string appData = "C:\\Users\\me\\AppData\\Roaming";
    bool failWrites = false;
    bool failReplace = false;

    // The alarm hand-over: a wake per view, kept until that view's waiting thread takes it.
    std::atomic<int> alarmTurnWaits{0};   // times an alarm thread went to sleep waiting its turn
    std::atomic<int> alarmTurnWakes{0};
    // Times view's alarm went to sleep waiting its turn, and whether it sleeps there now with no wake
    // pending (so it has looked at the way since the last wake and found it taken).
    int alarmTurnSleeps(uint32_t view);
    bool asleepForAlarmTurn(uint32_t view);

    std::string fileText(const std::string& path) const;
    void putFile(const std::string& path, const std::string& content);

private:
    int recordPrompt(std::vector<PromptRequest>& into, const PromptRequest& request);
    std::vector<const PromptRequest*> openPrompts_;  // under mutex
    std::mutex turnMutex_;
    std::condition_variable turnChanged_;
    std::array<bool, 4> turnWoken_{};
    std::array<bool, 4> turnAsleep_{};
    std::array<int, 4> turnSleeps_{};
};

}  // namespace bix::test
