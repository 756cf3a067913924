#include "ui/controls/CursorManager.h"

#include "ui/controls/PngLoader.h"

namespace {

// The AND and XOR bits of the sheet's four pixel values: transparent, black, white, inverted.
constexpr BYTE kAndBits[4] = {1, 0, 0, 1};
constexpr BYTE kXorBits[4] = {0, 0, 1, 1};

// One cursor from the cell whose top-left pixel is (left, top), counted from the sheet's top.
HCURSOR BuildCursor(const CDibSection& sheet, int left, int top) {
    constexpr int size = CCursorManager::kCellSize;
    BYTE andPlane[size * size / 8] = {};
    BYTE xorPlane[size * size / 8] = {};
    POINT hotSpot{0, 0};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int value = *sheet.PixelAt(left + x, top + y);
            if (value > 15) {
                hotSpot = POINT{x, y};
                value -= 16;
            }
            // Values the sheet should not hold show as transparent.
            if (value > 3)
                value = 0;
            const int bit = y * size + x;
            andPlane[bit / 8] |= static_cast<BYTE>(kAndBits[value] << (7 - bit % 8));
            xorPlane[bit / 8] |= static_cast<BYTE>(kXorBits[value] << (7 - bit % 8));
        }
    }
    return CreateCursor(AfxGetInstanceHandle(), hotSpot.x, hotSpot.y, size, size, andPlane, xorPlane);
}

} // namespace

CCursorManager::~CCursorManager() {
    DestroyCursors();
}

void CCursorManager::DestroyCursors() {
    for (HCURSOR cursor : m_cursors) {
        if (cursor)
            DestroyCursor(cursor);
    }
    m_cursors.RemoveAll();
}

BOOL CCursorManager::Load(const CString& path, int count) {
    DestroyCursors();
    CDibSection sheet;
    if (!LoadPngToDib(path, &sheet) || sheet.GetBitsPerPixel() != 8)
        return FALSE;
    if (count < 0)
        count = 0;
    m_cursors.SetSize(count);
    const int perBand = sheet.GetWidth() / kCellSize;
    for (int i = 0; i < count; ++i) {
        m_cursors[i] = nullptr;
        if (perBand <= 0)
            continue;
        const int left = (i % perBand) * kCellSize;
        const int top = (i / perBand) * kCellSize;
        if (left + kCellSize <= sheet.GetWidth() && top + kCellSize <= sheet.GetHeight())
            m_cursors[i] = BuildCursor(sheet, left, top);
    }
    return TRUE;
}

HCURSOR CCursorManager::GetLoadedCursor(int index) const {
    return index >= 0 && index < m_cursors.GetSize() ? m_cursors[index] : nullptr;
}

HCURSOR CCursorManager::GetCursor(int index) const {
    HCURSOR cursor = m_useOwnCursors ? GetLoadedCursor(index) : nullptr;
    return cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
}

CCursorManager* GetCursorManager() {
    static CCursorManager manager;
    return &manager;
}
