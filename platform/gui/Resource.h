#pragma once

// The program's resources: dialog templates, menus and the string table, written as constant
// tables in resources/ and found by their numbers. Positions and sizes of dialogs are in dialog
// units (a quarter of the dialog font's average character width horizontally, an eighth of its
// height vertically). The helpers below build template rows the way a resource script reads.

#include "platform/core/MessageSink.h"
#include "platform/core/String.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Messages.h"

// Dialog styles.
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;

// One control of a dialog template. The class names are those of the standard controls
// ("BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SysListView32", "SysTreeView32",
// "SysTabControl32", "msctls_updown32", "msctls_progress32") or a registered window class, which
// makes a custom window. WS_CHILD is always added; WS_VISIBLE unless the template says
// kItemHidden in its extended style.
struct SDialogItemTemplate {
    const char* className = "STATIC";
    const char* text = "";
    int id = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
};

// An item that starts hidden (stripped from the extended style before the control is made).
constexpr DWORD kItemHidden = 0x80000000;

struct SDialogTemplate {
    UINT id = 0;
    const char* caption = "";
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    const char* fontFace = "MS UI Gothic";
    int pointSize = 9;
    const SDialogItemTemplate* items = nullptr;
    int itemCount = 0;
};

// Menu rows: a flat list in which kMenuPopup opens a sub-menu and kMenuEnd closes it; an item
// with id 0 and no text is a separator. flags may add MF_GRAYED, MF_CHECKED and the like.
constexpr UINT kMenuPopup = 0x10000000;
constexpr UINT kMenuEnd = 0x20000000;

struct SMenuItemTemplate {
    const char* text = "";
    UINT id = 0;
    UINT flags = 0;
};

struct SMenuTemplate {
    UINT id = 0;
    const SMenuItemTemplate* items = nullptr;
    int itemCount = 0;
};

struct SStringTemplate {
    UINT id = 0;
    const char* text = "";
};

// An icon: a picture in the XPM form (a header row, one row per colour, then the pixels).
struct SIconTemplate {
    UINT id = 0;
    const char* const* rows = nullptr;
    int rowCount = 0;
};

// A set of resources. The program's own set comes from resources/ (ProgramResources); tests and
// tools may register further sets, which are searched first.
struct SResourceTable {
    const SDialogTemplate* const* dialogs = nullptr;
    int dialogCount = 0;
    const SMenuTemplate* const* menus = nullptr;
    int menuCount = 0;
    const SStringTemplate* strings = nullptr;
    int stringCount = 0;
    const SIconTemplate* icons = nullptr;
    int iconCount = 0;
};

// The program's resources, defined by the resources library.
const SResourceTable& ProgramResources();

// Adds a set that is searched before the ones registered earlier and the program's own; the
// table must outlive its registration. UnregisterResources removes it again.
void RegisterResources(const SResourceTable* table);
void UnregisterResources(const SResourceTable* table);

// Null when no set has the resource.
const SDialogTemplate* FindDialogTemplate(UINT id);
const SMenuTemplate* FindMenuTemplate(UINT id);
const SIconTemplate* FindIconTemplate(UINT id);
// The string of the string table; false (and text empty) when there is none.
bool LoadResourceString(UINT id, CString& text);
CString LoadResourceString(UINT id);
// The framework's form: the string of id, or an empty text.
inline BOOL AfxLoadString(UINT id, CString& text) {
    return LoadResourceString(id, text) ? TRUE : FALSE;
}

// --- Template rows in the manner of a resource script ------------------------------------------

template <int N> constexpr int CountOf(const SDialogItemTemplate (&)[N]) {
    return N;
}

constexpr SDialogTemplate DialogResource(UINT id, const char* caption, short x, short y, short cx, short cy,
                                         DWORD style, const SDialogItemTemplate* items, int itemCount,
                                         const char* fontFace = "MS UI Gothic", int pointSize = 9) {
    return SDialogTemplate{id, caption, style, 0, x, y, cx, cy, fontFace, pointSize, items, itemCount};
}

constexpr SDialogItemTemplate Control(const char* text, int id, const char* className, DWORD style, short x,
                                      short y, short cx, short cy, DWORD exStyle = 0) {
    return SDialogItemTemplate{className, text, id, x, y, cx, cy, style, exStyle};
}

// The statements of a resource script, with their default styles.
constexpr SDialogItemTemplate PushButton(const char* text, int id, short x, short y, short cx, short cy,
                                         DWORD style = 0) {
    return Control(text, id, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate DefPushButton(const char* text, int id, short x, short y, short cx, short cy,
                                            DWORD style = 0) {
    return Control(text, id, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate AutoCheckBox(const char* text, int id, short x, short y, short cx, short cy,
                                           DWORD style = 0) {
    return Control(text, id, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate AutoRadioButton(const char* text, int id, short x, short y, short cx, short cy,
                                              DWORD style = 0) {
    return Control(text, id, "BUTTON", BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate GroupBox(const char* text, int id, short x, short y, short cx, short cy,
                                       DWORD style = 0) {
    return Control(text, id, "BUTTON", BS_GROUPBOX | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate LText(const char* text, int id, short x, short y, short cx, short cy,
                                    DWORD style = 0) {
    return Control(text, id, "STATIC", SS_LEFT | WS_GROUP | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate CText(const char* text, int id, short x, short y, short cx, short cy,
                                    DWORD style = 0) {
    return Control(text, id, "STATIC", SS_CENTER | WS_GROUP | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate RText(const char* text, int id, short x, short y, short cx, short cy,
                                    DWORD style = 0) {
    return Control(text, id, "STATIC", SS_RIGHT | WS_GROUP | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate EditText(int id, short x, short y, short cx, short cy,
                                       DWORD style = ES_AUTOHSCROLL) {
    return Control("", id, "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP | style, x, y, cx, cy);
}
// cy is the height of the dropped-down list, as in a resource script.
constexpr SDialogItemTemplate ComboBox(int id, short x, short y, short cx, short cy,
                                       DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL) {
    return Control("", id, "COMBOBOX", WS_TABSTOP | style, x, y, cx, cy);
}
constexpr SDialogItemTemplate ListBox(int id, short x, short y, short cx, short cy,
                                      DWORD style = LBS_NOTIFY | WS_VSCROLL) {
    return Control("", id, "LISTBOX", WS_BORDER | WS_TABSTOP | style, x, y, cx, cy);
}

constexpr SMenuItemTemplate MenuPopup(const char* text, UINT flags = 0) {
    return SMenuItemTemplate{text, 0, kMenuPopup | flags};
}
constexpr SMenuItemTemplate MenuItem(const char* text, UINT id, UINT flags = 0) {
    return SMenuItemTemplate{text, id, flags};
}
constexpr SMenuItemTemplate MenuSeparator() {
    return SMenuItemTemplate{"", 0, 0};
}
constexpr SMenuItemTemplate MenuEnd() {
    return SMenuItemTemplate{"", 0, kMenuEnd};
}
template <int N> constexpr int CountOf(const SMenuItemTemplate (&)[N]) {
    return N;
}
