#pragma once

// The preferences pages that are tables of settings, by their own names; CreateConfigPage makes
// the page of a number (the table pages here, the others by their own classes).

#include <memory>

#include "preferences/ConfigSheetTable.h"

class CConfigSheetGeneral final : public CConfigSheetTable {
public:
    CConfigSheetGeneral();
};

class CConfigSheetGeneral02 final : public CConfigSheetTable {
public:
    CConfigSheetGeneral02();
};

class CConfigSheetGeneral03 final : public CConfigSheetTable {
public:
    CConfigSheetGeneral03();
};

class CConfigSheetMidiIn final : public CConfigSheetTable {
public:
    CConfigSheetMidiIn();
};

class CConfigSheetSMF final : public CConfigSheetTable {
public:
    CConfigSheetSMF();
};

class CConfigSheetPianoRoll final : public CConfigSheetTable {
public:
    CConfigSheetPianoRoll();
};

class CConfigSheetPianoRoll02 final : public CConfigSheetTable {
public:
    CConfigSheetPianoRoll02();
};

class CConfigSheetEventList final : public CConfigSheetTable {
public:
    CConfigSheetEventList();
};

class CConfigSheetEventList02 final : public CConfigSheetTable {
public:
    CConfigSheetEventList02();
};

class CConfigSheetEventGraph final : public CConfigSheetTable {
public:
    CConfigSheetEventGraph();
};

class CConfigSheetEventGraph02 final : public CConfigSheetTable {
public:
    CConfigSheetEventGraph02();
};

class CConfigSheetTrackList final : public CConfigSheetTable {
public:
    CConfigSheetTrackList();
};

class CConfigSheetBackup final : public CConfigSheetTable {
public:
    CConfigSheetBackup();
};

class CConfigSheetDefaultGateVelocity final : public CConfigSheetTable {
public:
    CConfigSheetDefaultGateVelocity();
};

class CConfigSheetSync final : public CConfigSheetTable {
public:
    CConfigSheetSync();
};

// Null for a number that the frame registers (CConfigDlg::RegisterPage) or that has no page.
std::unique_ptr<CConfigSheet> CreateConfigPage(int number);
