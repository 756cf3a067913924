#include "dialogs/CCReplaceMultiToolDlg.h"

#include "resources/ResourceIds.h"

CCCReplaceMultiToolDlg::CCCReplaceMultiToolDlg(CWnd* parent) : CDialog(IDD_CC_REPLACE_MULTI_TOOL, parent) {}

BOOL CCCReplaceMultiToolDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CCREPLACE_BULK_HELP,
                   "(検索マクロID),(置換後のマクロID)\r\n(検索マクロID),(置換後のマクロID)\r\n・・・\r\n\r\n"
                   "というような書式で文字列データを入力してください。\r\n"
                   "区切りはカンマまたはタブに対応しています。\r\nコピーペーストも可能です。\r\n"
                   "[OK]ボタンをクリックすると、内容を解析して置換リストへ追加します。");
    return TRUE;
}

void CCCReplaceMultiToolDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_CCREPLACE_BULK_TEXT, m_text);
}
