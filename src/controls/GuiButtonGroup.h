#pragma once

#include <vector>

class GuiButton;

/// Makes a set of buttons mutually exclusive. Not a widget and not the owner of its
/// buttons; whoever creates it keeps it alive as long as the buttons can be toggled.
class GuiButtonGroup {
public:
    /// Appends b to the group and hooks the group onto b's onToggled callbacks.
    void add(GuiButton* b);
    /// The first pressed button in the order of adding, or null.
    GuiButton* getSelected() const;
    /// Releases every other button of the group, whatever the new state of src is. The others
    /// are released directly: their callbacks do not run and no command is sent for them.
    void onButtonToggled(GuiButton* src, bool state);

    /// The buttons in the order of adding; not owned.
    std::vector<GuiButton*> mButtons;
};
