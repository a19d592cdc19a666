#pragma once

#include <cstdint>

// The gallery's application commands, carried by the items of its File menu; the high byte
// groups them.
enum class Command : std::uint16_t {
    None = 0,
    FileNew = 0x0101,
    FileOpen = 0x0102,
    FileSave = 0x0103,
    FileQuit = 0x01FF,
    EditUndo = 0x0201,
    EditRedo = 0x0202,
    EditCopy = 0x0203,
    EditPaste = 0x0204,
    ViewZoomIn = 0x0301,
    ViewZoomOut = 0x0302,
    ToolRun = 0x1001,
    ToolBuild = 0x1002,
    AppQuit = 0xFFFE,
    Invalid = 0xFFFF,
};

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
