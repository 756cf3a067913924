#pragma once

// The application's keyboard-shortcut table. A binding is a command id, a virtual-key code and a
// set of modifiers (Shift 0x04, Ctrl 0x08, Alt 0x10); a binding fires only when the modifiers
// held equal its set exactly. One command may have several bindings and one key with one
// modifier set may be bound to several commands: then the binding added first wins.
//
// The main frame owns the live table (identifier "Cindel", "Accelerator.dat" in the per-user
// folder) and offers it every key-down before dispatch; the shortcut page of the preferences
// works on a copy. User-interface thread only.

#include <array>
#include <vector>

#include "platform/core/String.h"
#include "platform/gui/Messages.h"

class CFrameWnd;

class CAccelerator {
public:
    // A row of a built-in table; a row with command 0 ends the table.
    struct DefaultKey {
        WORD command;
        BYTE vk;
        BYTE modifiers;
    };
    // One binding in its command's list.
    struct CommandKey {
        BYTE vk;
        BYTE modifiers;
    };
    // One binding in the list of its key.
    struct KeyEntry {
        BYTE modifiers;
        WORD command;
    };

    static constexpr BYTE kShift = 0x04;
    static constexpr BYTE kControl = 0x08;
    static constexpr BYTE kAlt = 0x10;
    static constexpr BYTE kModifierMask = kShift | kControl | kAlt;
    // The identifier of the main frame's table and the name of its file in the per-user folder.
    static constexpr const char* kIdentifier = "Cindel";
    static constexpr const char* kFileName = "Accelerator.dat";

    // An empty table without default table or path; identifier starts the settings file.
    explicit CAccelerator(LPCSTR identifier = kIdentifier);
    CAccelerator(const CAccelerator&) = delete;
    CAccelerator& operator=(const CAccelerator&) = delete;
    virtual ~CAccelerator();

    // The built-in bindings (55 rows and the end row).
    static const DefaultKey* GetDefaultTable();

    // Keeps both, then loads the file when path is not empty and the file exists (custom), or
    // else takes the rows of the default table.
    void Init(const DefaultKey* defaultTable, const CString& path);
    // Reads the settings file into the cleared table. False (after a message) when the file
    // cannot be opened or does not start with the identifier; a file that ends early keeps the
    // bindings read before the end and counts as loaded.
    BOOL Load();
    // Writes the settings file; failures are shown and the table stays as it is.
    void Save();
    // Deletes the settings file when it exists, silently.
    void DeleteFile();
    // The default rows only, not custom.
    void ResetToDefault();
    // Takes the other's default table, path, custom flag and bindings (the identifier stays).
    CAccelerator& Copy(const CAccelerator& other);

    // Appends a binding; modifier bits other than Shift, Ctrl and Alt are dropped. No duplicate
    // check.
    void AddKey(WORD command, BYTE vk, BYTE modifiers);
    // Removes the command's first binding with exactly this key and these modifiers.
    void RemoveKey(WORD command, BYTE vk, BYTE modifiers);
    // Removes every binding of the command.
    void RemoveCommand(WORD command);
    // The command of the first binding of vk whose modifiers equal modifiers; -1 when none.
    int FindCommand(BYTE vk, BYTE modifiers) const;
    // Whether one of the command's keys is down with exactly its Ctrl, Alt and Shift state.
    BOOL IsCommandKeyDown(WORD command) const;
    // The texts of the command's bindings in their order, joined by ", " (the first only with
    // firstOnly); empty when it has none.
    CString GetKeyText(WORD command, BOOL firstOnly) const;
    // "Ctrl+", "Alt+", "Shift+" (in this order, as the bits say), then the key's name.
    static CString FormatKey(BYTE vk, BYTE modifiers);
    // The key's name, or "[%d]" with the code when it has none.
    static CString GetKeyName(BYTE vk);

    // The command of a key message for frame, 0 for none: only WM_KEYDOWN and WM_SYSKEYDOWN,
    // never Shift, Ctrl or Alt themselves, nothing while a window has the mouse capture or the
    // frame is minimised.
    WORD TranslateKey(CFrameWnd* frame, const MSG* msg) const;
    // Sends the translated command to frame as WM_COMMAND. True when some handler took it: a
    // command that its update handler disables takes the key without running; one that nobody
    // handles leaves the key to the window with the focus.
    BOOL TranslateAndSend(CFrameWnd* frame, const MSG* msg) const;

    // The bindings of a command in their order; null when it has none.
    const std::vector<CommandKey>* GetCommandKeys(WORD command) const;
    const CString& GetPath() const { return m_path; }

    // 1 when the bindings came from the settings file (or from a custom table by Copy), 0 when
    // they are the defaults; the shortcut page sets it on every change.
    BYTE m_custom = 0;

private:
    struct SCommandEntry {
        WORD command;
        std::vector<CommandKey> keys;
    };
    static constexpr int kBucketCount = 100;

    static int BucketOf(WORD command) { return (command >> 4) % kBucketCount; }
    SCommandEntry* FindEntry(WORD command);
    const SCommandEntry* FindEntry(WORD command) const;
    void RemoveEntry(WORD command);
    void RemoveAllKeys();
    void AddDefaultKeys();
    // The modifier set held now.
    static BYTE GetHeldModifiers();

    CString m_identifier;
    // Commands by bucket; within a bucket the command that got its first binding last comes
    // first. This order is the order of Save and Copy.
    std::array<std::vector<SCommandEntry>, kBucketCount> m_commands;
    const DefaultKey* m_defaultTable = nullptr;
    CString m_path;
    // Per virtual-key code, the bindings in the order they were added.
    std::array<std::vector<KeyEntry>, 256> m_keys;
};
