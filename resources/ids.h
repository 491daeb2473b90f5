/* Command, control, dialog and icon ids, shared by bix.rc and the code (plain defines for the
   resource compiler). */
#ifndef BIX_RESOURCES_IDS_H
#define BIX_RESOURCES_IDS_H

/* Commands (WM_COMMAND ids). */
#define CMD_START_STOP 1000
#define CMD_RESET 1004
#define CMD_OPTIONS 1006
#define CMD_HELP 1007
#define CMD_ABOUT 1008
#define CMD_REVERSE 1009
#define CMD_START_STOP_SECOND 1020
#define CMD_START_STOP_FIRST 1021
#define CMD_REVERSE_SECOND 1022
#define CMD_TOGGLE_SERIES 2003
#define CMD_TOGGLE_MUTEX 2004
#define CMD_TOGGLE_HIDE_BUTTONS 2005
#define CMD_PLAY_AUDIO_FILE 2006
#define CMD_TOGGLE_FULL_SCREEN 2007
#define CMD_TOGGLE_ON_TOP 2008
#define CMD_TOGGLE_MUTE 2009
#define CMD_TERMINATE_SOUND 2010
#define CMD_TOGGLE_TRANSPARENT 2011
#define CMD_EXIT 2012
#define CMD_TOGGLE_NO_SECONDS 2013
#define CMD_TOGGLE_RANDOM 2014
#define CMD_START_ALL 2015
#define CMD_STOP_ALL 2016
#define CMD_SYSTEM_SMALL 2017
#define CMD_CHESS_MODE 2018
#define CMD_WORK_REST_MODE 2019
#define CMD_DAY_VIEW_NO_DAYS 2020
#define CMD_DAY_VIEW_IF_BIG 2021
#define CMD_DAY_VIEW_ALWAYS 2022
#define CMD_VIEWS_SINGLE 2030
#define CMD_VIEWS_DOUBLE 2031
#define CMD_VIEWS_TRIPLE 2032
#define CMD_VIEWS_QUAD 2033
#define CMD_SIZE_SMALL 2040
#define CMD_SIZE_MEDIUM 2041
#define CMD_SIZE_LARGE 2042
#define CMD_QUICK_TEXT_FIRST 2101
#define CMD_QUICK_TEXT_LAST 2299
#define CMD_QUICK_SOUND_FIRST 2301
#define CMD_QUICK_SOUND_LAST 2399

/* Main window controls. */
#define IDC_START_STOP 1000
#define IDC_HOURS 1001
#define IDC_MINUTES 1002
#define IDC_SECONDS 1003
#define IDC_RESET 1004
#define IDC_DAYS 1005
#define IDC_OPTIONS 1006
#define IDC_ABOUT 1008
#define IDC_DIRECTION 1009
#define IDC_HOURS_SPIN 1101
#define IDC_MINUTES_SPIN 1102
#define IDC_SECONDS_SPIN 1103
#define IDC_DAYS_SPIN 1105

/* Tray icon callback message (WM_USER + 5). */
#define BIX_TRAY_MESSAGE 1029

/* System menu additions (whole wParam of WM_SYSCOMMAND). */
#define SYS_START_STOP 1
#define SYS_RESET 3
#define SYS_SMALL 2017

/* Prompt dialog: its template, the message box, and the auto-close timer. Buttons are IDOK (upper) and
   IDCANCEL (lower). */
#define IDD_PROMPT 1601
#define IDC_PROMPT_MESSAGE 1601
#define IDT_PROMPT_AUTO_CLOSE 2

/* Icons. */
#define IDI_BIX 500
#define IDI_BIX_SECOND 501

#endif
