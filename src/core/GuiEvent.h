#pragma once

#include <SDL.h>
#include <cstdint>

class GuiObject;

/// A signed integer of pointer width: the free parameter of a command.
using gui_param = std::intptr_t;

/// What a GuiEvent carries.
enum GuiEventType {
    GE_RawSDL = 0,  ///< An SDL event, in GuiEvent::raw.
    GE_Command = 1  ///< A command sent by a control, in GuiEvent::cmd.
};

/// Command identifiers emitted by the toolkit's controls. Every change a user makes to a
/// control is reported as one of these, with the control's id as source id and the control as
/// source; param says what changed where a number can.
enum {
    /// A push button or colour swatch was clicked; param 0.
    GUI_CMD_BUTTON = 1000,
    /// A menu item was chosen; the source id is the item's id, the source the menu, param 0.
    GUI_CMD_MENU = 1001,
    /// An image panel was clicked; param 0.
    GUI_CMD_IMAGE_PANEL = 1002,
    /// A combo box's choice changed; param: the chosen item's id.
    GUI_CMD_COMBOBOX_CHANGED = 1003,
    /// A slider's value changed; param -1 (read the value from the slider).
    GUI_CMD_SLIDER_CHANGED = 1004,
    /// A list's selection changed; param: the selected row, -1 for none.
    GUI_CMD_LIST_SELECTED = 1005,
    /// A list row double-clicked or Return pressed on it; param: the row.
    GUI_CMD_LIST_ACTIVATED = 1006,
    /// A spin box's value changed; param -1 (read the value from the spin box).
    GUI_CMD_SPINBOX_CHANGED = 1007,
    /// Check box, radio button, toggle button; param: 1 on, 0 off.
    GUI_CMD_TOGGLED = 1008,
    /// The text of a text field or search field changed.
    GUI_CMD_TEXT_CHANGED = 1009,
    /// Return in a one-line text field.
    GUI_CMD_TEXT_ENTERED = 1010,
    /// Notebook; param: the page now shown.
    GUI_CMD_PAGE_CHANGED = 1011,
    /// Splitter; param: the sash position.
    GUI_CMD_SASH_MOVED = 1012,
    /// A property grid value was edited; param: the row.
    GUI_CMD_PROPERTYGRID_CHANGED = 1015,
    /// A tree list's selection moved; param: the row.
    GUI_CMD_TREELIST_SELECTED = 1016,
    /// A tree list row was expanded or collapsed; param: the row.
    GUI_CMD_TREELIST_EXPANDED = 1017,
    /// A modal dialog closed; the source id is its result, the source the dialog's root window.
    GUI_CMD_MODAL_CLOSED = 9999,
};

/// What a command reports: which command, from which control, with what parameter.
struct GuiCommandPayload {
    int cmd_id = 0;               ///< The command, one of the GUI_CMD_ values.
    int source_id = 0;            ///< The id of the control (or item) that sent it.
    gui_param param = 0;          ///< What changed, as the command says; 0 when unused.
    GuiObject* source = nullptr;  ///< The control that sent it; valid only during the call.
};

/// The one event record of the toolkit: a raw SDL event routed to an object, or a command.
struct GuiEvent {
    int type = GE_RawSDL;  ///< GE_RawSDL or GE_Command.
    /// The SDL id of the window the event belongs to (AppWindow::id); 0 when SDL names none.
    Uint32 window_id = 0;
    GuiCommandPayload cmd;           ///< The command, when type is GE_Command.
    const SDL_Event* raw = nullptr;  ///< valid only during the call
    /// @name Mouse position
    /// @{

    /// Mouse position relative to the receiving object, in pixels (presses, releases and
    /// motion only).
    int x = 0;
    int y = 0;
    /// @}
    GuiObject* mEventObject = nullptr;  ///< The object the event is being delivered to.
    int mId = -1;                       ///< The id of that object; -1 before delivery.
};
