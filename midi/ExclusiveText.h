#pragma once

// The text language of system-exclusive messages: numbers (decimal, "0x.." or "..h"
// hexadecimal, one "+" or "-" between two of them), double-quoted strings whose characters
// become bytes, comments in "<" ">", and one pair of checksum brackets "[" "]" around the bytes
// whose checksum is inserted before the "]" each time the message is sent. Only the space
// character separates tokens; "(" and ")" are skipped. The system-exclusive event, its property
// dialog, Standard MIDI File import and system-exclusive reception all compile through here.

#include <vector>

#include "platform/core/String.h"

class CIniFile;

// "SysExEndNotF7" of "EventList.ini": when on, a text whose last byte is not F7H is accepted.
// Read and written on the user-interface thread.
bool GetSysExEndNotF7();
void SetSysExEndNotF7(bool allowed);
// Reads or writes "SysExEndNotF7" in the file's default section (the current value is the
// default when reading).
void ExchangeSysExSettings(bool save, CIniFile* ini);

// The checksum byte of a sum of bytes: (128 - sum mod 128) mod 128.
BYTE ComputeSysExChecksum(int sum);

// A compiled text: the bytes without the checksum byte and where the checksum goes.
struct SExclusiveBytes {
    std::vector<BYTE> m_bytes;
    int m_checksumStart = -1; // index of the first byte summed; -1 without brackets
    int m_checksumEnd = -1;   // index at which the checksum byte is inserted; -1 without

    void Clear();
    bool HasChecksum() const { return m_checksumStart >= 0 && m_checksumEnd >= m_checksumStart; }
    // The length of the block as it is sent (one more with a checksum).
    size_t GetSendLength() const { return m_bytes.size() + (HasChecksum() ? 1 : 0); }
    // Writes the block as it is sent, the checksum inserted, into out (GetSendLength bytes).
    void Render(BYTE* out) const;
};

class CExclusiveTextCompiler {
public:
    // Compiles into target, which the caller keeps.
    explicit CExclusiveTextCompiler(SExclusiveBytes* target) : m_target(target) {}

    // Clears the target and compiles text. On failure *message (when given) holds the reason and
    // the target keeps the bytes compiled before it. endNotF7 accepts a last byte other than F7H.
    bool Compile(const CString& text, bool endNotF7, CString* message);
    // Compiles one token into the target.
    bool AddToken(const CString& token, CString* message);
    // Reads one number: a token longer than 2 whose first two characters are "0x" (any case) is
    // hexadecimal after them; else one longer than 1 that ends in "h" (any case) is hexadecimal
    // before it; else the decimal value of its leading digits (0 when there are none). False,
    // with "16進数の書式が間違っています。", for a character that is no hexadecimal digit.
    static bool ParseNumberToken(const CString& token, int* value, CString* message);

private:
    SExclusiveBytes* m_target;
};
