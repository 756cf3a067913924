#include "editing/CommandManager.h"

#include "platform/core/Memory.h"
#include "platform/core/MessageSink.h"

const int g_commandHistoryLimitMegabytes = 10;

namespace {

// Deleting, undoing or redoing at least this much at once returns the freed pages to the system
// (one walk of the heap), so that a whole-song edit that leaves the history does not keep its
// memory for good, nor its undo and redo the scratch they freed on the way.
constexpr long long kReleaseAfterBytes = 8LL << 20;

void ReleaseAfterLarge(long long bytes) {
    if (bytes >= kReleaseAfterBytes)
        ReleaseFreedMemory();
}

const char* const kExecuteException =
    "コマンド「%s」を実行中に例外が発生しました。\n\n例外が発生する手順を報告して頂けると助かります。";
const char* const kUndoException =
    "コマンド「%s」をアンドゥ中に例外が発生しました。\n\n例外が発生する手順を報告して頂けると助かります。";
const char* const kRedoException =
    "コマンド「%s」をリドゥ中に例外が発生しました。\n\n例外が発生する手順を報告して頂けると助かります。";

void ReportException(const char* format, const CCommand& command) {
    CString text;
    text.Format(format, command.GetName().GetString());
    AfxMessageBox(text, MB_OK);
}

} // namespace

CCommandManager::~CCommandManager() {
    while (!m_redoList.empty())
        m_redoList.pop_front();
    while (!m_undoList.empty())
        m_undoList.pop_front();
}

bool CCommandManager::Execute(std::unique_ptr<CCommand> command, bool showMessage, bool execute) {
    CCommand::s_strLastError.Empty();
    if (!command)
        return false;
    if (execute) {
        bool executed = false;
        try {
            executed = command->Execute();
        } catch (...) {
            ReportException(kExecuteException, *command);
            // The command may have changed part of the song before it threw; the older
            // commands' indexes may no longer fit it.
            command.reset();
            DiscardHistory();
            return false;
        }
        if (!executed) {
            const CString error = CCommand::s_strLastError;
            if (showMessage && !error.IsEmpty())
                AfxMessageBox(error, MB_OK);
            return false;
        }
    }
    m_totalSize += command->GetSize(true);
    m_undoList.push_back(std::move(command));
    long long freed = 0;
    for (auto& undone : m_redoList)
        freed += undone->GetSize(false);
    m_totalSize -= freed;
    m_redoList.clear();

    if (++m_saveCounter == 0)
        m_saveLost = true;
    if (++m_backupCounter == 0)
        m_backupLost = true;

    while (m_undoList.size() > 1 && m_totalSize > GetLimitBytes()) {
        const long long size = m_undoList.front()->GetSize(false);
        m_totalSize -= size;
        freed += size;
        m_undoList.pop_front();
    }
    // A large edit leaves the scratch of its building free behind it, as a large drop does.
    ReleaseAfterLarge(freed + m_undoList.back()->GetSize(false));
    return true;
}

bool CCommandManager::Undo(CString* nameOut) {
    if (m_undoList.empty())
        return false;
    std::unique_ptr<CCommand> command = std::move(m_undoList.back());
    m_undoList.pop_back();
    if (nameOut)
        *nameOut = command->GetName();
    m_totalSize -= command->GetSize(false);
    try {
        command->Undo();
    } catch (...) {
        ReportException(kUndoException, *command);
        command.reset();
        DiscardHistory();
        return false;
    }
    m_totalSize += command->GetSize(true);
    ReleaseAfterLarge(command->GetSize(false));
    m_redoList.push_back(std::move(command));
    CountChange(-1);
    return true;
}

bool CCommandManager::Redo(CString* nameOut) {
    if (m_redoList.empty())
        return false;
    std::unique_ptr<CCommand> command = std::move(m_redoList.back());
    m_redoList.pop_back();
    if (nameOut)
        *nameOut = command->GetName();
    m_totalSize -= command->GetSize(false);
    try {
        command->Redo();
    } catch (...) {
        ReportException(kRedoException, *command);
        command.reset();
        DiscardHistory();
        return false;
    }
    m_totalSize += command->GetSize(true);
    ReleaseAfterLarge(command->GetSize(false));
    m_undoList.push_back(std::move(command));
    CountChange(+1);
    return true;
}

void CCommandManager::OnUpdateUndo(ICommandUI* cmdUI) const {
    CString text = "元に戻す(&U)";
    const bool enable = !m_undoList.empty();
    if (enable)
        text += " - " + m_undoList.back()->GetName();
    cmdUI->Enable(enable);
    cmdUI->SetText(text);
}

void CCommandManager::OnUpdateRedo(ICommandUI* cmdUI) const {
    CString text = "やり直す(&R)";
    const bool enable = !m_redoList.empty();
    if (enable)
        text += " - " + m_redoList.back()->GetName();
    cmdUI->Enable(enable);
    cmdUI->SetText(text);
}

void CCommandManager::OnSaved() {
    m_saveCounter = 0;
    m_saveLost = false;
}

void CCommandManager::OnBackedUp() {
    m_backupCounter = 0;
    m_backupLost = false;
}

void CCommandManager::DiscardHistory() {
    while (!m_redoList.empty())
        m_redoList.pop_front();
    while (!m_undoList.empty())
        m_undoList.pop_front();
    ReleaseAfterLarge(m_totalSize);
    m_totalSize = 0;
    // Neither the saved nor the backed-up state can be reached any more.
    m_saveLost = true;
    m_backupLost = true;
}

void CCommandManager::OnDirectCommandException(const CCommand& command, bool undo) {
    ReportException(undo ? kUndoException : kExecuteException, command);
    DiscardHistory();
}

void CCommandManager::CountChange(int delta) {
    m_saveCounter += delta;
    m_backupCounter += delta;
}
