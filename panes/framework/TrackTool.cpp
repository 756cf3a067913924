#include "foundation/HostServices.h"
#include "panes/framework/CindelTool.h"
#include "platform/core/Profile.h"
#include "platform/gui/VirtualKeys.h"

CQuantize CTrackTool::s_quantize(11);
BOOL g_bTickQuantize = TRUE;
BOOL g_bGateQuantize = TRUE;

namespace {

bool IsGridRow(int row) {
    return row >= 0 && row < kQuantizeRowCount;
}

} // namespace

BOOL IsTickQuantizeOn(BOOL allowInvert) {
    if (allowInvert && CCindelTool::IsCtrlModifierActive())
        return !g_bTickQuantize;
    return g_bTickQuantize;
}

BOOL IsGateQuantizeOn(BOOL allowInvert) {
    if (allowInvert && GetKeyState(VK_CONTROL) < 0)
        return !g_bGateQuantize;
    return g_bGateQuantize;
}

void ExchangeToolQuantize(BOOL save) {
    const CString path = GetIniFolder() + "MouseTool\\Track.ini";
    if (save) {
        CString value;
        value.Format("%d", CTrackTool::s_quantize.GetRow());
        WritePrivateProfileString("General", "Quan", value, path);
        return;
    }
    const int row =
        static_cast<int>(GetPrivateProfileInt("General", "Quan", CTrackTool::s_quantize.GetRow(), path));
    if (IsGridRow(row))
        CTrackTool::s_quantize.SetRow(row);
}

void GetTrackToolSettings(SToolSettings* settings) {
    if (!settings)
        return;
    settings->toolQuantize = CTrackTool::s_quantize.GetRow();
    settings->tickQuantize = g_bTickQuantize != FALSE;
    settings->gateQuantize = g_bGateQuantize != FALSE;
}

void SetTrackToolSettings(const SToolSettings& settings) {
    if (IsGridRow(settings.toolQuantize))
        CTrackTool::s_quantize.SetRow(settings.toolQuantize);
    g_bTickQuantize = settings.tickQuantize ? TRUE : FALSE;
    g_bGateQuantize = settings.gateQuantize ? TRUE : FALSE;
}
