#pragma once
// Whether one of the program's menus or dialogs is open: the bubble's word then
// holds, so that a command chosen there acts on the word the learner saw.

// True while a popup menu, a dialog or a message box of this thread shows. Found
// by looking, not by being told, so that every menu and dialog counts, whoever
// opens it (the two windows' menus, the tray's, the dialogs and the message boxes
// of the commands, the open-file dialog).
bool MenuOrDialogOpen();
