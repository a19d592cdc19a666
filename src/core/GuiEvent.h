#pragma once

#include <SDL.h>
#include <cstdint>

class GuiObject;

// A signed integer of pointer width: the free parameter of a command.
using gui_param = std::intptr_t;

enum GuiEventType { GE_RawSDL = 0, GE_Command = 1 };

// Command identifiers emitted by the toolkit's controls. Every change a user makes to a
// control is reported as one of these, with the control's id as source id and the control as
// source; param says what changed where a number can.
enum {
    GUI_CMD_BUTTON = 1000,
    GUI_CMD_MENU = 1001,
    GUI_CMD_IMAGE_PANEL = 1002,
    GUI_CMD_COMBOBOX_CHANGED = 1003,
    GUI_CMD_SLIDER_CHANGED = 1004,
    GUI_CMD_LIST_SELECTED = 1005,   // param: the selected row, -1 for none
    GUI_CMD_LIST_ACTIVATED = 1006,  // a row double-clicked or Return pressed on it; param: the row
    GUI_CMD_SPINBOX_CHANGED = 1007,
    GUI_CMD_TOGGLED = 1008,       // check box, radio button, toggle button; param: 1 on, 0 off
    GUI_CMD_TEXT_CHANGED = 1009,  // text field and search field
    GUI_CMD_TEXT_ENTERED = 1010,  // Return in a one-line text field
    GUI_CMD_PAGE_CHANGED = 1011,  // notebook; param: the page now shown
    GUI_CMD_SASH_MOVED = 1012,    // splitter; param: the sash position
    GUI_CMD_PROPERTYGRID_CHANGED = 1015,
    GUI_CMD_TREELIST_SELECTED = 1016,
    GUI_CMD_TREELIST_EXPANDED = 1017,
    GUI_CMD_MODAL_CLOSED = 9999,
};

// Message box styles (GuiMessageBox), combined as a long bit set.
enum : long {
    GUI_MB_OK = 1,  // also shown whenever neither Yes nor No is asked for
    GUI_MB_CANCEL = 2,
    GUI_MB_YES = 4,
    GUI_MB_NO = 8,
    GUI_MB_OK_CANCEL = GUI_MB_OK | GUI_MB_CANCEL,
    GUI_MB_YES_NO = GUI_MB_YES | GUI_MB_NO,
    GUI_MB_ICON_INFO = 256,
    GUI_MB_ICON_WARNING = 512,
    GUI_MB_ICON_ERROR = 1024,
    GUI_MB_ICON_QUESTION = 2048,
    GUI_MB_ICON_MASK = 0x0F00,
    GUI_MB_CENTER = 4096,  // centred over the main window; the given position is ignored
    GUI_MB_STAY_ON_TOP = 8192,
    GUI_MB_DEFAULT_BUTTON_1 = 65536,  // also the default without any of these flags
    GUI_MB_DEFAULT_BUTTON_2 = 131072,
    GUI_MB_DEFAULT_BUTTON_3 = 262144,
};

struct GuiCommandPayload {
    int cmd_id = 0;
    int source_id = 0;
    gui_param param = 0;
    GuiObject* source = nullptr;
};

// The one event record of the toolkit: a raw SDL event routed to an object, or a command.
struct GuiEvent {
    int type = GE_RawSDL;
    Uint32 window_id = 0;
    GuiCommandPayload cmd;
    const SDL_Event* raw = nullptr;  // valid only during the call
    int x = 0;                       // mouse position relative to the receiving object
    int y = 0;
    GuiObject* mEventObject = nullptr;
    int mId = -1;
};
