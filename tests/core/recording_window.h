// A main window for tests: every WindowActions call it receives, recorded as a short line of text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mainwindow/commands.h"

namespace bix::test {

// Stands in for the main window so that code written against WindowActions can run without a real
// one. Each action appends one line to calls, in call order and with its arguments in decimal, so
// showNormalAndResize(400, 300) leaves "size 400x300". A test compares these texts exactly, then
// uses take() to start the next step with an empty record.
class RecordingWindow : public WindowActions {
public:
    DisplayGeometry shape{60, 400, 300};
    std::vector<std::string> calls;

    // The calls so far, and a fresh record from here on.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    // This query leaves no line in calls. It returns a reference to shape, so a test can change
    // shape and the next reader sees the new values.
    const DisplayGeometry& geometry() override { return shape; }
    void showNormalAndResize(int32_t w, int32_t h) override { calls.emplace_back("size " + std::to_string(w) + "x" + std::to_string(h)); }
    void restoreWindow() override { calls.emplace_back("restore"); }
    void maximiseWindow() override { calls.emplace_back("maximise"); }
    void applyOnTop(uint32_t onTop) override { calls.emplace_back("onTop " + std::to_string(onTop)); }
    // The recorded word differs from the method's name: an alpha of 65 is looked up as
    // "translucent 65".
    void applyTransparency(uint32_t alpha) override { calls.emplace_back("translucent " + std::to_string(alpha)); }
    void clearExtendedStyle() override { calls.emplace_back("clear style"); }
    void destroyMainWindow() override { calls.emplace_back("destroy"); }
    void enableTimeBoxes(bool enable) override { calls.emplace_back(enable ? "boxes on" : "boxes off"); }
    void playMediaFile() override { calls.emplace_back("play"); }
    void stopMediaFile() override { calls.emplace_back("stop sound"); }
    void openHelpFile(const std::string& path) override { calls.emplace_back("help " + path); }
    void openOptionsSheet() override { calls.emplace_back("options"); }
    void openAboutBox() override { calls.emplace_back("about"); }
    void openChessOptions() override { calls.emplace_back("chess"); }
    void openWorkRestOptions() override { calls.emplace_back("work-rest"); }
    void openQuickSet() override { calls.emplace_back("quick set"); }
    void switchTurn() override { calls.emplace_back("switch turn"); }
};

}  // namespace bix::test
