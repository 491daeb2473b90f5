// libFuzzer target: the word-list file read at start-up, the context menu built from its lists, and
// every Quick Text and Quick Sound command the menu offers (and the ids past the lists) carried out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dialogs/word_lists.h"
#include "mainwindow/commands.h"
#include "mainwindow/menus.h"
#include "resources/ids.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_driver.h"

using namespace bix;
using namespace bix::fuzz;

namespace {

void collectCommands(const std::vector<MenuEntry>& entries, std::vector<uint32_t>& ids) {
    for (const MenuEntry& e : entries) {
        require(e.text.find('\0') == std::string::npos, "a menu text holds no NUL");
        if (e.kind == MenuEntry::Kind::Command) ids.push_back(e.command);
        collectCommands(e.entries, ids);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider none(nullptr, 0);
    Driver d(none);
    d.host.files["C:\\Bix\\dWords.txt"].assign(data, data + size);
    d.load();
    d.core.settings.featureLevel = 6;
    loadWordLists(d.core);
    checkState(d.core);
    RuntimeState& rt = d.core.rt;
    require(rt.soundList.empty() == rt.textList.empty(), "both lists made together");

    std::vector<uint32_t> ids;
    collectCommands(contextMenu(d.core), ids);
    size_t quick = 0;
    for (uint32_t id : ids) {
        if (id < CMD_QUICK_TEXT_FIRST || id > CMD_QUICK_SOUND_LAST) continue;
        ++quick;
        if (id <= CMD_QUICK_TEXT_LAST) require(id - CMD_QUICK_TEXT_FIRST < rt.textCount, "a Quick Text entry names a text");
        if (id >= CMD_QUICK_SOUND_FIRST) require(id - CMD_QUICK_SOUND_FIRST < rt.soundCount, "a Quick Sound entry names a sound");
        dispatchCommand(d.context, id);
        checkState(d.core);
    }
    require(quick <= rt.textCount + rt.soundCount, "no more quick entries than list entries");
    // The ids past the lists' ends do nothing harmful either.
    for (uint32_t id : {uint32_t{CMD_QUICK_TEXT_FIRST} + rt.textCount, uint32_t{CMD_QUICK_TEXT_LAST},
                        uint32_t{CMD_QUICK_SOUND_FIRST} + rt.soundCount, uint32_t{CMD_QUICK_SOUND_LAST}}) {
        dispatchCommand(d.context, id);
        checkState(d.core);
    }
    return 0;
}
