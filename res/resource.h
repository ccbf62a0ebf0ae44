// Identifiers of the program's resources, shared by the resource script and the code.
#pragma once

// Menus
#define IDR_POPUP_MENU      101

// Dialogs
#define IDD_INTERVAL        102
#define IDD_ABOUT           104
#define IDD_MAIN            106
#define IDD_TALK            107
#define IDD_HOTKEYS         108
#define IDD_PROGRESS        109

// Icons
#define IDI_APP             103

// Controls
#ifndef IDC_STATIC
#define IDC_STATIC          (-1)
#endif
#define IDC_INTERVAL_EDIT   1001
#define IDC_HOMEPAGE_LINK   1025
// The key dialog, one of each per action (windows/HotKeys.h) in its order
#define IDC_HOTKEY_ON_FIRST     1101
#define IDC_HOTKEY_KEY_FIRST    1111
#define IDC_HOTKEY_STATE_FIRST  1121
// The progress window
#define IDC_PROGRESS_LIST        1201
#define IDC_PROGRESS_KNOWN       1202
#define IDC_PROGRESS_LEARNED     1203
#define IDC_PROGRESS_RELEARNING  1204
#define IDC_PROGRESS_DUE_TODAY   1205
#define IDC_PROGRESS_DUE_WEEK    1206
#define IDC_PROGRESS_STREAK      1207
#define IDC_PROGRESS_DUE_CHART   1208
#define IDC_PROGRESS_PAST_CHART  1209
#define IDC_PROGRESS_NOTE        1210

// Commands of the popup menu
#define ID_LEVEL_EASY       40008
#define ID_LEVEL_MEDIUM     40009
#define ID_LEVEL_HARD       40010
#define ID_SET_INTERVAL     40011
#define ID_EXIT             40013
#define ID_ABOUT            40015
#define ID_TOPMOST          40025
#define ID_HIDE_TALK        40026
#define ID_HIDE_MAIN        40027

// Commands the program adds to the popup menu when it opens (kept clear of the
// menu resource's 40008-40027)
#define ID_MARK_KNOWN       40100
#define ID_FORGET_WORD      40101
#define ID_LIST_OPEN        40102
#define ID_CLEAR_MARKS      40103
#define ID_MARK_UNKNOWN     40104
#define ID_RECALL           40105
#define ID_RECENT_FIRST     40110   // one per list opened from elsewhere, at most 5
#define ID_SHOW_PROGRESS    40120
#define ID_HOTKEYS          40121
#define ID_LIST_FIRST       40200   // one per word list of the program's folder
#define ID_LIST_LAST        40399
#define ID_SPEAK_WORD       40400   // 소리: this word now
#define ID_SPEAK_EACH       40401   // 소리: each new word
#define ID_VOICE_FIRST      40410   // 소리: one per Japanese voice, at most 20
#define ID_VOICE_LAST       40429
