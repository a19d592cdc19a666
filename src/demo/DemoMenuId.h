#pragma once

// Ids of the gallery's "Dialoge" menu items; each opens one of the toolkit's dialogs.
enum DemoMenuId {
    MENU_DLG_OPEN = 8192,
    MENU_DLG_OPEN_PNG = 8193,
    MENU_DLG_SAVE = 8194,
    MENU_DLG_COLOR = 8195,
    MENU_DLG_TEST = 8196,
    MENU_DLG_MSG_OK = 8197,
    MENU_DLG_MSG_OK_CANCEL = 8198,
    MENU_DLG_MSG_YES_NO = 8199,
    MENU_DLG_MSG_YES_NO_CANCEL = 8200,
    MENU_DLG_MSG_ON_TOP = 8201,
    MENU_DLG_INPUT = 8202,
    MENU_DLG_INPUT_MULTI = 8203,
};
