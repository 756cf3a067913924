#include "platform/gui/CommonDialogs.h"

#include <algorithm>
#include <cstring>

#include <QAbstractItemView>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/ControlWidget.h"
#include "platform/gui/WinApp.h"

namespace {

// フォルダを選択してください。
constexpr const char* kChooseFolder =
    "\x83t\x83H\x83\x8B\x83_\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x82\xAD\x82\xBE"
    "\x82\xB3\x82\xA2\x81"
    "B";

const SDialogTemplate kNoChildTemplate = DialogResource(0, "", 0, 0, 0, 0, WS_CHILD | DS_CONTROL, nullptr, 0);

// File-system names in the toolkit's strings and back, byte for byte: a byte that is not part
// of a UTF-8 character travels as the lone surrogate U+DC80-U+DCFF (the toolkit's own conversion
// would make it U+FFFD, and that back "?"), the form the program's texts use for it too.
QString ToNativeQString(const CString& path) {
    return QString::fromStdU16String(Cp932ToUtf16(FromNativePath(ToNativePath(path))));
}

CString FromNativeQString(const QString& path) {
    std::string native;
    native.reserve(static_cast<size_t>(path.size()));
    for (qsizetype index = 0; index < path.size(); ++index) {
        const char16_t unit = path[index].unicode();
        const char16_t next = index + 1 < path.size() ? path[index + 1].unicode() : 0;
        if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            AppendUtf8(native, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00));
            ++index;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            native += static_cast<char>(unit & 0xFF);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            native += '?';
        } else {
            AppendUtf8(native, unit);
        }
    }
    return FromNativePath(native);
}

// The folder of the last file chosen in any file dialog of the process, where a dialog given no
// folder of its own starts (not the working folder, which is the program's).
CString& LastChosenFolder() {
    static CString folder;
    return folder;
}

// The framework's filter text as the toolkit's name filters.
QStringList NameFilters(const CString& filter) {
    QStringList filters;
    std::vector<CString> parts;
    int start = 0;
    while (start < filter.GetLength()) {
        const int bar = filter.Find('|', start);
        const int end = bar < 0 ? filter.GetLength() : bar;
        parts.push_back(filter.Mid(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].IsEmpty() && parts[i + 1].IsEmpty())
            break;
        CString patterns = parts[i + 1];
        patterns.Replace(';', ' ');
        filters << ToQString(parts[i]) + QStringLiteral(" (") + ToQString(patterns) + QStringLiteral(")");
    }
    return filters;
}

// The toolkit's file dialog, which asks before it closes with a chosen file.
class CQtFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    std::function<bool()> m_refuse;

    void accept() override {
        const QStringList files = selectedFiles();
        const bool folderOnly = fileMode() == QFileDialog::Directory;
        // A folder typed into the name field is opened, not chosen.
        const bool choosing = folderOnly || files.isEmpty() || !QFileInfo(files.front()).isDir();
        if (choosing && m_refuse && m_refuse())
            return;
        // A name that must exist and does not is refused here, with the program's own message box,
        // and the dialog stays open for another name.
        if (choosing &&
            (fileMode() == QFileDialog::ExistingFile || fileMode() == QFileDialog::ExistingFiles)) {
            for (const QString& file : files) {
                if (!QFileInfo(file).isFile()) {
                    AfxMessageBox(FromQString(QFileInfo(file).fileName()) +
                                      "\nファイルが見つかりません。\nファイル名を確認してください。",
                                  MB_OK | MB_ICONEXCLAMATION);
                    return;
                }
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

// The system part of a file or folder dialog: the toolkit's dialog behind a window that answers
// the CDM_ messages.
class CFileDialogPart : public CWnd {
public:
    explicit CFileDialogPart(CFileDialog*) {}

    CQtFileDialog* Dialog() const { return static_cast<CQtFileDialog*>(GetWidget()); }

    QLineEdit* NameEdit() const {
        return Dialog() ? Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    }

    CString FolderPath() const {
        if (!Dialog())
            return CString();
        CString path = FromNativeQString(Dialog()->directory().absolutePath());
        if (path.GetLength() > 1)
            PathRemoveBackslash(path);
        return path;
    }

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) override {
        auto* dialog = new CQtFileDialog(parentWidget);
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        return dialog;
    }

    void OnNcDestroy() override {
        CWnd::OnNcDestroy();
        if (QWidget* widget = GetWidget())
            widget->deleteLater();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case CDM_GETFOLDERPATH:
        case CDM_GETFILEPATH:
        case CDM_GETSPEC: {
            CString text;
            QLineEdit* edit = NameEdit();
            // A name, not text: it keeps every character the file system allows.
            const CString typed = edit ? FromNativeQString(edit->text()) : CString();
            if (message == CDM_GETFOLDERPATH) {
                text = FolderPath();
            } else if (message == CDM_GETSPEC) {
                text = typed;
            } else {
                text = FolderPath();
                PathAddBackslash(text);
                text += typed;
            }
            auto* buffer = reinterpret_cast<char*>(lParam);
            const int size = static_cast<int>(wParam);
            if (buffer && size > text.GetLength()) {
                std::memcpy(buffer, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
            } else if (buffer && size > 0) {
                buffer[0] = 0;
            }
            return text.GetLength() + 1;
        }
        case CDM_SETCONTROLTEXT: {
            const QString text =
                ToQString(reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : "");
            const int id = static_cast<int>(wParam);
            if (id == kFileNameEditId || id == kFileNameComboId) {
                // The name set is the choice, as when typed: a file still selected in the views
                // (the one the dialog started on) would otherwise win over it. The toolkit
                // selects the named file itself when it exists.
                if (Dialog()->fileMode() != QFileDialog::Directory) {
                    for (auto* view : Dialog()->findChildren<QAbstractItemView*>())
                        view->clearSelection();
                }
                if (QLineEdit* edit = NameEdit())
                    edit->setText(text);
            } else if (id == IDOK || id == IDCANCEL) {
                if (auto* box = Dialog()->findChild<QDialogButtonBox*>()) {
                    for (QAbstractButton* button : box->buttons()) {
                        const auto role = box->buttonRole(button);
                        if ((id == IDOK && role == QDialogButtonBox::AcceptRole) ||
                            (id == IDCANCEL && role == QDialogButtonBox::RejectRole))
                            button->setText(text);
                    }
                }
            } else if (id == kFileNameLabelId) {
                if (auto* label = Dialog()->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
                    label->setText(text);
            }
            return 0;
        }
        case CDM_HIDECONTROL: {
            const int id = static_cast<int>(wParam);
            QWidget* target = nullptr;
            if (id == kFileNameEditId || id == kFileNameComboId)
                target = NameEdit();
            else if (id == kFileNameLabelId)
                target = Dialog()->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
            else if (id == kFileTypeComboId)
                target = Dialog()->findChild<QWidget*>(QStringLiteral("fileTypeCombo"));
            if (target)
                target->hide();
            return 0;
        }
        case CDM_SETDEFEXT:
            Dialog()->setDefaultSuffix(
                ToQString(reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : ""));
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                Dialog()->accept();
                return 0;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                Dialog()->reject();
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

// --- CFileDialog ---------------------------------------------------------------------------------

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent, DWORD, BOOL)
    : CDialog(0, parent), m_bOpenFileDialog(openFileDialog) {
    m_defaultExt = defaultExt ? defaultExt : "";
    m_initialName = fileName ? fileName : "";
    m_filter = filter ? filter : "";
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = m_defaultExt.IsEmpty() ? nullptr : m_defaultExt.GetString();
    m_ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : m_filter.GetString();
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    if (GetSafeHwnd())
        return -1;
    CWnd* owner = m_parentWindow ? m_parentWindow->GetTopLevelParent() : AfxGetMainWnd();
    m_part = std::make_unique<CFileDialogPart>(this);
    const CString title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    if (!m_part->CreateEx(0, nullptr, title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                          CRect(100, 100, 740, 580), owner, 0)) {
        m_part.reset();
        return -1;
    }
    CQtFileDialog* dialog = m_part->Dialog();
    if (!title.IsEmpty())
        dialog->setWindowTitle(ToQString(title));
    dialog->setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_bOpenFileDialog) {
        if (m_ofn.Flags & OFN_ALLOWMULTISELECT)
            dialog->setFileMode(QFileDialog::ExistingFiles);
        else
            dialog->setFileMode((m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                  : QFileDialog::AnyFile);
    } else {
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !(m_ofn.Flags & OFN_OVERWRITEPROMPT));
    }
    if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt)
        dialog->setDefaultSuffix(
            ToQString(m_ofn.lpstrDefExt[0] == '.' ? m_ofn.lpstrDefExt + 1 : m_ofn.lpstrDefExt));
    const QStringList filters = NameFilters(m_ofn.lpstrFilter ? CString(m_ofn.lpstrFilter) : CString());
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        const int index =
            std::clamp(static_cast<int>(m_ofn.nFilterIndex) - 1, 0, static_cast<int>(filters.size()) - 1);
        dialog->selectNameFilter(filters[index]);
    }
    bool folderGiven = false;
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir && PathIsDirectory(m_ofn.lpstrInitialDir)) {
        dialog->setDirectory(ToNativeQString(m_ofn.lpstrInitialDir));
        folderGiven = true;
    }
    if (!m_initialName.IsEmpty()) {
        CString folder = m_initialName;
        PathRemoveFileSpec(folder);
        if (!folder.IsEmpty() && folder != m_initialName && PathIsDirectory(folder)) {
            dialog->setDirectory(ToNativeQString(folder));
            folderGiven = true;
        }
    }
    if (!folderGiven && !LastChosenFolder().IsEmpty() && PathIsDirectory(LastChosenFolder()))
        dialog->setDirectory(ToNativeQString(LastChosenFolder()));
    if (!m_initialName.IsEmpty())
        dialog->selectFile(ToNativeQString(PathFindFileName(m_initialName)));

    // The child template's controls go below the system part.
    const SDialogTemplate* childTemplate = &kNoChildTemplate;
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.lpTemplateName) {
        if (const SDialogTemplate* found =
                FindDialogTemplate(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(m_ofn.lpTemplateName))))
            childTemplate = found;
    }
    SDialogTemplate child = *childTemplate;
    child.style =
        (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME)) | WS_CHILD;
    child.x = child.y = 0;
    if (!CreateFromTemplate(&child, m_part.get())) {
        m_part->DestroyWindow();
        m_part.reset();
        return -1;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
        CRect size(0, 0, child.cx, child.cy);
        MapDialogRect(&size);
        GetWidget()->setMinimumSize(size.Width(), size.Height());
        // The rows below add to the dialog's height, so the file view keeps its room.
        const QSize system = dialog->size();
        grid->addWidget(GetWidget(), grid->rowCount(), 0, 1, grid->columnCount());
        dialog->resize(std::max(system.width(), size.Width()), system.height() + size.Height());
    }
    ShowWindow(SW_SHOW);

    const HWND self = m_hWnd;
    QObject::connect(dialog, &QFileDialog::currentChanged, dialog, [this, self] {
        if (IsWindow(self))
            OnFileNameChange();
    });
    QObject::connect(dialog, &QFileDialog::directoryEntered, dialog, [this, self] {
        if (IsWindow(self))
            OnFolderChange();
    });
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [this, self, dialog](const QString& filter) {
                         if (!IsWindow(self))
                             return;
                         m_ofn.nFilterIndex = static_cast<DWORD>(dialog->nameFilters().indexOf(filter) + 1);
                         OnTypeChange();
                     });
    dialog->m_refuse = [this, self] { return IsWindow(self) && OnFileNameOK() != FALSE; };

    OnInitDone();
    int result = QDialog::Rejected;
    if (IsWindow(self)) {
        EnterModalState(m_part.get());
        result = dialog->exec();
        LeaveModalState(m_part.get());
    }
    m_chosen.clear();
    if (result == QDialog::Accepted) {
        for (const QString& file : dialog->selectedFiles())
            m_chosen.push_back(FromNativeQString(file));
        const int filterIndex = static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
        if (filterIndex >= 0)
            m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex + 1);
        if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
            const CString path = GetPathName();
            const int count = std::min(path.GetLength(), static_cast<int>(m_ofn.nMaxFile) - 1);
            std::memcpy(m_ofn.lpstrFile, path.GetString(), static_cast<size_t>(count));
            m_ofn.lpstrFile[count] = 0;
        }
    }
    if (IsWindow(self))
        DestroyWindow();
    m_part->DestroyWindow();
    m_part.reset();
    if (!m_chosen.empty()) {
        CString folder = m_chosen.front();
        PathRemoveFileSpec(folder);
        if (!folder.IsEmpty())
            LastChosenFolder() = folder;
    }
    return result == QDialog::Accepted && !m_chosen.empty() ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return m_chosen.empty() ? CString() : m_chosen.front();
}

CString CFileDialog::GetFileName() const {
    return PathFindFileName(GetPathName());
}

CString CFileDialog::GetFileExt() const {
    const CString extension = PathFindExtension(GetFileName());
    return extension.IsEmpty() ? extension : extension.Mid(1);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    return name.Left(PathFindExtensionIndex(name));
}

CString CFileDialog::GetFolderPath() const {
    if (m_part)
        return m_part->FolderPath();
    CString folder = GetPathName();
    PathRemoveFileSpec(folder);
    return folder;
}

POSITION CFileDialog::GetStartPosition() const {
    return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CString CFileDialog::GetNextPathName(POSITION& position) const {
    const auto index = static_cast<size_t>(reinterpret_cast<std::uintptr_t>(position));
    if (index == 0 || index > m_chosen.size()) {
        position = nullptr;
        return CString();
    }
    position = index < m_chosen.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return m_chosen[index - 1];
}

void CFileDialog::SetControlText(int id, LPCTSTR text) {
    if (m_part)
        m_part->SendMessage(CDM_SETCONTROLTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(text));
}

void CFileDialog::HideControl(int id) {
    if (m_part)
        m_part->SendMessage(CDM_HIDECONTROL, static_cast<WPARAM>(id));
}

void CFileDialog::SetDefExt(LPCTSTR extension) {
    if (m_part)
        m_part->SendMessage(CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(extension));
}

void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnFileNameOK() {
    return FALSE;
}

// --- Folders -------------------------------------------------------------------------------------

int BrowseForFolder(CWnd* owner, const CString& title, const CString& initialFolder, CString& path) {
    CWnd* top = owner ? owner->GetTopLevelParent() : AfxGetMainWnd();
    CFileDialogPart part(nullptr);
    const CString caption = title.IsEmpty() ? CString(kChooseFolder) : title;
    if (!part.CreateEx(0, nullptr, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       CRect(100, 100, 640, 520), top, 0))
        return IDCANCEL;
    CQtFileDialog* dialog = part.Dialog();
    dialog->setWindowTitle(ToQString(caption));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    if (!initialFolder.IsEmpty())
        dialog->setDirectory(ToNativeQString(initialFolder));
    EnterModalState(&part);
    const int result = dialog->exec();
    LeaveModalState(&part);
    path.Empty();
    if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        path = FromNativeQString(dialog->selectedFiles().front());
    part.DestroyWindow();
    // A choice without a path (nothing the file system holds) is no choice.
    return path.IsEmpty() ? IDCANCEL : IDOK;
}

// --- Colours -------------------------------------------------------------------------------------

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CDialog(0, parent) {
    m_cc.rgbResult = initial;
    m_cc.Flags = flags;
    m_cc.lpCustColors = GetSavedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

QWidget* CColorDialog::CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) {
    auto* dialog = new QColorDialog(parentWidget);
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    return dialog;
}

INT_PTR CColorDialog::DoModal() {
    if (GetSafeHwnd())
        return -1;
    CWnd* owner = m_parentWindow ? m_parentWindow->GetTopLevelParent() : AfxGetMainWnd();
    if (!CreateEx(0, nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(120, 120, 640, 520), owner, 0))
        return -1;
    auto* dialog = static_cast<QColorDialog*>(GetWidget());
    for (int i = 0; i < 16 && m_cc.lpCustColors; ++i) {
        const COLORREF color = m_cc.lpCustColors[i];
        QColorDialog::setCustomColor(i, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    }
    const COLORREF start = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0);
    dialog->setCurrentColor(QColor(GetRValue(start), GetGValue(start), GetBValue(start)));
    const HWND self = m_hWnd;
    EnterModalState(this);
    const int result = dialog->exec();
    LeaveModalState(this);
    if (result == QDialog::Accepted) {
        const QColor chosen =
            dialog->selectedColor().isValid() ? dialog->selectedColor() : dialog->currentColor();
        m_cc.rgbResult = RGB(static_cast<BYTE>(chosen.red()), static_cast<BYTE>(chosen.green()),
                             static_cast<BYTE>(chosen.blue()));
    }
    for (int i = 0; i < 16 && m_cc.lpCustColors; ++i) {
        const QColor color = QColorDialog::customColor(i);
        m_cc.lpCustColors[i] = RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()),
                                   static_cast<BYTE>(color.blue()));
    }
    if (IsWindow(self)) {
        // exec has returned, so none of the dialog's events is on the stack: it goes now, not
        // later, lest a later box pick the dead dialog as its parent.
        QWidget* widget = GetWidget();
        DestroyWindow();
        delete widget;
    }
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CColorDialog::SetCurrentColor(COLORREF color) {
    if (auto* dialog = static_cast<QColorDialog*>(GetWidget()))
        dialog->setCurrentColor(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

void CColorDialog::OnOK() {
    if (auto* dialog = static_cast<QColorDialog*>(GetWidget()))
        dialog->accept();
}

void CColorDialog::OnCancel() {
    if (auto* dialog = static_cast<QColorDialog*>(GetWidget()))
        dialog->reject();
}
