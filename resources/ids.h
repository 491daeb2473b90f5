/* Control, dialog and icon ids, shared by bix.rc and the code (plain defines for the resource
   compiler); the code also gets the commands and the controls named after them (commands.h). */
#ifndef BIX_RESOURCES_IDS_H
#define BIX_RESOURCES_IDS_H

/* Main window controls: the time boxes and their up-downs (the buttons are commands, commands.h). */
#define IDC_HOURS 1001
#define IDC_MINUTES 1002
#define IDC_SECONDS 1003
#define IDC_DAYS 1005
#define IDC_HOURS_SPIN 1101
#define IDC_MINUTES_SPIN 1102
#define IDC_SECONDS_SPIN 1103
#define IDC_DAYS_SPIN 1105

/* Tray icon callback message (WM_USER + 5). */
#define BIX_TRAY_MESSAGE 1029

/* Prompt dialog: its template, the message box, and the auto-close timer. Buttons are IDOK (upper) and
   IDCANCEL (lower). */
#define IDD_PROMPT 1601
#define IDC_PROMPT_MESSAGE 1601
#define IDT_PROMPT_AUTO_CLOSE 2

/* Icons. */
#define IDI_BIX 500
#define IDI_BIX_SECOND 501

/* Chess Clock Options (dialog 1600). Start is IDOK, "Revert to normal mode" IDCANCEL. */
#define IDD_CHESS 1600
#define IDC_CHESS_LEFT_COLOUR 1001
#define IDC_CHESS_LEFT_NAME 1002
#define IDC_CHESS_RIGHT_COLOUR 1003
#define IDC_CHESS_RIGHT_NAME 1004
#define IDC_CHESS_START_MODE 1006
#define IDC_CHESS_HOURGLASS 1007
#define IDC_CHESS_USE_DELAY 1009
#define IDC_CHESS_LEFT_SECONDS 1018
#define IDC_CHESS_LEFT_SECONDS_SPIN 1020
#define IDC_CHESS_LEFT_MINUTES 1022
#define IDC_CHESS_LEFT_MINUTES_SPIN 1024
#define IDC_CHESS_RIGHT_SECONDS 1025
#define IDC_CHESS_RIGHT_SECONDS_SPIN 1028
#define IDC_CHESS_RIGHT_MINUTES 1031
#define IDC_CHESS_RIGHT_MINUTES_SPIN 1035
#define IDC_CHESS_DELAY 1036
#define IDC_CHESS_DELAY_SPIN 1037

/* Work-Rest Options (dialog 1602). Start is IDOK, "Revert to normal mode" IDCANCEL. */
#define IDD_WORK_REST 1602
#define IDC_WORK_REST_DOWN_MINUTES 1000
#define IDC_WORK_REST_DOWN_MINUTES_SPIN 1001
#define IDC_WORK_REST_AUTO_RESUME 1002
#define IDC_WORK_REST_UP_NAME 1003
#define IDC_WORK_REST_DOWN_NAME 1004

/* The alarm controls that the chess and Work-Rest dialogs share with the Timer page. */
#define IDC_ALARM_CHANGE 1016
#define IDC_ALARM_TEST 1023
#define IDC_ALARM_FILE 1008
#define IDC_ALARM_ACTION 1100

/* About box (dialog 1025). Close is IDOK. */
#define IDD_ABOUT 1025
#define IDC_ABOUT_INFO 1015
#define IDC_ABOUT_VIEW 1003
#define IDC_ABOUT_OPEN_DIRS 3
/* Options sheet: the Timer, Quick Set and Misc pages, and the Quick Set popup. */
#define IDD_TIMER_PAGE 1028
#define IDD_QUICK_SET_PAGE 1027
#define IDD_MISC_PAGE 1007
#define IDD_QUICK_SET_POPUP 1006

#define IDC_TIMER_VIEW 1500
#define IDC_TIMER_FONT_NAME 1026
#define IDC_TIMER_FONT_CHANGE 1027
#define IDC_TIMER_TEXT_COLOUR 1032
#define IDC_TIMER_BACK_COLOUR 1029
#define IDC_TIMER_TEXT_SIZE 1033
#define IDC_TIMER_ACTION 1100
#define IDC_TIMER_FILE_CHANGE 1016
#define IDC_TIMER_FILE 1008
#define IDC_TIMER_REPEAT 1012
#define IDC_TIMER_INTERVAL 1017
#define IDC_TIMER_INTERVAL_SPIN 1019
#define IDC_TIMER_TEST 1023
#define IDC_TIMER_WARNING 1034
#define IDC_TIMER_BLANK_SCREEN 1035
#define IDC_TIMER_TEXT_SHOW 1501
#define IDC_TIMER_TEXT 1021
#define IDC_TIMER_AUTO_RESTART 1015
#define IDC_TIMER_FLASH 1005
#define IDC_TIMER_AUTO_START 1030
#define IDT_TIMER_TEST 1

#define IDC_QS_ENABLED 1001
#define IDC_QS_AUTO_START 1002
#define IDC_QS_VALUE_FIRST 3000 /* value of preset k: 3000 + 3k */
#define IDC_QS_UNIT_FIRST 3001  /* unit list of preset k: 3001 + 3k */
#define IDC_QS_LABEL_FIRST 3002 /* label of preset k: 3002 + 3k */
#define IDC_QS_SPIN_FIRST 1306  /* up-down of preset k: 1306 + k */

#define IDC_MISC_MENU_MODE 1400
#define IDC_MISC_MENU_DAY 1401
#define IDC_MISC_MENU_ON_TOP 1402
#define IDC_MISC_MENU_TRANSPARENT 1403
#define IDC_MISC_MENU_HIDE_BUTTONS 1404
#define IDC_MISC_MENU_SECONDS 1405
#define IDC_MISC_MENU_MUTE 1406
#define IDC_MISC_MENU_RANDOM 1407
#define IDC_MISC_MENU_TEXT 1408
#define IDC_MISC_MENU_SOUND 1409
#define IDC_MISC_MENU_SIZE 1410
#define IDC_MISC_RANDOM_BASE 1000
#define IDC_MISC_RANDOM_BASE_SPIN 1044
#define IDC_MISC_RANDOM_SPREAD 1042
#define IDC_MISC_RANDOM_SPREAD_SPIN 1004
#define IDC_MISC_TRANSPARENCY 1013
#define IDC_MISC_TRANSPARENCY_SPIN 1005
#define IDC_MISC_TRAY 1001
#define IDC_MISC_AUTO_MINIMISE 1003
#define IDC_MISC_REMEMBER_POSITION 1007
#define IDC_MISC_ALARM_ON_TOP 1024
#define IDC_MISC_ON_TOP 1009
#define IDC_MISC_AUTO_RESET 1011
#define IDC_MISC_REMEMBER_TIMES 1010
#define IDC_MISC_HIDE_BUTTONS 1006
#define IDC_MISC_LESS_BUTTONS 1018
#define IDC_MISC_REVERSE_REVERSE 1043
#define IDC_MISC_START_STOP_KEY 1450
#define IDC_MISC_HELP 9
#define IDC_MISC_RESET 10
#define IDC_MISC_OPEN_WORDS 11
#define IDC_MISC_SIMPLE 1502

#define IDC_QS_POPUP_FIRST 1201 /* preset k's button: 1201 + k */

/* The Keys page of the options sheet: one row per hotkey action k (0..5), and the ids the main window
   registers the hotkeys under (RegisterHotKey, below 0xC000). */
#define IDD_KEYS_PAGE 1030
#define IDC_KEYS_LABEL_FIRST 4000  /* row k's action: 4000 + k */
#define IDC_KEYS_KEY_FIRST 4010    /* row k's hotkey control: 4010 + k */
#define IDC_KEYS_ON_FIRST 4020     /* row k's check box: 4020 + k */
#define IDC_KEYS_STATUS_FIRST 4030 /* row k's note when the key is taken: 4030 + k */
#define BIX_HOTKEY_FIRST 4100      /* action k's hotkey: 4100 + k */
/* Below the keys, the alarm watch's switches, the wake switch's note and the switch of the running counts. */
#define IDC_KEYS_STAY_AWAKE 4040
#define IDC_KEYS_WAKE_FOR_ALARM 4041
#define IDC_KEYS_WAKE_NOTE 4042
#define IDC_KEYS_TRAY_NOTIFICATION 4043
#define IDC_KEYS_RESUME_ON 4044 /* running counts go on after a restart */

#ifndef RC_INVOKED
#include "resources/commands.h"
#endif

#endif
