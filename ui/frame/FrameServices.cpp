#include "ui/frame/FrameServices.h"

#include "foundation/Utility.h"

namespace {
IFrameServices* g_frame = nullptr;
} // namespace

IFrameServices* GetFrameServices() {
    return g_frame;
}

void SetFrameServices(IFrameServices* frame) {
    g_frame = frame;
}

CFrameWnd* GetFrameWindow() {
    return g_frame ? g_frame->GetFrameWnd() : nullptr;
}

CString IFrameServices::GetWindowIniName() {
    return "Window" + GetScreenSizeText() + ".ini";
}
