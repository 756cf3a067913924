#include "dialogs/SelectionFilterDlg.h"

#include <algorithm>
#include <iterator>

#include "dialogs/SelectionFilterCCDetailDlg.h"
#include "editing/Selection.h"
#include "instruments/Module.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/SelectionFilter.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr int kIdCount = CSelectionFilter::kControlChangeIdCount;

struct SRangeRow {
    int check;
    int minEdit;
    int minSpin;
    int maxEdit;
    int maxSpin;
    int outside;
    int window;
    const char* minKey;
    const char* maxKey;
    int low;
    int high;
    DWORD flag;
    BYTE outsideBit;
};

const SRangeRow kRows[] = {
    {IDC_SELFILTER_VALUE, IDC_SELFILTER_VALUE_MIN, IDC_SELFILTER_VALUE_MIN_SPIN, IDC_SELFILTER_VALUE_MAX,
     IDC_SELFILTER_VALUE_MAX_SPIN, IDC_SELFILTER_VALUE_OUTSIDE, IDC_SELFILTER_VALUE_RANGE, "ValueMin",
     "ValueMax", -9999, 9999, CSelectionFilter::kValue, CSelectionFilter::kOutsideValue},
    {IDC_SELFILTER_GATE, IDC_SELFILTER_GATE_MIN, IDC_SELFILTER_GATE_MIN_SPIN, IDC_SELFILTER_GATE_MAX,
     IDC_SELFILTER_GATE_MAX_SPIN, IDC_SELFILTER_GATE_OUTSIDE, IDC_SELFILTER_GATE_RANGE, "GateMin", "GateMax",
     -9999, 9999, CSelectionFilter::kGate, CSelectionFilter::kOutsideGate},
    {IDC_SELFILTER_STEP, IDC_SELFILTER_STEP_MIN, IDC_SELFILTER_STEP_MIN_SPIN, IDC_SELFILTER_STEP_MAX,
     IDC_SELFILTER_STEP_MAX_SPIN, IDC_SELFILTER_STEP_OUTSIDE, IDC_SELFILTER_STEP_RANGE, "StepMin", "StepMax",
     0, 9999, CSelectionFilter::kStep, CSelectionFilter::kOutsideStep},
    {IDC_SELFILTER_TICK, IDC_SELFILTER_TICK_MIN, IDC_SELFILTER_TICK_MIN_SPIN, IDC_SELFILTER_TICK_MAX,
     IDC_SELFILTER_TICK_MAX_SPIN, IDC_SELFILTER_TICK_OUTSIDE, IDC_SELFILTER_TICK_RANGE, "TickMin", "TickMax",
     0, 9999, CSelectionFilter::kPosition, CSelectionFilter::kOutsidePosition},
};
const char* const kOutsideKeys[] = {"ValueOutside", "GateOutside", "StepOutside", "TickOutside"};

struct SKindCheck {
    int id;
    DWORD flag;
};
const SKindCheck kKindChecks[] = {
    {IDC_SELFILTER_NOTE, CSelectionFilter::kNote},
    {IDC_SELFILTER_PROGRAM_CHANGE, CSelectionFilter::kProgramChange},
    {IDC_SELFILTER_CONTROL_CHANGE, CSelectionFilter::kControlChange},
    {IDC_SELFILTER_EXCLUSIVE, CSelectionFilter::kExclusive},
    {IDC_SELFILTER_COMMENT, CSelectionFilter::kText},
    {IDC_SELFILTER_FORMULA, CSelectionFilter::kFormula},
    {IDC_SELFILTER_TEMPO, CSelectionFilter::kTempo},
    {IDC_SELFILTER_LYRICS, CSelectionFilter::kLyrics},
    {IDC_SELFILTER_CUE_POINT, CSelectionFilter::kCuePoint},
    {IDC_SELFILTER_MEASURE_LINK, CSelectionFilter::kMeasureLink},
    {IDC_SELFILTER_CHORD_TOP, CSelectionFilter::kChordTop},
    {IDC_SELFILTER_CHORD_BOTTOM, CSelectionFilter::kChordBottom},
    {IDC_SELFILTER_TIME_SIGNATURE, CSelectionFilter::kTimeSignature},
    {IDC_SELFILTER_KEY_SIGNATURE, CSelectionFilter::kKeySignature},
    {IDC_SELFILTER_MARK, CSelectionFilter::kMark},
    {IDC_SELFILTER_SCALE, CSelectionFilter::kScale},
    {IDC_SELFILTER_CHORD, CSelectionFilter::kChord},
};
static_assert(std::size(kKindChecks) == 17);

CRange* FilterRange(CSelectionFilter& filter, int range) {
    switch (range) {
    case CSelectionFilterDlg::kValue:
        return &filter.m_valueRange;
    case CSelectionFilterDlg::kGate:
        return &filter.m_gateRange;
    case CSelectionFilterDlg::kStep:
        return &filter.m_stepRange;
    default:
        return &filter.m_positionRange;
    }
}

CSelectionFilter* CurrentFilter() {
    CSelection* selection = CCindelAccessor::GetSelection();
    return selection ? selection->GetFilter() : nullptr;
}

} // namespace

CSelectionFilterDlg::CSelectionFilterDlg(CWnd* parent)
    : CDialog(IDD_SELECTION_FILTER, parent), m_ini("Dialog\\SelectionFilter.ini", CIniFile::kUserFolder),
      m_table(kIdCount, 0) {}

CSelectionFilterDlg::~CSelectionFilterDlg() = default;

BOOL CSelectionFilterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int range = 0; range < kRangeCount; ++range) {
        const SRangeRow& row = kRows[range];
        m_edits[2 * range].SubclassDlgItem(row.minEdit, this);
        m_edits[2 * range].InitWithSpin(nullptr, row.minKey, &m_ini, 0, row.low, row.high, row.minSpin);
        m_edits[2 * range + 1].SubclassDlgItem(row.maxEdit, this);
        m_edits[2 * range + 1].InitWithSpin(nullptr, row.maxKey, &m_ini, 0, row.low, row.high, row.maxSpin);
    }
    m_edits[8].SubclassDlgItem(IDC_SELFILTER_NOTE_ERROR, this);
    m_edits[8].InitWithSpin(nullptr, "NoteError", &m_ini, 0, 0, 9999, IDC_SELFILTER_NOTE_ERROR_SPIN);
    for (int range = 0; range < kRangeCount; ++range)
        m_outsideChecks[range] = m_ini.GetInt(nullptr, kOutsideKeys[range], 0) != 0 ? 1 : 0;
    m_tickKind = m_ini.GetIndex(nullptr, "TickKind", 0, 3);
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_SELFILTER_TICK_KIND));
    kinds->AddString("デフォルト");
    kinds->AddString("M : T");
    kinds->AddString("M : B : T");
    m_controllerList.SubclassDlgItem(IDC_SELFILTER_CC_LIST, this);

    CreateRangeWindows();
    TakeOverFilter();
    for (int range = 0; range < kRangeCount; ++range)
        m_rangeWnds[range].SetOutside(m_outsideChecks[range] ? TRUE : FALSE);
    FillControllerList();
    UpdateData(FALSE);
    Enable();
    return TRUE;
}

void CSelectionFilterDlg::CreateRangeWindows() {
    const CCindelData* song = CCindelAccessor::GetData();
    const int resolution = song ? song->GetResolution() : 480;
    const CRangeWnd::SMark valueMarks[] = {{0, 1},  {16, 0}, {32, 1},  {48, 0}, {64, 1},
                                           {80, 0}, {96, 1}, {112, 0}, {127, 1}};
    CRangeWnd::SMark tickMarks[9];
    for (int i = 0; i < 9; ++i)
        tickMarks[i] = CRangeWnd::SMark{resolution * i / 2, static_cast<BYTE>(i % 2 == 0 ? 1 : 0)};
    for (int range = 0; range < kRangeCount; ++range) {
        const SRangeRow& row = kRows[range];
        const CRect rect = GetDlgItemRectAndHide(this, row.window);
        const CRange value(m_edits[2 * range].GetValue(), m_edits[2 * range + 1].GetValue());
        m_rangeWnds[range].Create(this, rect, this, range == kValue ? valueMarks : tickMarks, 9, value,
                                  row.low, row.high, static_cast<UINT>(row.window));
    }
}

void CSelectionFilterDlg::TakeOverFilter() {
    CSelection* selection = CCindelAccessor::GetSelection();
    CSelectionFilter* filter = selection && selection->HasSelection() ? selection->GetFilter() : nullptr;
    if (!filter || filter->m_flags == 0)
        return;
    for (int range = 0; range < kRangeCount; ++range) {
        const SRangeRow& row = kRows[range];
        m_rangeChecks[range] = (filter->m_flags & row.flag) ? 1 : 0;
        if (m_rangeChecks[range]) {
            const CRange* value = FilterRange(*filter, range);
            m_edits[2 * range].SetValue(value->begin, false, false);
            m_edits[2 * range + 1].SetValue(value->end, false, false);
            m_rangeWnds[range].SetRange(*value, FALSE);
        }
        m_outsideChecks[range] = (filter->m_outside & row.outsideBit) ? 1 : 0;
    }
    for (size_t i = 0; i < std::size(kKindChecks); ++i)
        m_kindChecks[i] = (filter->m_flags & kKindChecks[i].flag) ? 1 : 0;
    m_individually = (filter->m_flags & CSelectionFilter::kControlChangeIds) != 0;
    m_tickKind = std::clamp(static_cast<int>(filter->m_positionMode), 0, 2);
    m_edits[8].SetValue(filter->m_noteWindow, false, false);
    if (filter->m_controlChangeIds)
        std::copy(filter->m_controlChangeIds.get(), filter->m_controlChangeIds.get() + kIdCount,
                  m_table.begin());
}

void CSelectionFilterDlg::FillControllerList() {
    m_controllerList.ResetContent();
    if (!m_individually) {
        m_controllerList.AddString("（全種類）");
        return;
    }
    const CModule* module = CCindelAccessor::GetCurrentModule();
    for (int id = 0; id < kIdCount; ++id) {
        if (!m_table[static_cast<size_t>(id)])
            continue;
        CString text;
        text.Format("%04d: ", id);
        if (const CControlChangeMacro* macro = module ? module->GetMacro(id) : nullptr)
            text += macro->m_name;
        m_controllerList.AddString(text);
    }
}

void CSelectionFilterDlg::DoDataExchange(CDataExchange* exchange) {
    for (int range = 0; range < kRangeCount; ++range) {
        DDX_Check(exchange, kRows[range].check, m_rangeChecks[range]);
        DDX_Check(exchange, kRows[range].outside, m_outsideChecks[range]);
    }
    for (size_t i = 0; i < std::size(kKindChecks); ++i)
        DDX_Check(exchange, kKindChecks[i].id, m_kindChecks[i]);
    DDX_CBIndex(exchange, IDC_SELFILTER_TICK_KIND, m_tickKind);
}

void CSelectionFilterDlg::Enable() {
    for (int range = 0; range < kRangeCount; ++range) {
        const SRangeRow& row = kRows[range];
        const BOOL on = m_rangeChecks[range] ? TRUE : FALSE;
        for (int id : {row.minEdit, row.minSpin, row.maxEdit, row.maxSpin, row.outside})
            GetDlgItem(id)->EnableWindow(on);
        if (range == kPosition) {
            GetDlgItem(IDC_SELFILTER_TICK_KIND)->EnableWindow(on);
            GetDlgItem(IDC_SELFILTER_TICK_KIND_LABEL)->EnableWindow(on);
        }
        m_rangeWnds[range].Enable(on);
    }
    const BOOL controlChanges = m_kindChecks[2] ? TRUE : FALSE;
    GetDlgItem(IDC_SELFILTER_CC_DETAIL)->EnableWindow(controlChanges);
    GetDlgItem(IDC_SELFILTER_CC_LIST)->EnableWindow(controlChanges);
}

void CSelectionFilterDlg::OnRangeChanged(CRangeWnd* wnd) {
    for (int range = 0; range < kRangeCount; ++range) {
        if (wnd != &m_rangeWnds[range])
            continue;
        const CRange value = wnd->GetRange();
        m_edits[2 * range].SetValue(value.begin, true, false);
        m_edits[2 * range + 1].SetValue(value.end, true, false);
    }
}

BOOL CSelectionFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        for (int range = 0; range < kRangeCount; ++range) {
            if (id != kRows[range].minEdit && id != kRows[range].maxEdit)
                continue;
            CEditInt& edit = m_edits[2 * range + (id == kRows[range].maxEdit ? 1 : 0)];
            if (edit.OnChange())
                m_rangeWnds[range].SetRange(
                    CRange(m_edits[2 * range].GetValue(), m_edits[2 * range + 1].GetValue()), FALSE);
            return TRUE;
        }
        if (id == IDC_SELFILTER_NOTE_ERROR) {
            m_edits[8].OnChange();
            return TRUE;
        }
    }
    if (code == BN_CLICKED) {
        for (int range = 0; range < kRangeCount; ++range) {
            if (id == kRows[range].check) {
                UpdateData(TRUE);
                Enable();
                return TRUE;
            }
            if (id == kRows[range].outside) {
                UpdateData(TRUE);
                m_rangeWnds[range].SetOutside(m_outsideChecks[range] ? TRUE : FALSE);
                return TRUE;
            }
        }
        switch (id) {
        case IDC_SELFILTER_CONTROL_CHANGE:
            UpdateData(TRUE);
            Enable();
            return TRUE;
        case IDC_SELFILTER_CC_DETAIL:
            OnDetail();
            return TRUE;
        case IDC_SELFILTER_APPLY:
            Apply();
            return TRUE;
        case IDC_SELFILTER_BATCH:
            OnOK();
            m_batchRequested = true;
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSelectionFilterDlg::OnDetail() {
    CSelectionFilterCCDetailDlg detail(m_table.data(), m_individually, this);
    if (detail.DoModal() != IDOK)
        return;
    m_table = detail.GetTable();
    m_individually = detail.IsIndividually();
    FillControllerList();
}

void CSelectionFilterDlg::Apply() {
    UpdateData(TRUE);
    CSelectionFilter* filter = CurrentFilter();
    if (!filter)
        return;
    filter->m_flags = 0;
    filter->m_outside = 0;
    filter->m_noteWindow = 0;
    filter->m_controlChangeIds.reset();
    for (int range = 0; range < kRangeCount; ++range) {
        if (!m_rangeChecks[range])
            continue;
        filter->m_flags |= kRows[range].flag;
        *FilterRange(*filter, range) =
            CRange(m_edits[2 * range].GetValue(), m_edits[2 * range + 1].GetValue());
        if (m_outsideChecks[range])
            filter->m_outside |= kRows[range].outsideBit;
        if (range == kPosition)
            filter->m_positionMode = static_cast<BYTE>(m_tickKind);
    }
    for (size_t i = 0; i < std::size(kKindChecks); ++i) {
        if (m_kindChecks[i])
            filter->m_flags |= kKindChecks[i].flag;
    }
    if (m_individually)
        filter->m_flags |= CSelectionFilter::kControlChangeIds;
    if (std::any_of(m_table.begin(), m_table.end(), [](BYTE entry) { return entry != 0; })) {
        filter->m_controlChangeIds = std::make_unique<BYTE[]>(kIdCount);
        std::copy(m_table.begin(), m_table.end(), filter->m_controlChangeIds.get());
    }
    filter->m_noteWindow = m_edits[8].GetValue();
    // Re-marks the events and redraws the active sheet.
    CCindelAccessor::GetSelection()->ReapplyFilter();
}

void CSelectionFilterDlg::OnOK() {
    Apply();
    CDialog::OnOK();
}

void CSelectionFilterDlg::OnDestroy() {
    for (CEditInt& edit : m_edits)
        edit.SaveValue();
    for (int range = 0; range < kRangeCount; ++range)
        m_ini.WriteInt(nullptr, kOutsideKeys[range], m_outsideChecks[range]);
    m_ini.WriteInt(nullptr, "TickKind", m_tickKind);
    CDialog::OnDestroy();
}
