#pragma once

// A plain tree that selects the item under the pointer at once on a left press and takes a left
// double click as a second press, so that quick clicks never toggle a folder twice.

#include "platform/gui/TreeCtrl.h"

class CFastSelectTreeCtrl : public CTreeCtrl {
protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    // Set while a double click is handled as a press: the toolkit must not see it, or it would
    // open or close the item.
    bool m_convertedPress = false;
};
