#pragma once

// The clipboard of the desktop behind the engine's clipboard interface (foundation/
// ClipboardBlock.h): plain text (CF_TEXT, CP932 with CR LF line breaks in the program, Unicode
// with LF on the desktop) and the registered formats, each under a MIME type of its name (the
// format "MidiCindelSequence" of the songs among them). What the program places becomes the
// desktop's clipboard when the clipboard is closed. Blocks read from it stay valid until the
// clipboard is opened again, emptied or closed; larger ones than 64 MB are refused. User-interface
// thread only. On the offscreen platform the toolkit's clipboard belongs to the process.

#include <memory>
#include <vector>

#include "foundation/ClipboardBlock.h"

class QMimeData;

class CQtClipboardHost : public IClipboardHost {
public:
    CQtClipboardHost();
    ~CQtClipboardHost() override;

    bool Open() override;
    void Close() override;
    bool IsFormatAvailable(UINT format) override;
    bool Empty() override;
    bool SetData(UINT format, HGLOBAL block) override;
    HGLOBAL GetData(UINT format) override;

    // The MIME type under which a registered format travels; empty for other formats.
    static CString MimeTypeOf(UINT format);

private:
    const QMimeData* Current() const;
    void FreeReadBlocks();

    bool m_open = false;
    std::unique_ptr<QMimeData> m_pending;
    std::vector<HGLOBAL> m_readBlocks;
};

// Installs the host for the engine (null removes it again).
void InstallGuiClipboard(CQtClipboardHost* host);
