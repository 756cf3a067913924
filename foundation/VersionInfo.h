#pragma once

// The version strings of a program file, for the about box and the problem report. Linux
// executables carry no version resource, so the strings are those this build knows of itself:
// a file that is this program's own executable answers them, any other file has none.

#include "platform/core/String.h"

class CVersionInfo {
public:
    // The standard value names, in the order of the strings.
    enum EString : int {
        kCompanyName,
        kFileDescription,
        kFileVersion,
        kInternalName,
        kLegalCopyright,
        kOriginalFileName,
        kProductName,
        kProductVersion,
        kComments,
        kLegalTrademarks,
        kPrivateBuild,
        kSpecialBuild,
        kStringCount,
    };

    // Every string empty.
    CVersionInfo() = default;
    virtual ~CVersionInfo() = default;

    // Fills the strings from the file's version information; "-" for each string the file does
    // not have (all of them for a file without version information).
    void Load(const CString& fileName);
    CString GetFileVersion() const { return m_strings[kFileVersion]; }
    CString GetLegalCopyright() const { return m_strings[kLegalCopyright]; }
    CString GetString(int index) const {
        return index >= 0 && index < kStringCount ? m_strings[index] : CString();
    }
    // "CompanyName" ... "SpecialBuild"; empty outside the range.
    static CString GetValueName(int index);

private:
    CString m_strings[kStringCount];
};

// The version of this build ("1.0.0.0"), as its own executable reports it.
CString GetProgramVersion();
