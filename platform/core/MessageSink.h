#pragma once

// Where the engine's message boxes and output lines go. The program installs sinks that show
// them in its windows; tests install recorders. Without a sink a box answers its default
// button and a line is kept in a start-up list until a sink takes it.

#include <vector>

#include "platform/core/String.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IMessageBoxSink {
public:
    virtual ~IMessageBoxSink() = default;
    // Shows text with the buttons and icon of type; returns the button chosen (IDOK...).
    virtual int ShowMessageBox(const CString& text, UINT type) = 0;
};

// An output line: icon flags as for message boxes (0x40 information, 0x30 warning, 0x10 error).
class IOutputLineSink {
public:
    virtual ~IOutputLineSink() = default;
    virtual void OutputLine(UINT iconFlags, const CString& text) = 0;
};

void SetMessageBoxSink(IMessageBoxSink* sink);
IMessageBoxSink* GetMessageBoxSink();
// Installing a sink hands it the lines kept so far.
void SetOutputLineSink(IOutputLineSink* sink);
IOutputLineSink* GetOutputLineSink();

// The default button of a box type (the first button unless MB_DEFBUTTON2/3 say otherwise).
int DefaultButtonOf(UINT type);

int AfxMessageBox(const CString& text, UINT type = MB_OK);
void OutputLine(UINT iconFlags, const CString& text);
// Formats and adds one output line. Never fails for the caller.
void OutputMessage(UINT iconFlags, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A recorder for tests: keeps every box and line; boxes answer from a queue of replies, then
// with their default button.
class CMessageRecorder : public IMessageBoxSink, public IOutputLineSink {
public:
    struct SBox {
        CString text;
        UINT type;
    };
    struct SLine {
        UINT iconFlags;
        CString text;
    };
    // Installs itself as both sinks; the destructor restores the previous ones.
    CMessageRecorder();
    ~CMessageRecorder() override;

    int ShowMessageBox(const CString& text, UINT type) override;
    void OutputLine(UINT iconFlags, const CString& text) override;

    void QueueReply(int button) { m_replies.push_back(button); }
    void Clear() {
        m_boxes.clear();
        m_lines.clear();
    }

    std::vector<SBox> m_boxes;
    std::vector<SLine> m_lines;

private:
    std::vector<int> m_replies;
    IMessageBoxSink* m_previousBoxSink;
    IOutputLineSink* m_previousLineSink;
};
