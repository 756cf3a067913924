#include "panes/framework/PaneViewServices.h"

namespace {
IPaneViewServices* g_paneView = nullptr;
} // namespace

IPaneViewServices* GetPaneViewServices() {
    return g_paneView;
}

void SetPaneViewServices(IPaneViewServices* view) {
    g_paneView = view;
    SetViewServices(view);
}
