// The item views' value texts on arbitrary bytes: a tree path either selects an item whose
// path is exactly that text or is refused and changes nothing; a property grid row either
// takes the text as its type allows or is refused and keeps its value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "views/GuiPropertyGrid.h"
#include "views/GuiTreeListCtrl.h"

namespace {

// Labels with the path's separator, its escape, nothing at all, twins and non-ASCII text.
GuiTreeListCtrl& tree() {
    static GuiTreeListCtrl* t = [] {
        auto* t = new GuiTreeListCtrl(nullptr, 1, 0, 0, 300, 200, SDL_Color{255, 255, 255, 255}, nullptr);
        t->addColumn("Name", 200);
        const int a = t->addItem(-1, 1, {"a"});
        const int twin = t->addItem(-1, 2, {"a"});
        const int slash = t->addItem(a, 3, {"b/c"});
        t->addItem(twin, 4, {"b/c"});
        const int escape = t->addItem(slash, 5, {"d\\"});
        t->addItem(escape, 6, {});
        t->addItem(escape, 7, {"Größe/Ä"});
        t->addItem(-1, 8, {"", "leer"});
        t->setExpanded(a, false, false);
        return t;
    }();
    return *t;
}

GuiPropertyGrid& grid() {
    static GuiPropertyGrid* g = [] {
        auto* g =
            new GuiPropertyGrid(nullptr, 1, 0, 0, 300, 200, SDL_Color{255, 255, 255, 255}, nullptr, nullptr);
        g->addSection("S");
        g->addString("text", "x");
        g->addInt("int", 1);
        g->addFloat("float", 0.5);
        g->addBool("bool", true);
        g->addChoice("choice", {"eins", "zwei"}, 0);
        return g;
    }();
    return *g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    GuiTreeListCtrl& t = tree();
    const int before = t.getSelectedIndex();
    if (t.setValueText(text)) {
        std::string path;
        t.getValueText(path);
        if (path != text) {
            abort();
        }
    } else if (t.getSelectedIndex() != before) {
        abort();
    }
    GuiPropertyGrid& g = grid();
    for (const char* name : {"text", "int", "float", "bool", "choice"}) {
        const std::string old = g.getValueByName(name);
        std::string read;
        if (!g.setValueTextOf(name, text)) {
            if (g.getValueByName(name) != old) {
                abort();
            }
        } else if (!g.getValueTextOf(name, read) || (std::string(name) == "text" && read != text) ||
                   (std::string(name) == "bool" && read != "0" && read != "1")) {
            abort();
        }
    }
    return 0;
}
