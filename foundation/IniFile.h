#pragma once

// Access to one ini settings file. An owner creates a CIniFile on the stack, reads or writes its
// values and drops it: there is no cache and no open handle, every call is a complete read or
// rewrite of the file through the profile functions (platform/core/Profile.h), so two objects on
// the same file are safe. Reads never fail: a missing file, section or key gives the default.
// Writers return false when the file could not be written; callers may ignore it. A null or
// empty section means the section "General". Only the user-interface thread uses settings.
//
// The exchange operations take a save flag first, so that one routine of an owner both loads
// (save clear: the current value is the default) and stores (save set) the same list of keys.

#include "foundation/HostServices.h"
#include "platform/core/String.h"

class CIniFile {
public:
    // Folder kinds of the constructor; any other kind takes the file name as the whole path.
    enum FolderKind {
        kProgramFolder = 1, // beside the program (GetExeFolder)
        kUserFolder = 2,    // the per-user settings folder (GetIniFolder)
    };

    // The file name may hold a subfolder ("Dialog\\Quantize.ini"). Neither creates nor opens it.
    CIniFile(const CString& fileName, int folderKind);

    const CString& GetPath() const { return m_path; }

    // The value of any length, or defaultValue (empty for null) when the key is missing. With
    // multiLine every "___LF___" becomes CR LF.
    CString GetString(const char* section, const char* key, const char* defaultValue,
                      bool multiLine = false) const;
    // With multiLine every line break (CR LF, or a lone CR or LF) is stored as "___LF___";
    // with quote a non-empty value is stored inside double quotes, so that leading and trailing
    // blanks survive. A line break that would remain in the stored text (a value without
    // multiLine, a section or a key) cannot be stored on one line: nothing is written and the
    // result is false.
    bool WriteString(const char* section, const char* key, const CString& value, bool multiLine = false,
                     bool quote = false);

    // The leading integer of the value (blanks, optional sign, digits; no digits reads as 0);
    // defaultValue when the key is missing.
    int GetInt(const char* section, const char* key, int defaultValue) const;
    // The same held to low..high: a stored value outside the range reads as the nearer end. Every
    // value that a use needs inside a range is read this way, so that a file edited by hand or
    // left by another version cannot carry it past the range.
    int GetInt(const char* section, const char* key, int defaultValue, int low, int high) const;
    // A list index: a stored value outside 0..count - 1 reads as defaultValue.
    int GetIndex(const char* section, const char* key, int defaultValue, int count) const;
    bool WriteInt(const char* section, const char* key, int value);

    // A non-empty value is true exactly when its first character is "1"; an empty or missing
    // value gives defaultValue.
    bool GetBool(const char* section, const char* key, bool defaultValue) const;
    bool WriteBool(const char* section, const char* key, bool value);

    // Binary values: false when the value is missing or its size or checksum do not match, and
    // the buffer then holds nothing valid.
    bool GetStruct(const char* section, const char* key, void* buffer, UINT size) const;
    bool WriteStruct(const char* section, const char* key, const void* data, UINT size);

    void ExchangeBool(bool save, const char* section, const char* key, bool* value);
    void ExchangeInt(bool save, const char* section, const char* key, int* value);
    // Loading holds the value to low..high (GetInt with a range).
    void ExchangeInt(bool save, const char* section, const char* key, int* value, int low, int high);
    // Loading takes a list index of 0..count - 1, anything else gives the value before.
    void ExchangeIndex(bool save, const char* section, const char* key, int* value, int count);
    // Stored as ints, truncated to their width when read.
    void ExchangeByte(bool save, const char* section, const char* key, BYTE* value);
    void ExchangeWord(bool save, const char* section, const char* key, WORD* value);
    // Loading holds the value to low..high, which lie within 0..255.
    void ExchangeByte(bool save, const char* section, const char* key, BYTE* value, int low, int high);
    void ExchangeString(bool save, const char* section, const char* key, CString* value,
                        bool multiLine = false, bool quote = false);
    // Stored as "%d,%d". Loading replaces the pair only when the stored text splits at "," into
    // exactly two parts, each read as its leading integer.
    void ExchangeIntPair(bool save, const char* section, const char* key, int pair[2]);
    // Saving stores the field's value; loading hands the stored value (the field's value being the
    // default) to the field, held to the field's range.
    void ExchangeEditInt(bool save, const char* section, const char* key, IEditInt* edit);

    // Removes the section and every section under it as a path ("Preset\\Loud" also removes
    // "Preset\\Loud\\Low" but keeps "Preset\\Loudness"), names compared without case. Empty
    // lines do not survive. The new content is complete before it replaces the file, so a
    // failure leaves the file as it was; it shows "iniファイルのセクション削除に失敗しました。"
    // (or the file error's own message) and returns false. A missing file is no failure.
    bool DeleteSection(const char* section);

private:
    CString m_path;
};
