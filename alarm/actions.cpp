// Choosing and performing the alarm action; media playback itself is the main thread's (2006, 2010).
#include "alarm/actions.h"

#include "core/random.h"
#include "resources/ids.h"

namespace bix {

void selectAlarmSource(Core& core, uint32_t v) {
    SettingsBlock& st = core.settings;
    const uint32_t mode = readShared(core.rt.specialMode);
    uint32_t kind;
    const char* file;
    if (!isSpecial(mode)) {
        kind = readShared(core.view(v).alarmAction);
        file = core.view(v).alarmFile;
    } else if (isChess(mode)) {
        kind = readShared(st.chessAlarmAction);
        file = st.chessAlarmFile;
    } else {
        kind = readShared(st.workRestAlarmAction);
        file = st.workRestAlarmFile;
    }
    // The dialogs may edit the source on the main thread meanwhile; work on a copy.
    char path[kPathSize];
    readSharedText(file, kPathSize, path);
    if (kind == kActionRandomAudio || kind == kActionRandomFile) pickRandomFile(core, path, "/*.*");
    writeSharedText(core.rt.currentAlarmFile, kPathSize, path);
    writeShared(st.currentAlarmAction, kind);
}

void runAlarmAction(Core& core) {
    if (readShared(core.settings.mute) != 0) return;
    const uint32_t kind = readShared(core.settings.currentAlarmAction);
    char path[kPathSize];
    readSharedText(core.rt.currentAlarmFile, kPathSize, path);
    if (kind > kActionRandomAudio) {
        core.host.shellOpen(path);
    } else if (kind == kActionSystemSound) {
        core.host.messageBeep(Beep::Default);
    } else if (fileExtension(path) == ".wav") {
        core.host.playWaveAsync(path);
    } else {
        // The media window belongs to the main window, so only the main thread may create it.
        core.window.postCommand(CMD_PLAY_AUDIO_FILE);
    }
}

void checkMediaEnd(Core& core) {
    // While playMediaFile runs, the window may exist before its length is known.
    if (readShared(core.rt.mediaStarting) != 0) return;
    if (!core.host.mediaOpen()) return;
    // Wine puts an mp3's position back to 0 at its end, so the device's stop is asked too.
    if (core.host.mediaPosition() == readShared(core.rt.soundLength) || core.host.mediaStopped()) {
        core.window.postCommand(CMD_TERMINATE_SOUND);
    }
}

}  // namespace bix
