// Built by the test layout.upward_include_fails as a source of the engine's layer: the
// dialogs are a layer above the engine, so this include must not be found.
#include "dialogs/GuiDialog.h"
