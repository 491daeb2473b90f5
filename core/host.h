// The system services the portable code reaches through one interface: time and threads, prompts, sound
// and the shell, the random source and files. The Win32 shell implements it; tests implement it with a
// manual clock and a record of what was asked. What goes to the main window goes through MainWindow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bix {

// Who owns a prompt: nobody (before the main window exists), or the main window.
enum class PromptOwner { None, MainWindow };

// What a prompt asks, which sets its message's font: an alarm notice or a plain question (the large
// font), or one of the questions about Simple mode or a notice that explains a trouble, whose longer
// texts take the small one.
enum class PromptType : uint32_t { Plain = 1, SimpleMode = 11, Explanation = 12 };

// The system sound of a beep: MessageBeep's MB_OK, the default sound.
enum class Beep : uint32_t { Default = 0 };

// One notice or question. Each open prompt has its own request and result, so an alarm notice on an
// alarm thread and a question on the main thread never share state.
struct PromptRequest {
    std::string message;
    std::string button1;             // upper button, result 1 (also Enter and the auto-close)
    std::string button2;             // lower button, result 2 (also Escape)
    PromptType type = PromptType::Plain;
    uint32_t autoCloseSeconds = 0;   // 0: stays until answered
    bool topMost = true;
    PromptOwner owner = PromptOwner::MainWindow;
    // When set, the notice shows what this returns instead of message, and reads it again each time
    // refreshNotices is called while it is up (an alarm notice naming the views that ended meanwhile).
    std::function<std::string()> liveMessage;
};

struct Core;

// What a whole-file read found: the file read whole, no such file, or a file that is there but could not
// be read (held by another program without sharing, no access, a read error, larger than asked for).
enum class FileRead { Whole, Missing, Unreadable };

class Host {
public:
    virtual ~Host() = default;

    // Time and threads.
    virtual uint32_t tickCount() = 0;                    // milliseconds, wraps after 2^32
    // The wall clock, which goes on while the program is closed: milliseconds since 1970-01-01 UTC, and
    // the local time's offset from UTC in minutes at such a moment.
    virtual int64_t wallClockUtcMs() = 0;
    virtual int32_t localOffsetMinutes(int64_t utcMs) = 0;
    virtual void sleepMs(uint32_t ms) = 0;
    // Sleeps until tickCount() has reached tick (at once when it has): the timing thread wakes for the end
    // of a count with it, so the alarm comes at the end and not at the next 500 ms tick.
    virtual void sleepUntil(uint32_t tick) = 0;
    // Runs body(core, argument) on a thread of its own (in a COM apartment of its own, as the alarm
    // action may open a file through the shell); false if it could not start.
    using ThreadBody = void (*)(Core& core, uint32_t argument);
    [[nodiscard]] virtual bool startThread(ThreadBody body, Core& core, uint32_t argument) = 0;
    // Blocks the timing thread until start-up has applied the command line.
    virtual void waitForStartSignal() = 0;
    // The alarm hand-over, without polling: a waiting alarm thread of a view sleeps in waitForAlarmTurn
    // until wakeAlarmTurns is called (the way may be free, or the program closes). Each view has at most
    // one waiting thread, and a wake given while it is not yet asleep is kept for its next wait, so none
    // is lost; a wake that finds the way still taken only makes it look once more.
    virtual void waitForAlarmTurn(uint32_t view) = 0;
    virtual void wakeAlarmTurns() = 0;
    // The idle timing thread's wait: returns after ms, or at once when wakeTimingThread was called since
    // the last wait returned (a start does, so it is ticked without the thread polling for it).
    virtual void waitForActivity(uint32_t ms) = 0;
    virtual void wakeTimingThread() = 0;

    // Prompts: result 1 (upper button or auto-close) or 2 (lower button). Blocks the calling thread.
    virtual int prompt(const PromptRequest& request) = 0;
    // The same notice on a separate, empty desktop until it is answered; falls back to the user's
    // desktop when any step of the lock fails, so the notice can always be answered.
    virtual int lockedDesktopPrompt(const PromptRequest& request) = 0;
    // Every open prompt with a liveMessage shows it afresh; any thread may call it.
    virtual void refreshNotices() = 0;

    // Sound and the shell.
    virtual void messageBeep(Beep sound) = 0;
    virtual void playWaveAsync(const char* path) = 0;    // PlaySound, returns at once
    virtual void shellOpen(const char* path) = 0;        // default verb, shown normally
    virtual bool mediaOpen() = 0;                        // the hidden media window exists
    virtual uint32_t mediaPosition() = 0;                // its playback position
    virtual bool mediaStopped() = 0;                     // its device has stopped after playing

    // Random source: true with 4 cryptographically sound bytes, false when the provider is missing.
    [[nodiscard]] virtual bool secureRandom(uint32_t& value) = 0;

    // Files. Paths are 8-bit texts in the system code page.
    virtual std::string programFilePath() = 0;           // the running program's full path
    virtual bool isRemovableDrive(const std::string& root) = 0;
    virtual std::string appDataFolder() = 0;             // without trailing backslash; empty if unknown
    virtual void createDirectory(const std::string& path) = 0;
    // Opens an existing file for reading (and closes it). Without shareRead the open fails while another
    // program holds the file open.
    virtual bool canOpen(const std::string& path, bool shareRead) = 0;
    // Reads up to maxBytes of an existing file; false when it cannot be opened.
    [[nodiscard]] virtual bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) = 0;
    // Reads all of a file of at most maxBytes, sharing it with the programs that hold it open; data is
    // empty unless the result is Whole.
    [[nodiscard]] virtual FileRead readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) = 0;
    // Creates or truncates path and writes data; false when anything fails.
    [[nodiscard]] virtual bool writeFile(const std::string& path, const void* data, size_t size) = 0;
    // Replaces to with from in one step (the old file stays whole if this fails).
    [[nodiscard]] virtual bool replaceFile(const std::string& from, const std::string& to) = 0;
    // The system's reason, in its own words, why this thread's last failed writeFile or replaceFile failed.
    virtual std::string lastFileError() = 0;
    virtual void removeFile(const std::string& path) = 0;
    [[nodiscard]] virtual bool copyFile(const std::string& from, const std::string& to) = 0;
    // Lists every entry of a pattern such as "C:\dir/*.*" in listing order, saying which entries are folders
    // ("." and ".." included); stop when visit returns false.
    virtual void listFolder(const std::string& pattern,
                            const std::function<bool(const char* name, bool isFolder)>& visit) = 0;
};

}  // namespace bix
