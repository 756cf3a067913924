#pragma once

// The preferences dialog: a tree of 21 pages on the left, the selected page on the right under
// its title. Pages are made when first selected; OK asks every page that was made to apply its
// values (in page-number order), Cancel drops them. Most pages are tables of settings bound to
// their ini keys (ConfigPages.cpp): a page reads its keys when it is made and on Apply writes
// exactly the keys whose value the user changed. The files written are recorded so that the
// caller can have their owners read them again.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GdiObjects.h"

class CTreeCtrl;
class CDibSectionWnd;

class CConfigDlg;

// The base of all pages: a child dialog of the preferences dialog; Enter and Escape inside it
// reach the preferences dialog.
class CConfigSheet : public CDialog {
public:
    ~CConfigSheet() override = default;
    // Copies the page's values to their owners; called only from the dialog's OK.
    virtual void Apply() {}
    // Makes the page window from its template as a child of the dialog.
    virtual BOOL CreatePage(CConfigDlg* dialog) = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    CConfigDlg* GetConfigDlg() const;

private:
    // The smaller fonts that texts too long for their controls are drawn in.
    std::vector<std::unique_ptr<CFont>> m_fittedFonts;
};

class CConfigDlg : public CDialog {
public:
    static constexpr int kPageCount = 21;

    struct SPageEntry {
        const char* text;
        int number;
    };
    // The tree's entries in their order.
    static const SPageEntry kPages[kPageCount];

    explicit CConfigDlg(int initialPage = 0, CWnd* parent = nullptr);
    ~CConfigDlg() override;

    // The per-user files that OK wrote, relative to the per-user folder ("System.ini",
    // "MouseTool\\PianoRollPen.ini", ...; the layout file under its own name).
    const std::set<CString>& GetWrittenFiles() const { return m_writtenFiles; }
    void NoteWritten(const CString& file) { m_writtenFiles.insert(file); }
    // The numbers of the pages whose Apply OK ran (the pages that were shown), kept after the
    // pages themselves are gone.
    const std::set<int>& GetAppliedPages() const { return m_appliedPages; }

    // Called by pages whose owner must act at once on Apply (the event list's columns, the
    // backup timer, ...): the frame installs these; tests may too. The key is the owner's name.
    using OwnerAction = std::function<void(const CString& what)>;
    static void SetOwnerAction(OwnerAction action);
    static void NotifyOwner(const CString& what);

    // Runs after a page is made: the frame binds the values that only their owners hold.
    using PageHook = std::function<void(int number, CConfigSheet* page)>;
    static void SetPageHook(PageHook hook);

    // The per-resolution window layout file (relative to the per-user folder) that holds the
    // panes' sizes; set by the frame. Empty: the pages' layout keys are not offered.
    static void SetLayoutFileName(const CString& name);
    static CString GetLayoutFileName();

    // The page object of that number (null until it is made) and the number shown.
    CConfigSheet* GetPage(int number) const;
    int GetShownPage() const { return m_shownPage; }
    CTreeCtrl* GetTree() const;
    // Selects the tree item of that page (shows it).
    void SelectPage(int number);

    // Pages whose owners live above this library (the frame's shortcut table, its popup menus)
    // are made by the maker registered for their number.
    using PageMaker = std::function<std::unique_ptr<CConfigSheet>()>;
    static void RegisterPage(int number, PageMaker maker);

    // The page factory; any other number yields null.
    static std::unique_ptr<CConfigSheet> CreatePageObject(int number);

    // The title bar (null before the dialog is made) and its text.
    CDibSectionWnd* GetTitleBar() const { return m_titleBar.get(); }
    const CString& GetTitleText() const { return m_titleText; }

    // The title bar's palette entry i (0..255) between the text colour and the face colour:
    // a quarter circle from the text colour at 0 to the face colour at 255.
    static COLORREF TitlePaletteEntry(int index, COLORREF text, COLORREF face);

    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnDestroy() override;

private:
    void BuildPageTree();
    void ShowSelectedPage();
    void DestroyPages();
    void CreateTitleBar();
    void DrawTitle(const CString& text);

    int m_initialPage;
    CRect m_pageArea;
    std::unique_ptr<CConfigSheet> m_pages[kPageCount + 1];
    int m_shownPage = -1;
    std::set<CString> m_writtenFiles;
    std::set<int> m_appliedPages;
    bool m_listenersDisabled = false;
    std::unique_ptr<CDibSectionWnd> m_titleBar;
    CString m_titleText;
};
