#pragma once

// The problem report: a read-only template with the program's version, the system's facts
// (operating system, memory, screen, display driver) and the output ports in use, to be filled
// in and copied into a report. Lines end with "\r\n". The dialog changes nothing.

#include "platform/gui/Dialog.h"

class CMidiOutPort;

class CBugReportDlg : public CDialog {
public:
    // The facts of the machine, each already as its line shows it.
    struct SSystemFacts {
        CString os;
        CString memory;
        CString screen;
        CString driver;
    };

    // ports: the view's sixteen output ports (CMidiOutPort::kPortCount), or null for none.
    explicit CBugReportDlg(const CMidiOutPort* ports, CWnd* parent = nullptr);

    // The template with "\r\n" line ends.
    static CString BuildReport(const SSystemFacts& facts, const CMidiOutPort* ports);
    // Reads the facts: /etc/os-release and uname for the system, /proc/meminfo (or sysinfo)
    // for memory, the primary screen, and the display platform with the kernel's graphics driver.
    static SSystemFacts ReadSystemFacts();

    // The parts of the system facts, for tests: the operating-system text from the text of an
    // os-release file and the kernel's release and machine; the memory text from bytes.
    static CString FormatOsText(const CString& osRelease, const CString& kernelRelease,
                                const CString& machine);
    static CString FormatMemoryText(unsigned long long availablePhysical, unsigned long long totalPhysical,
                                    unsigned long long availableVirtual, unsigned long long totalVirtual);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CopyText();

    const CMidiOutPort* m_ports;
};
