#include "ui/frame/ViewServices.h"

namespace {
IViewServices* g_view = nullptr;
} // namespace

IViewServices* GetViewServices() {
    return g_view;
}

void SetViewServices(IViewServices* view) {
    g_view = view;
}
