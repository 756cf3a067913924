#pragma once

// What the engine needs of the program around it and cannot see itself: the per-user settings
// folder, the screen and the integer edit control that settings are exchanged with. The
// application installs the real services at start; tests install their own. Message boxes and
// output lines go through platform/core/MessageSink.h.

#include <functional>

#include "platform/core/Geometry.h"
#include "platform/core/String.h"

// An integer edit field with a range, as the settings exchange sees it. The user-interface
// control implements it; tests use a small fake.
class IEditInt {
public:
    virtual ~IEditInt() = default;
    // The field's current value.
    virtual int GetValue() const = 0;
    // With clamp the value is first brought into the field's range. With skipIfSame an
    // unchanged value does nothing further; otherwise it becomes the current value and is shown
    // without raising a change notification.
    virtual void SetValue(int value, bool skipIfSame, bool clamp) = 0;
};

// The per-user settings folder with a trailing "/": GetDefaultIniFolder() unless replaced. Built
// on the first call and kept; the application creates it at start. Safe to call from any thread.
CString GetIniFolder();
// "cindel/" in the desktop's configuration folder ($XDG_CONFIG_HOME, default ~/.config), read
// from the environment at each call.
CString GetDefaultIniFolder();
// "cindel/" in the desktop's folder for state that outlives a run ($XDG_STATE_HOME, default
// ~/.local/state), where what cannot go to the settings folder is kept; read at each call.
CString GetStateFolder();
// $TMPDIR when it is an absolute path, else "/tmp/"; with a trailing "/".
CString GetTemporaryFolder();
// Where earlier versions kept the settings: the program's folder + "IniFiles/" + the login
// user's name + "/". Read once at start, to move what it holds to the settings folder.
CString GetLegacyIniFolder();
// Replaces the folder for the rest of the process (tests, or an application that keeps its
// settings elsewhere); a missing trailing "/" is added. An empty text returns to the default.
void SetIniFolder(const CString& folder);

// Answers the screen's width and height in pixels; called on the thread that asks.
using ScreenSizeProvider = std::function<CSize()>;
// Installs the provider (an empty one removes it).
void SetScreenSizeProvider(ScreenSizeProvider provider);
// The provider's answer; 1920 x 1080 when none is installed or it reports no positive size.
CSize GetScreenSize();
