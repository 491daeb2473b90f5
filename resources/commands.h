// Every command of the main window (a WM_COMMAND id), named once: the constants the code posts and the
// names of the command table (mainwindow/commands.cpp) both come from the one list below. The strip's
// buttons and the system menu's Small send a command's own number, so their ids are defined from it.
// C++ only: bix.rc has no use for commands (ids.h includes this file for the code alone).
#pragma once

// ONE(constant, id, Name): one command. RANGE(first, last, firstId, lastId, Name): the ids firstId to
// lastId share one entry. In the table's order, which is the order the numbers run.
#define BIX_COMMANDS(ONE, RANGE)                                                              \
    ONE(CMD_START_STOP, 1000, StartStop)                                                      \
    ONE(CMD_RESET, 1004, Reset)                                                               \
    ONE(CMD_OPTIONS, 1006, Options)                                                           \
    ONE(CMD_HELP, 1007, Help)                                                                 \
    ONE(CMD_ABOUT, 1008, About)                                                               \
    ONE(CMD_REVERSE, 1009, Reverse)                                                           \
    ONE(CMD_START_STOP_SECOND, 1020, StartStopSecond)                                         \
    ONE(CMD_START_STOP_FIRST, 1021, StartStopFirst)                                           \
    ONE(CMD_REVERSE_SECOND, 1022, ReverseSecond)                                              \
    /* Posted by the program to itself for one view, the view in the id: */                   \
    /* they act on that view whatever is selected when they are handled. */                   \
    RANGE(CMD_START_STOP_VIEW_FIRST, CMD_START_STOP_VIEW_LAST, 1050, 1053, StartStopView)     \
    RANGE(CMD_REVERSE_VIEW_FIRST, CMD_REVERSE_VIEW_LAST, 1054, 1057, ReverseView)             \
    ONE(CMD_TOGGLE_SERIES, 2003, ToggleSeries)                                                \
    ONE(CMD_TOGGLE_MUTEX, 2004, ToggleMutEx)                                                  \
    ONE(CMD_TOGGLE_HIDE_BUTTONS, 2005, ToggleHideButtons)                                     \
    ONE(CMD_PLAY_AUDIO_FILE, 2006, PlayAudioFile)                                             \
    ONE(CMD_TOGGLE_FULL_SCREEN, 2007, ToggleFullScreen)                                       \
    ONE(CMD_TOGGLE_ON_TOP, 2008, ToggleOnTop)                                                 \
    ONE(CMD_TOGGLE_MUTE, 2009, ToggleMute)                                                    \
    ONE(CMD_TERMINATE_SOUND, 2010, TerminateSound)                                            \
    ONE(CMD_TOGGLE_TRANSPARENT, 2011, ToggleTransparent)                                      \
    ONE(CMD_EXIT, 2012, Exit)                                                                 \
    ONE(CMD_TOGGLE_NO_SECONDS, 2013, ToggleNoSeconds)                                         \
    ONE(CMD_TOGGLE_RANDOM, 2014, ToggleRandom)                                                \
    ONE(CMD_START_ALL, 2015, StartAll)                                                        \
    ONE(CMD_STOP_ALL, 2016, StopAll)                                                          \
    ONE(CMD_SYSTEM_SMALL, 2017, SystemSmall)                                                  \
    ONE(CMD_CHESS_MODE, 2018, ChessMode)                                                      \
    ONE(CMD_WORK_REST_MODE, 2019, WorkRestMode)                                               \
    ONE(CMD_DAY_VIEW_NO_DAYS, 2020, DayViewNoDays)                                            \
    ONE(CMD_DAY_VIEW_IF_BIG, 2021, DayViewIfBig)                                              \
    ONE(CMD_DAY_VIEW_ALWAYS, 2022, DayViewAlways)                                             \
    /* The alarm's ways out of a special mode: each acts only while */                        \
    /* that mode is still on. */                                                              \
    ONE(CMD_NEW_CHESS_GAME, 2023, NewChessGame)                                               \
    ONE(CMD_LEAVE_CHESS, 2024, LeaveChess)                                                    \
    ONE(CMD_LEAVE_WORK_REST, 2025, LeaveWorkRest)                                             \
    ONE(CMD_VIEWS_SINGLE, 2030, ViewsSingle)                                                  \
    ONE(CMD_VIEWS_DOUBLE, 2031, ViewsDouble)                                                  \
    ONE(CMD_VIEWS_TRIPLE, 2032, ViewsTriple)                                                  \
    ONE(CMD_VIEWS_QUAD, 2033, ViewsQuad)                                                      \
    ONE(CMD_SIZE_SMALL, 2040, SizeSmall)                                                      \
    ONE(CMD_SIZE_MEDIUM, 2041, SizeMedium)                                                    \
    ONE(CMD_SIZE_LARGE, 2042, SizeLarge)                                                      \
    RANGE(CMD_QUICK_TEXT_FIRST, CMD_QUICK_TEXT_LAST, 2101, 2299, QuickText)                   \
    RANGE(CMD_QUICK_SOUND_FIRST, CMD_QUICK_SOUND_LAST, 2301, 2399, QuickSound)

#define BIX_COMMAND_CONSTANT(constant, id, name) constexpr int constant = id;
#define BIX_COMMAND_RANGE_CONSTANTS(first, last, firstId, lastId, name)                       \
    constexpr int first = firstId;                                                            \
    constexpr int last = lastId;
BIX_COMMANDS(BIX_COMMAND_CONSTANT, BIX_COMMAND_RANGE_CONSTANTS)
#undef BIX_COMMAND_CONSTANT
#undef BIX_COMMAND_RANGE_CONSTANTS

// The strip's buttons: a click sends the button's id as WM_COMMAND, which is the command it carries out.
constexpr int IDC_START_STOP = CMD_START_STOP;
constexpr int IDC_RESET = CMD_RESET;
constexpr int IDC_OPTIONS = CMD_OPTIONS;
constexpr int IDC_ABOUT = CMD_ABOUT;
constexpr int IDC_DIRECTION = CMD_REVERSE;  // Down/Up

// The system menu's additions (the whole wParam of WM_SYSCOMMAND). Start/Stop and Reset have ids of
// their own, below the system's; Small has the command's number.
constexpr int SYS_START_STOP = 1;
constexpr int SYS_RESET = 3;
constexpr int SYS_SMALL = CMD_SYSTEM_SMALL;
