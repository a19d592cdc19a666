/*
 * Releases the caret for an editor without disturbing another editor's ownership.
 */
#include "core/GuiCaretManager.h"

void GuiCaretManager::deactivate(IEditable* e) {
    if (e == nullptr || e == m_owner) {
        m_owner = nullptr;
    }
}
