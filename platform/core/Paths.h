#pragma once

// Paths, folders and process facts. Program paths are CP932 and may use "/" or "\" as the
// separator (a 0x5C trail byte is never taken for one); the program itself builds them with "/".

#include "platform/core/Collections.h"

constexpr char kPathSeparator = '/';

// True at a single-byte "/" or "\" (not a trail byte) at index.
bool IsPathSeparatorAt(const CString& path, int index);

bool PathFileExists(const CString& path);
bool PathIsDirectory(const CString& path);
bool PathIsRelative(const CString& path);
// The extension of the last component with its ".", or "" when it has none.
CString PathFindExtension(const CString& path);
// The index where the extension starts (the path's length when there is none).
int PathFindExtensionIndex(const CString& path);
CString PathFindFileName(const CString& path);
void PathAddBackslash(CString& path);
void PathRemoveBackslash(CString& path);
void PathRemoveFileSpec(CString& path);
// The leading whole components that both paths share, compared without case.
CString PathCommonPrefix(const CString& first, const CString& second);
// Every "\" separator as "/".
CString NormalizePath(const CString& path);

// The running program's file (from /proc/self/exe) and the login user's name.
CString GetModuleFileName();
CString GetUserName();

bool CreateDirectory(const CString& path);
// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateDirectories(const CString& path);
bool DeleteFile(const CString& path);
bool MoveFile(const CString& from, const CString& to);
// Names (not paths) of the regular files in folder whose names end with suffix (case-insensitive),
// sorted by name.
CStringArray FindFiles(const CString& folder, const CString& suffix);
