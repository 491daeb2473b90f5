// The core as the program runs it, for the fuzz targets: a test host whose posted commands the "main
// thread" handles while the timing thread sleeps, alarm threads run at once when their turn is free,
// and prompts and dialogs answered from the fuzzer's input.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/core.h"
#include "mainwindow/commands.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace bix::fuzz {

class Driver;

// The test window, whose dialogs open as if the user pressed their Start or OK buttons with values from
// the input.
class FuzzWindow : public test::FakeWindow {
public:
    explicit FuzzWindow(Driver& d) : driver_(d) {}
    void openChessOptions() override;
    void openWorkRestOptions() override;
    uint32_t openQuickSet() override;

private:
    Driver& driver_;
};

class Driver {
public:
    explicit Driver(FuzzedDataProvider& input);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    test::FakeHost host;
    FuzzWindow window{*this};
    Core core{host, window};
    CommandContext context{core, window};
    FuzzedDataProvider& input;

    static constexpr const char* kSettingsPath = "C:\\Bix\\dBixSet.dat";

    // The folders and the settings file (as put into host.files beforehand).
    void load();
    // Window creation, the command line and the timing thread's start-up step.
    void startUp(const char* commandLine);
    // One action chosen by the input, then the posted commands; the state is checked after it.
    void step();
    // Handles every posted command, as the main thread does, and the ones those post in turn.
    void drainPosts();
    // saveSettings and the file it wrote, checked.
    std::vector<uint8_t> save();

private:
    bool draining_ = false;
    bool inAlarm_ = false;
};

// save → load → save: the file a fresh start makes of a saved file saves back byte for byte, and differs
// from the first only where loading or a fresh start must change it.
void checkRoundTrip(const std::vector<uint8_t>& saved, uint32_t boxes[4]);

}  // namespace bix::fuzz
