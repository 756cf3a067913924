#include "platform/gui/Clipboard.h"

#include <cstring>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/gui/ControlWidget.h"

namespace {

constexpr size_t kMaxBlock = 64u << 20;

QString MimeString(UINT format) {
    return ToQString(CQtClipboardHost::MimeTypeOf(format));
}

} // namespace

CQtClipboardHost::CQtClipboardHost() = default;

CQtClipboardHost::~CQtClipboardHost() {
    FreeReadBlocks();
    if (GetClipboardHost() == this)
        SetClipboardHost(nullptr);
}

CString CQtClipboardHost::MimeTypeOf(UINT format) {
    const CString name = GetClipboardFormatName(format);
    return name.IsEmpty() ? CString() : CString("application/x-cindel-") + name;
}

const QMimeData* CQtClipboardHost::Current() const {
    if (m_pending)
        return m_pending.get();
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

void CQtClipboardHost::FreeReadBlocks() {
    for (HGLOBAL block : m_readBlocks)
        GlobalFree(block);
    m_readBlocks.clear();
}

bool CQtClipboardHost::Open() {
    if (m_open || !QGuiApplication::clipboard())
        return false;
    FreeReadBlocks();
    m_open = true;
    return true;
}

void CQtClipboardHost::Close() {
    if (!m_open)
        return;
    m_open = false;
    FreeReadBlocks();
    if (m_pending) {
        // The clipboard takes the data.
        QGuiApplication::clipboard()->setMimeData(m_pending.release());
    }
}

bool CQtClipboardHost::IsFormatAvailable(UINT format) {
    const QMimeData* data = Current();
    if (!data)
        return false;
    if (format == CF_TEXT)
        return data->hasText();
    const QString mime = MimeString(format);
    return !mime.isEmpty() && data->hasFormat(mime);
}

bool CQtClipboardHost::Empty() {
    if (!m_open)
        return false;
    FreeReadBlocks();
    m_pending = std::make_unique<QMimeData>();
    return true;
}

bool CQtClipboardHost::SetData(UINT format, HGLOBAL block) {
    if (!m_open || !block)
        return false;
    const QString mime = format == CF_TEXT ? QString() : MimeString(format);
    if (format != CF_TEXT && mime.isEmpty())
        return false;
    const size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes && size > 0)
        return false;
    if (!m_pending) {
        // Placing data without emptying first keeps the formats that are there.
        m_pending = std::make_unique<QMimeData>();
        if (const QMimeData* current = QGuiApplication::clipboard()->mimeData()) {
            for (const QString& kind : current->formats())
                m_pending->setData(kind, current->data(kind));
        }
    }
    if (format == CF_TEXT) {
        // Text ends at its first zero byte; the desktop's lines end with LF.
        const size_t length = bytes ? strnlen(bytes, size) : 0;
        CString text(bytes, static_cast<int>(length));
        text.Replace("\r\n", "\n");
        m_pending->setText(ToQString(text));
    } else {
        m_pending->setData(mime, QByteArray(bytes, static_cast<qsizetype>(size)));
    }
    GlobalUnlock(block);
    // The clipboard owns the block from now on; its bytes have been taken.
    GlobalFree(block);
    return true;
}

HGLOBAL CQtClipboardHost::GetData(UINT format) {
    if (!m_open)
        return nullptr;
    const QMimeData* data = Current();
    if (!data)
        return nullptr;
    QByteArray bytes;
    if (format == CF_TEXT) {
        if (!data->hasText())
            return nullptr;
        CString text = FromQString(data->text());
        // The program's text has CR LF line breaks.
        text.Replace("\r\n", "\n");
        text.Replace("\n", "\r\n");
        bytes = QByteArray(text.GetString(), text.GetLength());
        bytes.append('\0');
    } else {
        const QString mime = MimeString(format);
        if (mime.isEmpty() || !data->hasFormat(mime))
            return nullptr;
        bytes = data->data(mime);
    }
    if (static_cast<size_t>(bytes.size()) > kMaxBlock)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(bytes.size()));
    if (!block)
        return nullptr;
    if (!bytes.isEmpty()) {
        void* target = GlobalLock(block);
        if (!target) {
            GlobalFree(block);
            return nullptr;
        }
        std::memcpy(target, bytes.constData(), static_cast<size_t>(bytes.size()));
        GlobalUnlock(block);
    }
    m_readBlocks.push_back(block);
    return block;
}

void InstallGuiClipboard(CQtClipboardHost* host) {
    if (host)
        SetClipboardHost(host);
    else if (GetClipboardHost() && dynamic_cast<CQtClipboardHost*>(GetClipboardHost()))
        SetClipboardHost(nullptr);
}
