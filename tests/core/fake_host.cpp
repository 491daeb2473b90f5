// The test host's behaviour.
#include "tests/core/fake_host.h"

#include <chrono>
#include <thread>

namespace bix::test {

// Stands in for the system under the core: time, files and answers come from fields the test sets,
// and requests are recorded for it to check. Every simulated wait for time ends in sleepMs, which
// moves the manual clock before it calls onSleep, so the callback sees the new tick. The records
// shared by threads are guarded by mutex and the alarm hand-over by turnMutex_, while the file
// maps are used without a lock. Test callbacks are called with neither lock held, so they may call
// back into the host.
void FakeHost::sleepMs(uint32_t ms) {
    totalSlept.fetch_add(ms);
    if (sleepAdvancesClock) advance(ms);
    if (sleepYields) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (onSleep) onSleep(ms);
}

void FakeHost::sleepUntil(uint32_t tick) {
    sleepsUntil.fetch_add(1);
    // Unsigned subtraction keeps this right when the counter wraps: from 0xFFFFFFF0 to tick 0x10
    // leaves 0x20, a sleep of 32 ms. A tick 5 ms in the past gives 0xFFFFFFFB, in the upper half,
    // and counts as already come.
    const uint32_t left = tick - tickCount();
    if (left != 0 && left < 0x80000000u) sleepMs(left);
}

// The only threads the core starts are alarm threads: the argument is their view.
bool FakeHost::startThread(ThreadBody, Core&, uint32_t argument) {
    {
        std::lock_guard lock(mutex);
        alarmThreadsStarted.push_back(argument);
    }
    // No thread is made here: without a callback the call just reports success, and a test that
    // wants the alarm to run must start it in the callback.
    return onStartAlarmThread ? onStartAlarmThread(argument) : true;
}

void FakeHost::waitForStartSignal() {
    if (onStartSignalWait) onStartSignalWait();
}

void FakeHost::waitForAlarmTurn(uint32_t view) {
    alarmTurnWaits.fetch_add(1);
    std::unique_lock lock(turnMutex_);
    // A view above 3 makes at() throw.
    bool& woken = turnWoken_.at(view);
    ++turnSleeps_.at(view);
    turnAsleep_.at(view) = true;
    // All views share one condition variable, so a thread goes on only when its own flag is set.
    // If the flag was set before the wait, it passes at once.
    turnChanged_.wait(lock, [&] { return woken; });
    turnAsleep_.at(view) = false;
    // Taking the wake clears it, so the next wait of this view sleeps until a new one.
    woken = false;
}

int FakeHost::alarmTurnSleeps(uint32_t view) {
    std::lock_guard lock(turnMutex_);
    return turnSleeps_.at(view);
}

bool FakeHost::asleepForAlarmTurn(uint32_t view) {
    std::lock_guard lock(turnMutex_);
    // After a wake the thread may still be marked asleep until it gets to run; the second test
    // keeps that moment from counting as sleeping.
    return turnAsleep_.at(view) && !turnWoken_.at(view);
}

void FakeHost::wakeAlarmTurns() {
    alarmTurnWakes.fetch_add(1);
    {
        std::lock_guard lock(turnMutex_);
        // Every view is flagged, waiting or not, so a view that comes to wait later returns at
        // once. Setting the flags under the lock keeps a thread from missing the wake between its
        // check and its sleep.
        turnWoken_.fill(true);
    }
    turnChanged_.notify_all();
}

void FakeHost::waitForActivity(uint32_t ms) {
    activityWaits.fetch_add(1);
    // The exchange reads and clears the flag in one step. Wakes do not add up: two before a wait
    // raise wakes by 2 but wokenWaits by 1.
    if (wakePending.exchange(false)) {
        wokenWaits.fetch_add(1);
        return;
    }
    sleepMs(ms);
}

void FakeHost::wakeTimingThread() {
    wakes.fetch_add(1);
    wakePending.store(true);
}

// A live message is recorded as the notice showed it when it opened; while the answer runs the prompt
// counts as open, so refreshNotices reaches it.
int FakeHost::recordPrompt(std::vector<PromptRequest>& into, const PromptRequest& request) {
    {
        std::lock_guard lock(mutex);
        PromptRequest shown = request;
        // The message function runs with mutex held, here and in refreshNotices, so it must not
        // call a host method that takes the same lock.
        if (shown.liveMessage) shown.message = shown.liveMessage();
        into.push_back(std::move(shown));
        // The pointer refers to the caller's request and stays valid because it is removed below
        // before this call returns.
        openPrompts_.push_back(&request);
    }
    // The lock is released during the answer, which may itself refresh notices or open another
    // prompt.
    const int result = answer ? answer(request) : 1;
    std::lock_guard lock(mutex);
    std::erase(openPrompts_, &request);
    return result;
}

int FakeHost::prompt(const PromptRequest& request) { return recordPrompt(prompts, request); }

int FakeHost::lockedDesktopPrompt(const PromptRequest& request) { return recordPrompt(lockedPrompts, request); }

void FakeHost::refreshNotices() {
    std::lock_guard lock(mutex);
    for (const PromptRequest* open : openPrompts_) {
        if (open->liveMessage) refreshedMessages.push_back(open->liveMessage());
    }
}

void FakeHost::messageBeep(Beep sound) {
    std::lock_guard lock(mutex);
    beeps.push_back(static_cast<uint32_t>(sound));
}

void FakeHost::playWaveAsync(const char* path) {
    std::lock_guard lock(mutex);
    waves.emplace_back(path);
}

void FakeHost::shellOpen(const char* path) {
    std::lock_guard lock(mutex);
    opened.emplace_back(path);
}

bool FakeHost::secureRandom(uint32_t& value) {
    std::lock_guard lock(mutex);
    if (randomValues.empty()) return false;
    value = randomValues.front();
    randomValues.pop_front();
    return true;
}

void FakeHost::createDirectory(const std::string& path) { directories.insert(path); }

// The sharing mode is only recorded; it does not affect the result.
bool FakeHost::canOpen(const std::string& path, bool shareRead) {
    {
        std::lock_guard lock(mutex);
        openChecks.emplace_back(path, shareRead);
    }
    return files.count(path) != 0 && unopenable.count(path) == 0;
}

// A longer file is cut to maxBytes and still counts as read; on failure data keeps its old
// content.
bool FakeHost::readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) {
    if (files.count(path) == 0 || unopenable.count(path) != 0) return false;
    const auto& content = files.at(path);
    data.assign(content.begin(), content.begin() + static_cast<long>(std::min(maxBytes, content.size())));
    return true;
}

// Unlike readFile, this never gives part of a file: content over maxBytes is Unreadable and data
// stays empty.
FileRead FakeHost::readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) {
    data.clear();
    if (files.count(path) == 0) return FileRead::Missing;
    const auto& content = files.at(path);
    if (unopenable.count(path) != 0 || content.size() > maxBytes) return FileRead::Unreadable;
    data = content;
    return FileRead::Whole;
}

bool FakeHost::writeFile(const std::string& path, const void* data, size_t size) {
    // Failing before the map is touched leaves an existing file as it was.
    if (failWrites) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    files[path].assign(bytes, bytes + size);
    return true;
}

bool FakeHost::replaceFile(const std::string& from, const std::string& to) {
    // On failure both files stay, so removing the source is left to the caller.
    if (failReplace || files.count(from) == 0) return false;
    files[to] = files[from];
    files.erase(from);
    return true;
}

void FakeHost::removeFile(const std::string& path) { files.erase(path); }

bool FakeHost::copyFile(const std::string& from, const std::string& to) {
    if (files.count(from) == 0) return false;
    files[to] = files[from];
    return true;
}

void FakeHost::listFolder(const std::string& pattern,
                          const std::function<bool(const char* name, bool isFolder)>& visit) {
    // The pattern is looked up as a plain key, without matching wildcards; an unlisted one visits
    // nothing.
    auto it = folderListings.find(pattern);
    if (it == folderListings.end()) return;
    // The listed folder is the pattern up to its last "/"; an entry is a folder when it is "." or ".." or
    // a path made by createDirectory (or put into directories by the test).
    const std::string folder = pattern.substr(0, pattern.rfind('/'));
    for (const std::string& name : it->second) {
        const bool isFolder = name == "." || name == ".." || directories.count(folder + "\\" + name) != 0;
        if (!visit(name.c_str(), isFolder)) return;
    }
}

std::string FakeHost::fileText(const std::string& path) const {
    auto it = files.find(path);
    // A missing file reads as empty text too, so a test that must tell them apart looks in files.
    return it == files.end() ? std::string() : std::string(it->second.begin(), it->second.end());
}

void FakeHost::putFile(const std::string& path, const std::string& content) {
    files[path].assign(content.begin(), content.end());
}

}  // namespace bix::test
