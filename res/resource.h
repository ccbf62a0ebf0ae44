// Identifiers of the program's resources, shared by the resource script and the code.
#pragma once

// Menus
#define IDR_POPUP_MENU      101

// Dialogs
#define IDD_INTERVAL        102
#define IDD_ABOUT           104
#define IDD_MAIN            106
#define IDD_TALK            107

// Icons
#define IDI_APP             103

// Controls
#ifndef IDC_STATIC
#define IDC_STATIC          (-1)
#endif
#define IDC_INTERVAL_EDIT   1001
#define IDC_HOMEPAGE_LINK   1025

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
