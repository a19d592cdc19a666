// A to-do list on quorvin: type a task and press Return (or Add), select a row and Remove it.
// Everything works from the keyboard alone: Ctrl+Tab leaves the text field (which types a
// Tab itself), Tab and Shift+Tab move between the other controls, Space or Return presses
// a button, the arrow keys choose a row, Alt+F and Alt+H open the menus.
//
//   todo                                        opens the window
//   todo --headless --testmode --demo todo.demo plays a screenplay, 0 when it passes

#include <quorvin/quorvin.h>

#include <string>

namespace {

enum : int { ADD = 1, REMOVE, QUIT, ABOUT };

template <class T>
T* named(T* control, const char* name) {
    control->setName(name);
    return control;
}

GuiMenu* menu(const char* name, const char* label, int id, const char* itemName) {
    auto* m = named(new GuiMenu(nullptr, -1, 0, 0, 160, 0, GUI_COLOR_WHITE, name, GuiDefaultFont), name);
    m->addItem(new GuiMenuItem(id, label))->setName(itemName);
    return m;
}

class Todo : public GuiApplication {
    void onStart() override {
        GuiWindow* root = createMainWindow("To-do", 420, 340)->main_window;
        auto* bar = root->addChild(new GuiMenuBar(nullptr, -1, GUI_COLOR_FACE, "menu", GuiDefaultFont));
        bar->addTopMenu("&File", menu("file", "&Quit", QUIT, "file_quit"));
        bar->addTopMenu("&Help", menu("help", "&About...", ABOUT, "help_about"));
        status =
            root->addChild(named(new GuiStatusBar(nullptr, -1, GUI_COLOR_FACE, GuiDefaultFont), "status"));

        entry = root->addChild(named(
            new GuiTextCtrl(nullptr, -1, 0, 0, 200, 26, GUI_COLOR_WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE),
            "entry"));
        add = root->addChild(named(button(ADD, "Add"), "add"));
        remove = root->addChild(named(button(REMOVE, "Remove"), "remove"));
        list = root->addChild(
            named(new GuiListCtrl(nullptr, -1, 0, 0, 200, 100, GUI_COLOR_WHITE, GuiDefaultFont), "list"));
        count = root->addChild(named(new GuiLabel(nullptr, -1, 0, 0, 200, 22, GUI_COLOR_FACE, "",
                                                  GuiDefaultFont, GUI_LABEL_ALIGN_LEFT),
                                     "count"));

        auto* row = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 6);
        row->add(entry, 1, GUI_SIZER_EXPAND, 0);
        row->add(add, 0, 0, 0);
        row->add(remove, 0, 0, 0);
        auto* column = new GuiBoxSizer(GUI_SIZER_VERTICAL, 6);
        column->add(row, 0, GUI_SIZER_EXPAND | GUI_SIZER_ALL, 8);
        column->add(list, 1, GUI_SIZER_EXPAND | GUI_SIZER_LEFT | GUI_SIZER_RIGHT, 8);
        column->add(count, 0, GUI_SIZER_EXPAND | GUI_SIZER_LEFT | GUI_SIZER_RIGHT | GUI_SIZER_BOTTOM, 8);
        root->setSizer(column);

        remove->setEnabled(false);
        root->setFocus(entry);
        update("Ready");
    }

    static GuiButton* button(int id, const char* caption) {
        return new GuiButton(nullptr, id, 0, 0, 80, 26, GUI_COLOR_FACE, caption, GuiDefaultFont, 0);
    }

    void onCommand(AppWindow*, GuiEvent& ge) override {
        const bool entered = ge.cmd.cmd_id == GUI_CMD_TEXT_ENTERED && ge.cmd.source == entry;
        if (entered || (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source == add)) {
            addTask();
        } else if (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source == remove) {
            removeTask();
        } else if (ge.cmd.cmd_id == GUI_CMD_LIST_SELECTED) {
            remove->setEnabled(list->getSelectedIndex() >= 0);
        } else if (ge.cmd.cmd_id == GUI_CMD_MENU && ge.cmd.source_id == QUIT) {
            shutdown();
        } else if (ge.cmd.cmd_id == GUI_CMD_MENU && ge.cmd.source_id == ABOUT) {
            GuiMessageBox("A to-do list on quorvin.", "About To-do", GUI_MB_OK | GUI_MB_ICON_INFO, -1, -1);
        }
    }

    void addTask() {
        std::string task;
        entry->getValueText(task);
        if (task.empty()) {
            return;
        }
        list->addItem(0, task);
        entry->setValueText("");
        update("Added \"" + task + "\"");
    }

    void removeTask() {
        const int row = list->getSelectedIndex();
        if (row < 0) {
            return;
        }
        const std::string task = list->getItem(row)->label;
        list->removeItem(row);
        remove->setEnabled(false);
        update("Removed \"" + task + "\"");
    }

    void update(const std::string& message) {
        const int n = list->getItemCount();
        count->setValueText(std::to_string(n) + (n == 1 ? " task" : " tasks"));
        status->setText(message, 0);
    }

    GuiTextCtrl* entry = nullptr;
    GuiButton* add = nullptr;
    GuiButton* remove = nullptr;
    GuiListCtrl* list = nullptr;
    GuiLabel* count = nullptr;
    GuiStatusBar* status = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    return GuiProgram(argc, argv, "todo").run<Todo>();
}
