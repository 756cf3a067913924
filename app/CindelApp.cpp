#include "app/CindelApp.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/AboutDlg.h"
#include "app/BackupManager.h"
#include "app/MainFrm.h"
#include "app/OutputWnd.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "midi/MidiEventKinds.h"
#include "platform/core/Charset.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Thread.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/InstanceChannel.h"
#include "platform/gui/Resource.h"
#include "preferences/archive/ConfigManager.h"
#include "resources/CommandIds.h"
#include "ui/frame/CommandMap.h"
#include "ui/frame/PopupMenuData.h"

namespace {

int g_argc = 0;
char** g_argv = nullptr;

constexpr LPCTSTR kInstanceName = "RusmetSoftMelvok";
// The frame adds the document title to its caption.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

const SCommandEntry<CCindelApp> kAppCommands[] = {
    {ID_APP_ABOUT, ID_APP_ABOUT, &CCindelApp::OnAppAbout, nullptr},
};

// A name relative to the folder the program was started in, made absolute without following
// links: the recent-file list and a running instance must find it from anywhere. A ".." stays,
// since only the file system knows where it leads past a link.
CString AbsolutePath(const CString& path) {
    if (path.IsEmpty() || path[0] == '/')
        return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(ToNativePath(path), error);
    if (error)
        return path;
    if (std::find(absolute.begin(), absolute.end(), "..") == absolute.end())
        absolute = absolute.lexically_normal();
    return FromNativePath(absolute.string());
}

// The display's connection broke: the window system's library ends the process from inside the
// message loop. The frame would then be destroyed after the device managers it uses and while
// its threads still run, which hangs or crashes the exit. What a session end keeps is kept (a
// modified song in the backup file, noted for the next start, and the settings), and the process
// ends here, without destructors. A regular end has no frame left at this point and goes on as
// usual.
void EndWithoutTheMessageLoop() {
    CMainFrame* frame = CMainFrame::GetInstance();
    if (!frame)
        return;
    frame->OnEndSessionWithoutInteraction();
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

bool MoveLegacySettings(const CString& from, const CString& to) {
    namespace fs = std::filesystem;
    // Without a trailing "/", so that the source's parent is the "IniFiles" folder.
    const auto folderPath = [](const CString& folder) {
        const fs::path path = fs::path(ToNativePath(folder)).lexically_normal();
        return path.has_filename() ? path : path.parent_path();
    };
    const fs::path source = folderPath(from);
    const fs::path target = folderPath(to);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(source, error)) || fs::equivalent(source, target, error))
        return false;
    // Settings already in the new place are the user's: nothing is moved over them.
    if (fs::exists(target, error) && !fs::is_empty(target, error))
        return false;
    fs::remove(target, error);
    fs::create_directories(target.parent_path(), error);
    fs::rename(source, target, error);
    if (error) {
        // Another file system: copy the whole tree, and give up the old one only once the copy is whole.
        fs::remove_all(target, error);
        error.clear();
        fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        if (error) {
            std::error_code ignored;
            fs::remove_all(target, ignored);
            OutputMessage(MB_ICONWARNING, "設定フォルダを移せませんでした。 : %s -> %s", from.GetString(),
                          to.GetString());
            return false;
        }
        fs::remove_all(source, error);
    }
    // The old "IniFiles" folder goes when no other user's settings remain in it.
    fs::remove(source.parent_path(), error);
    OutputMessage(MB_ICONINFORMATION, "設定フォルダを移しました。 : %s -> %s", from.GetString(),
                  to.GetString());
    return true;
}

void CreateIniFolders() {
    const CString folder = GetIniFolder();
    CreateDirectories(folder);
    for (const char* name : {"Dialog", "CustomToolBar", "MouseTool", "CustomPopupMenu"})
        CreateDirectory(folder + name);
}

BOOL ReadMultiBootSetting() {
    CIniFile ini("System.ini", CIniFile::kUserFolder);
    return ini.GetBool("General", "MultiBoot", true) ? TRUE : FALSE;
}

void WriteMultiBootSetting(BOOL allow) {
    CIniFile ini("System.ini", CIniFile::kUserFolder);
    ini.WriteBool("General", "MultiBoot", allow != FALSE);
}

BOOL TestWritable(const CString& path) {
    namespace fs = std::filesystem;
    const std::string native = ToNativePath(path);
    int error = 0;
    const int descriptor = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        error = errno;
    } else {
        const char zero = 0;
        if (::write(descriptor, &zero, 1) != 1)
            error = errno != 0 ? errno : EIO;
        if (::close(descriptor) != 0 && error == 0)
            error = errno;
        ::unlink(native.c_str());
    }
    if (error == 0)
        return TRUE;
    CString folder = path.Left(path.GetLength() - static_cast<int>(std::strlen(PathFindFileName(path))));
    // A folder that is missing could not be made: why is the better answer.
    std::error_code cause(error, std::generic_category());
    if (error == ENOENT) {
        std::error_code created;
        fs::create_directories(fs::path(native).parent_path(), created);
        if (created)
            cause = created;
    }
    CString text;
    text.Format("データの書き込みテストに失敗しました。\n%s : %s\nこの実行中の設定は保存されません。\n%s "
                "の設定フォルダは書き込み可能なフォルダへ配置してください。\n（環境変数 XDG_CONFIG_HOME "
                "で設定フォルダの場所を変えられます。設定フォルダは $XDG_CONFIG_HOME/cindel です。）",
                folder.GetString(), Utf8ToCp932(cause.message()).GetString(), AfxGetAppName());
    AfxMessageBox(text, MB_OK);
    return FALSE;
}

void CCindelCommandLineInfo::ParseParam(const char* parameter, BOOL flag, BOOL) {
    if (!flag && m_strFileName.IsEmpty())
        m_strFileName = AbsolutePath(parameter);
}

void CCindelCommandLineInfo::Parse(int argc, char** argv) {
    // Arguments are the file system's bytes; the program takes them in its own form.
    CStringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.Add(FromNativePath(argv[i]));
    // A relaunch for a preferences export or import carries its own switches, which begin with
    // a slash like a path: they are no file to open.
    const bool relaunch = CConfigManager::ParseArguments(arguments).IsValid();
    for (int i = 1; i < argc; ++i) {
        const CString argument = arguments[i - 1];
        const char* parameter = argument.GetString();
        if (relaunch &&
            (std::strncmp(parameter, "/config", 7) == 0 || std::strncmp(parameter, "/wp", 3) == 0 ||
             std::strcmp(parameter, "/exportconfig") == 0))
            continue;
        const bool flag = parameter[0] == '-' && parameter[1] != '\0';
        ParseParam(flag ? parameter + 1 : parameter, flag ? TRUE : FALSE, i == argc - 1 ? TRUE : FALSE);
        if (!m_commandLine.IsEmpty())
            m_commandLine += " ";
        m_commandLine += "\"" + (flag ? CString(parameter) : AbsolutePath(parameter)) + "\"";
    }
}

CCindelApp::CCindelApp() : CWinApp(nullptr) {}

CCindelApp::~CCindelApp() = default;

void CCindelApp::SetArguments(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
}

BOOL CCindelApp::InitInstance() {
    SetAppName(LoadResourceString(IDS_APP_NAME));
    // Before anything reads a setting, so that the first start after an update sees them all.
    MoveLegacySettings(GetLegacyIniFolder(), GetIniFolder());
    // A pending preferences import or export runs before any settings file is read.
    CConfigManager::GetInstance()->Startup();
    m_commandLine.Parse(g_argc, g_argv);
    // Every line reported from here on reaches the output pane, in order, once it exists.
    InstallOutputSink();
    RegisterMidiEventKinds();
    SetScreenSizeProvider([] { return CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); });
    if (!ActivateRunningInstance())
        return FALSE;
    CrtSrand(static_cast<unsigned>(std::time(nullptr)));
    CreateIniFolders();
    if (!PathFileExists(GetDataFolder() + "System")) {
        AfxMessageBox("フォルダ構造が異常です。\nZIPはフォルダ構造を再現する形で解凍してください。", MB_OK);
        return FALSE;
    }
    TestWritable(GetIniFolder() + "Test.dat");
    // After the import step and with the application running, so that a damaged file is reported.
    CPopupMenuData::LoadProgramMenus();

    m_frame = std::make_unique<CMainFrame>();
    CMainFrame* frame = m_frame.get();
    m_pMainWnd = frame;
    frame->LoadFrame(IDR_MAIN_MENU, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr);
    frame->RestoreWindowState();
    if (COutputWnd* pane = COutputWnd::GetInstance())
        pane->ReplayStartupLog();

    CCindelView& view = frame->GetView();
    // Registered after everything the handler uses exists, so that it runs before their
    // destructors would.
    CBackupManager::GetInstance();
    static const bool registered = std::atexit(EndWithoutTheMessageLoop) == 0;
    (void)registered;
    if (!m_commandLine.m_strFileName.IsEmpty()) {
        view.OpenFile(m_commandLine.m_strFileName);
    } else if (view.GetSettings().openLastEnable) {
        CIniFile ini("System.ini", CIniFile::kUserFolder);
        const CString last = ini.GetString("General", "OpenLastPath", "");
        if (!last.IsEmpty())
            view.OpenFile(last);
    }
    view.CheckSoftSynthVolume();
    CBackupManager::ReportSessionEndBackup();
    return TRUE;
}

int CCindelApp::ExitInstance() {
    Sleep(100);
    const int result = CWinApp::ExitInstance();
    m_frame.reset();
    return result;
}

BOOL CCindelApp::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (DispatchCommandMap(this, kAppCommands, id, code, extra, handlerInfo))
        return TRUE;
    return CWinApp::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CCindelApp::ActivateRunningInstance() {
    if (ReadMultiBootSetting())
        return TRUE;
    CRunningInstance running;
    if (!running.Connect(kInstanceName))
        return TRUE;
    // An instance that does not answer (stopped, or hanging) gets nothing more: this start goes
    // on as a second instance, as with "MultiBoot" 1, and keeps its file.
    const bool activated = running.Activate();
    if (m_commandLine.m_commandLine.IsEmpty()) {
        if (activated)
            return FALSE;
        OutputMessage(MB_ICONWARNING, "起動中の%sが応答しないため、新しく起動しました。", AfxGetAppName());
        return TRUE;
    }
    if (activated && running.SendCommandLine(m_commandLine.m_commandLine) == 1)
        return FALSE;
    OutputMessage(MB_ICONWARNING, "起動中の%sへファイルを渡せなかったため、新しく起動して開きます。 : %s",
                  AfxGetAppName(), m_commandLine.m_strFileName.GetString());
    return TRUE;
}

void CCindelApp::OnAppAbout(UINT) {
    CAboutDlg dialog;
    dialog.DoModal();
}
