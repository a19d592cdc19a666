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

GuiMenu* menu(const char* name, const char* label, int id, const char* itemName) {
    auto* m = new GuiMenu(nullptr, -1, 0, 0, 160, 0, GUI_COLOR_WHITE, name, GuiDefaultFont);
    m->setName(name);
    m->addItem(new GuiMenuItem(id, label))->setName(itemName);
    return m;
}

class Todo : public GuiApplication {
    void onStart() override {
        GuiWindow* root = createMainWindow("To-do", 420, 340)->main_window;
        auto* bar = root->addChild(new GuiMenuBar(nullptr, -1, GUI_COLOR_FACE, "menu", GuiDefaultFont));
        bar->addTopMenu("&File", menu("file", "&Quit", QUIT, "file_quit"));
        bar->addTopMenu("&Help", menu("help", "&About...", ABOUT, "help_about"));
        status = root->addChild(new GuiStatusBar(nullptr, -1, GUI_COLOR_FACE, GuiDefaultFont), "status");
        entry = root->addChild(new GuiTextCtrl({0, 0, 200, 26}), "entry");
        add = root->addChild(new GuiButton("Add", {0, 0, 80, 26}, ADD), "add");
        remove = root->addChild(new GuiButton("Remove", {0, 0, 80, 26}, REMOVE), "remove");
        list = root->addChild(new GuiListCtrl({0, 0, 200, 100}), "list");
        count = root->addChild(new GuiLabel("", {0, 0, 200, 22}), "count");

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
