// The preferences pages that are tables of settings: each row names its control, its ini file,
// key, kind, default and range.

#include "preferences/ConfigPages.h"

#include <memory>

#include "resources/PreferencesPagesIds.h"

namespace {

using Items = std::vector<const char*>;

// The fields every row has.
SPrefBinding Row(EPrefControl control, int id, const char* label, const char* file, const char* key,
                 EPrefValue value) {
    SPrefBinding row;
    row.control = control;
    row.id = id;
    row.label = label;
    row.file = file;
    row.key = key;
    row.value = value;
    return row;
}

SPrefBinding ComboRow(int id, const char* label, const char* file, const char* key, EPrefValue value,
                      int defaultValue, Items items, unsigned flags = 0) {
    SPrefBinding row = Row(EPrefControl::Combo, id, label, file, key, value);
    row.defaultValue = defaultValue;
    row.items = std::move(items);
    row.flags = flags;
    return row;
}

SPrefBinding CheckRow(int id, const char* label, const char* file, const char* key, bool defaultValue,
                      unsigned flags = 0) {
    SPrefBinding row = Row(EPrefControl::Check, id, label, file, key, EPrefValue::Bool);
    row.defaultValue = defaultValue ? 1 : 0;
    row.flags = flags;
    return row;
}

SPrefBinding IntRow(int id, const char* label, const char* file, const char* key, int defaultValue, int min,
                    int max, int spinId, const char* suffix = nullptr) {
    SPrefBinding row = Row(EPrefControl::Int, id, label, file, key, EPrefValue::Int);
    row.defaultValue = defaultValue;
    row.min = min;
    row.max = max;
    row.buddyId = spinId;
    row.suffix = suffix;
    return row;
}

SPrefBinding RadioRow(int firstId, const char* label, const char* file, const char* key, EPrefValue value,
                      int defaultValue, Items items, unsigned flags = 0) {
    SPrefBinding row = ComboRow(firstId, label, file, key, value, defaultValue, std::move(items), flags);
    row.control = EPrefControl::Radio;
    return row;
}

SPrefBinding TextRow(int id, const char* label, const char* file, const char* key, int buttonId,
                     unsigned flags) {
    SPrefBinding row = Row(EPrefControl::Text, id, label, file, key, EPrefValue::String);
    row.buddyId = buttonId;
    row.flags = flags;
    return row;
}

SPrefBinding DeviceRow(EPrefControl kind, int id, const char* label, const char* file, const char* section,
                       const char* key, const char* firstItem) {
    SPrefBinding row = Row(kind, id, label, file, key, EPrefValue::String);
    row.section = section;
    row.items = {firstItem};
    return row;
}

SPrefBinding In(SPrefBinding row, const char* section) {
    row.section = section;
    return row;
}

SPrefBinding When(SPrefBinding row, std::vector<std::pair<int, int>> conditions) {
    row.enabledWhen = std::move(conditions);
    return row;
}

// The ids of a row's label and of the text after its field, which are enabled with it.
SPrefBinding Texts(SPrefBinding row, int labelId, int suffixId = 0) {
    row.labelId = labelId;
    row.suffixId = suffixId;
    return row;
}

SPrefBinding Bit(SPrefBinding row, int bit, int defaultBits) {
    row.value = EPrefValue::Int;
    row.bit = bit;
    row.defaultValue = defaultBits;
    return row;
}

SPrefBinding Element(SPrefBinding row, int element, int count) {
    row.element = element;
    row.elementCount = count;
    return row;
}

constexpr const char* kSystem = "System.ini";
constexpr const char* kEventList = "EventList.ini";
constexpr const char* kPianoRoll = "PianoRoll.ini";
constexpr const char* kTrackSheet = "TrackSheet.ini";
constexpr const char* kPianoRollPen = "MouseTool\\PianoRollPen.ini";
constexpr const char* kEventGraphPen = "MouseTool\\EventGraphPen.ini";
constexpr const char* kEventGraph = "EventGraph.ini";
constexpr const char* kLayout = "@layout";
constexpr const char* kTrackListSheet = "TrackListSheet.ini";

const Items kStopMoves = {"そのまま", "演奏開始位置へ", "イベントリストカーソル位置へ",
                          "演奏開始位置へ（スクロール無し）"};
const Items kZoomScroll = {"スクロールしない", "演奏線の位置を固定", "演奏線が左端に来るように",
                           "演奏線が左端から25%の位置に", "演奏線が画面中央に来るように"};
const Items kCcmIds = {"表示しない",
                       "表示する （1 Sample）",
                       "表示する （  1 Sample）",
                       "表示する （001 Sample）",
                       "表示する （[1] Sample）",
                       "表示する （[  1] Sample）",
                       "表示する （[001] Sample）"};
const Items kHideShow = {"表示しない", "表示する"};
const Items kTickSnap = {"Tickクォンタイズ設定通り", "オフ（Ctrlキーでオン）", "オン（Ctrlキーでオフ）"};
const Items kAltSnap = {"オフ（Altキーでオン）", "オン（Altキーでオフ）"};

std::vector<SPrefBinding> GeneralRows() {
    return {
        ComboRow(1262, "Way of Showing Time :", kSystem, "UseBeat", EPrefValue::Bool, 0,
                 {"Measure : Tick", "Measure : Beat : Tick"}),
        ComboRow(1264, "Octave :", kEventList, "Note60C3", EPrefValue::Bool, 0,
                 {"Note#60 = C4", "Note#60 = C3"}),
        ComboRow(1263, "If the Note Intersects Each Other :", kSystem, "UseTie", EPrefValue::Bool, 0,
                 {"そのまま演奏", "タイとみなす"}),
        IntRow(1302, "Gate of Sliced Notes :", kSystem, "SliceGateRatio", 100, 1, 100, 1303, "%"),
        In(ComboRow(1329, "Track Select Pane Position :", kLayout, "Position", EPrefValue::Int, 0,
                    {"右側", "イベントリストの下", "左側"}),
           "TrackSelect"),
        ComboRow(1300, "Thickness of Performance Line :", kPianoRoll, "PerfLineBold", EPrefValue::Int, 0,
                 {"1ドット", "2ドット"}),
        ComboRow(1304, "Display Range of Program Change Number :", kSystem, "PCFrom0", EPrefValue::Bool, 0,
                 {"0～127", "1～128"}, kPrefInverted),
        ComboRow(1305, "Move Performance Line to Stop Playback :", kSystem, "RestTickOnStop", EPrefValue::Int,
                 1, kStopMoves),
        ComboRow(1306, "Solo Stop at Performance Move :", kSystem, "RestTickOnSoloStop", EPrefValue::Int, 1,
                 kStopMoves),
        ComboRow(1307, "Pause -> Start at Start of Reproduction :", kSystem, "PausePlayMode", EPrefValue::Int,
                 1, {"その場から", "一時停止した位置から"}),
        ComboRow(1308, "Mark Bar Display Method :", "MarkBar.ini", "LabelMode", EPrefValue::Int, 0,
                 {"ラベルのみ", "小節番号 ラベル"}),
        CheckRow(1392, "Prohibit Multiple Instances", kSystem, "MultiBoot", true, kPrefInverted),
        In(CheckRow(1298, "Automatically Display the Output Pane", kLayout, "ShowWndAuto", false), "Output"),
    };
}

std::vector<SPrefBinding> General02Rows() {
    const std::vector<std::pair<int, int>> newFile = {{1426, 1}};
    SPrefBinding order = ComboRow(1415, "Sequence of notes(&N) :", "Quantize.ini", "Order", EPrefValue::Int,
                                  0, {"長い順", "種類別長い順"});
    return {
        ComboRow(1297, "Display of macro number(&C) :", kSystem, "VisibleCCMID", EPrefValue::Int, 0, kCcmIds),
        CheckRow(1301, "Use fixed width font(&F)", kSystem, "CCMTreeFixedWdFont", false),
        CheckRow(1388, "Use macro color(&L)", kSystem, "UseMacroColor", false),
        CheckRow(1426, "Read specified file at new creation(&E)", kSystem, "NewFileEnable", false),
        When(TextRow(1428, "    File :", kSystem, "NewFilePath", 1427, kPrefBrowseFile), newFile),
        When(Texts(IntRow(1469, "Initial track(&I) :", kSystem, "NewFileTrack", 0, 0, 999, 1470), 1471),
             newFile),
        order,
        ComboRow(1307, "Movement when file is dropped(&D) :", kSystem, "FileDropMode", EPrefValue::Int, 0,
                 {"ファイルを開く", "内容をクリップボードへ保存"}),
        CheckRow(1354, "Use your own cursor shape(&U)", kSystem, "UseOrgCursor", true),
        ComboRow(1308, "Step Position at lock setting(&S) :", kSystem, "StepLockMode", EPrefValue::Int, 0,
                 {"カーソル位置または演奏位置", "次の小節の先頭（トグル式）"}),
        ComboRow(1309, "Duplicate of same tick ・ same note note(&O) :", kSystem, "EnableSameNote",
                 EPrefValue::Bool, 0, {"禁止する", "許可する"}),
        CheckRow(1504, "Allow exclusive data not ending with F7(&7)", kEventList, "SysExEndNotF7", false),
    };
}

std::vector<SPrefBinding> General03Rows() {
    const std::vector<std::pair<int, int>> volume = {{1513, 1}};
    return {
        ComboRow(1505, "Hit determination of selection range and note :", kSystem, "SelNoteHitKind",
                 EPrefValue::Int, 0, {"ノートオン位置のみ（高速）", "ノート全体"}),
        When(Texts(IntRow(1236, "    ", kSystem, "SelNotePrevBeat", 32, 1, 999, 1237, "Dates to the beat"), 0,
                   1276),
             {{1505, 1}}),
        CheckRow(1506, "Open the zms file you used last time at startup(&O)", kSystem, "OpenLastEnable",
                 false),
        CheckRow(1513, "Adjusting the volume of the SW synthesizer(&M)", kSystem, "MSGSVolCtrl", true),
        When(Texts(IntRow(1514, "Volume is ①", kSystem, "MSGSVol", 30, 1, 100, 1515,
                          "％When it becomes smaller"),
                   1516, 1517),
             volume),
        When(ComboRow(
                 1507, "    ", kSystem, "MSGSVolMode2", EPrefValue::Int, 0,
                 {"アウトプットペインで警告する", "自動で①の音量に調節する", "①にして良いか問い合わせる"}),
             volume),
    };
}

std::vector<SPrefBinding> MidiInRows() {
    constexpr const char* kFile = "MidiIn.ini";
    return {
        DeviceRow(EPrefControl::InDevice, 1014, "MIDI-IN Device 1 :", kFile, "General", "DevName",
                  "（未設定）"),
        DeviceRow(EPrefControl::InDevice, 1015, "MIDI-IN Device 2 :", kFile, "PortB", "DevName",
                  "（未設定）"),
        DeviceRow(EPrefControl::InDevice, 1016, "MIDI-IN Device 3 :", kFile, "PortC", "DevName",
                  "（未設定）"),
        DeviceRow(EPrefControl::InDevice, 1017, "MIDI-IN Device 4 :", kFile, "PortD", "DevName",
                  "（未設定）"),
        [&] {
            SPrefBinding row = IntRow(1011, "Channel :", kFile, "Ch", 0, 1, 16, 1012);
            row.offset = 1;
            return row;
        }(),
        ComboRow(1013, "Listen to Input :", kFile, "EchoBackMode", EPrefValue::Int, 2,
                 {"無し", "有り（ウィンドウアクティブ時のみ）", "有り（常時）"}),
        ComboRow(1018, "Velocity :", kFile, "DefaultVelocity", EPrefValue::Bool, 0,
                 {"入力されたデータをそのまま利用する", "トラックのデフォルトVelocity値を利用する"}),
        IntRow(1021, "Number of Buffers :", kFile, "SysExBufCount", 15, 1, 100, 1022),
        IntRow(1023, "Buffer Size :", kFile, "SysExBufSize", 2048, 1, 1048576, 1024),
    };
}

std::vector<SPrefBinding> SyncRows() {
    constexpr const char* kFile = "MidiSync.ini";
    const std::vector<std::pair<int, int>> mtc = {{1420, 1}};
    const std::vector<std::pair<int, int>> mmc = {{1423, 1}};
    return {
        In(CheckRow(1420, "Enable MTC Master(&E)", kFile, "Enable", false), "MTCMaster"),
        When(Texts(DeviceRow(EPrefControl::OutDevice, 1421, "MIDI-OUT device(&O) :", kFile, "MTCMaster",
                             "MidiDeviceName", "（未指定）"),
                   1424),
             mtc),
        When(Texts(In(ComboRow(1422, "frame rate(&F) :", kFile, "FrameKind", EPrefValue::Int, 1,
                               {"SMPTE Non-Drop (29.97 fps)", "SMPTE Non-Drop 30 (30 fps)",
                                "SMPTE Drop (29.97 fps)", "SMPTE EBU (25 fps)", "SMPTE Film Sync (24 fps)"}),
                      "MTCMaster"),
                   1425),
             mtc),
        In(CheckRow(1423, "Enable MMC slave(&M)", kFile, "Enable", false), "MMCSlave"),
        When(Texts(DeviceRow(EPrefControl::InDevice, 1427, "MIDI-IN device(&I) :", kFile, "MMCSlave",
                             "MidiDeviceName", "（未指定）"),
                   1426),
             mmc),
        When(Texts(In(IntRow(1435, "Device ID(&D) :", kFile, "DeviceID", 127, 0, 127, 1436), "MMCSlave"),
                   1434),
             mmc),
        In(CheckRow(1466, "Send the timing clock (MIDI clock)(&C)", kFile, "Enable", false), "TimingClock"),
    };
}

std::vector<SPrefBinding> SmfRows() {
    constexpr const char* kSmf = "Smf.ini";
    return {
        ComboRow(1459, "Confirm whether to read(&F) :", kSystem, "MsgAtImpSMF", EPrefValue::Bool, 0,
                 {"しない", "する"}),
        In(ComboRow(1460, "BankSelect MSB / LSB and PC(&P) :", kSmf, "OptimizePC", EPrefValue::Bool, 1,
                    {"そのまま", "一つのイベントにまとめる"}),
           "Read"),
        ComboRow(1457, "CC macro restoration(&R) :", kSystem, "RestoreCCMAtImpSMF", EPrefValue::Int, 2,
                 {"しない", "する", "毎回問い合わせる"}),
        In(ComboRow(1458, "First port(&T) :", kSmf, "ReadPortMode", EPrefValue::Int, 1,
                    {"毎回問い合わせる", "ポートA"}),
           "Read"),
        In(ComboRow(1461, "When note and note overlap(&O) :", kSmf, "WarningNoteLapOver", EPrefValue::Bool, 1,
                    {"警告しない", "警告する"}),
           "Write"),
        In(ComboRow(1462, "Track to export(&E) :", kSmf, "WriteTrackMode", EPrefValue::Int, 0,
                    {"すべて", "演奏トラックのみ"}),
           "Write"),
    };
}

std::vector<SPrefBinding> PianoRollRows() {
    SPrefBinding minimum = Element(
        IntRow(1202, "Minimum value of width(&R) :", kPianoRollPen, "GateHitRange", 0, 0, 9999, 1203, "dots"),
        0, 2);
    SPrefBinding maximum = Element(
        IntRow(1204, "Maximum value of width :", kPianoRollPen, "GateHitRange", 0, 0, 9999, 1205, "dots"), 1,
        2);
    return {
        IntRow(1236, "Display range of notes existing before the screen(&B) :", kPianoRoll, "PrevBeatCount",
               0, 0, 999, 1237, "beats"),
        ComboRow(1294, "grid(&G) :", kPianoRoll, "VLineMode", EPrefValue::Int, 0,
                 {"4分線まで表示", "8分線まで表示", "16分線まで表示"}),
        ComboRow(1295, "Note number of each instrument name of the rhythm track :", kPianoRoll,
                 "VisibleRhyNoteNum", EPrefValue::Bool, 0, kHideShow),
        ComboRow(1296, "Memory of vertical scroll position(&S) :", kPianoRoll, "SaveVSPosET",
                 EPrefValue::Bool, 0, {"全トラックで共通", "トラック毎に記憶"}),
        ComboRow(1298, "Note placement planned frame(&F) :", kPianoRollPen, "VisibleCurFrm", EPrefValue::Bool,
                 0, kHideShow),
        ComboRow(1299, "Scroll processing at time axis expansion / contraction(&Z) :", kTrackSheet,
                 "XZoomScroll", EPrefValue::Int, 0, kZoomScroll),
        ComboRow(1300, "Wheel action during placement / dragging of notes(&W) :", kPianoRollPen,
                 "NoteDragWheel", EPrefValue::Int, 0, {"何もしない", "Velocityを補正", "Gateを補正"}),
        ComboRow(1301, "Guide on keyboard image(&I) :", kPianoRoll, "PianoGuide", EPrefValue::Int, 0,
                 {"無し", "C", "ノート番号（白鍵のみ）"}),
        IntRow(1240, "Hit judgment(&H) :", kPianoRollPen, "GateHitRatio", 0, 0, 100, 1241, "%"),
        minimum,
        maximum,
        [] {
            SPrefBinding row = RadioRow(1242, "How to specify the adjustment position(&O) :", kPianoRollPen,
                                        "GateOffset", EPrefValue::Bool, 1,
                                        {"Relative designation", "Absolute specification"}, kPrefInverted);
            row.radioIds = {1242, 1054};
            return row;
        }(),
    };
}

std::vector<SPrefBinding> PianoRoll02Rows() {
    return {
        CheckRow(1394,
                 "Move the cursor to the corresponding event in the event list during note operation(&E)",
                 kPianoRollPen, "NoteSetEL", false),
        CheckRow(
            1412,
            "When moving to the marked measure, scroll so that the measure will come to the left end(&S)",
            kPianoRoll, "MarkScroll", false),
        CheckRow(1416, "Darken the current note by velocity(&N)", kPianoRoll, "NoteGrad", false),
        CheckRow(1417, "Tint onion skinnotes by velocity(&O)", kPianoRoll, "OnionNoteGrad", false),
        CheckRow(1483, "Drag the left end of the note so that you can adjust the gate(&R)", kPianoRollPen,
                 "LeftGate", false),
        IntRow(1418, "Brightness correction of onion skin notes(&I) :", kPianoRoll, "OnionLtOst", 0, -255,
               255, 1419),
        ComboRow(1296, "Color(&L) :", kPianoRoll, "ColorScheme", EPrefValue::Int, 0,
                 {"デフォルト", "背景黒モード"}),
        IntRow(1420, "Drum note mute width of specified area(&W) :", kPianoRoll, "NoteMuteCX", 0, 0, 32,
               1421),
        ComboRow(1297, "Quantize method when inserting notes(&Q) :", kPianoRollPen, "QuantizeLeft",
                 EPrefValue::Bool, 0, {"近い位置へ", "左寄せ"}),
        IntRow(1238, "Page break (automatic scroll) :", kTrackSheet, "NextPageJudgeWidth", 0, 0, 500, 1239,
               "dots from the right edge"),
        CheckRow(1472,
                 "In the page break, make sure that the beginning of the measure is displayed at the left "
                 "end of the "
                 "screen(&F)",
                 kTrackSheet, "LeftMeasOnNextPage", false),
        CheckRow(1473, "If you reach a bar where it can not be displayed, you change the page(&A)",
                 kTrackSheet, "NextPageJudgeRightMeas", false),
    };
}

std::vector<SPrefBinding> EventListRows() {
    return {
        ComboRow(1298, "Position of Step column(&S) :", kEventList, "StepColRight", EPrefValue::Bool, 0,
                 {"Event列の左", "Event列の右"}),
        ComboRow(1299, "When the Step value is 0(&0) :", kEventList, "VisibleStep0", EPrefValue::Bool, 0,
                 {"表示しない", "表示する"}),
        ComboRow(1300, "When you press the [←] [→] key during input(&A) :", kEventList, "MovColOnEditLRKey",
                 EPrefValue::Int, 0, {"端なら列、それ以外は文字移動", "列を移動", "文字位置を移動"}),
        ComboRow(1297, "Number of control change event(&C) :", kEventList, "VisibleCCMID", EPrefValue::Int, 0,
                 kCcmIds),
        ComboRow(1295, "Rhythm note event note number(&N) :", kEventList, "VisibleRhyNoteNum",
                 EPrefValue::Bool, 0, kHideShow),
        [] {
            SPrefBinding row = TextRow(1341, "Font name(&F) :", kLayout, "FontFace", 0, 0);
            row.control = EPrefControl::Font;
            row.section = "EventList";
            row.defaultText = "ＭＳ ゴシック";
            return row;
        }(),
        In(IntRow(1343, "font size(&I) :", kLayout, "FontSize", 12, 6, 256, 1342), "EventList"),
        ComboRow(1296, "Color scheme(&L) :", kEventList, "BGBlack", EPrefValue::Int, 0,
                 {"デフォルト", "背景黒モード", "背景灰色モード"}),
        ComboRow(1301, "Cursor position + coloring of same time event(&R) :", kEventList, "CurEventColoring",
                 EPrefValue::Int, 0,
                 {"着色しない", "1行まとめて着色", "Mea～Step列のみ着色", "色が付いてない部分を着色",
                  "Mea～Step列及びノートを着色"}),
        CheckRow(1355, "Color only event at cursor position(&U)", kEventList, "CurEventColoring_CurOnly",
                 false),
        ComboRow(1302, "Display of Measure value (and Beat value)(&M) :", kEventList, "VisibleMeaBtIfDiff",
                 EPrefValue::Int, 0, {"すべて表示", "表示値が変わる部分のみ表示", "値が変わる部分のみ表示"}),
        In(ComboRow(1303, "Automatic pronunciation when note (Note, Vel, Gate) is changed(&T) :", kLayout,
                    "NoteAtPrev", EPrefValue::Int, 0,
                    {"発音しない", "単音を発音", "同タイミングのノートも一緒に発音"}),
           "EventList"),
    };
}

std::vector<SPrefBinding> EventList02Rows() {
    return {
        ComboRow(1389, "(&S) :", kEventList, "SyncPerMode", EPrefValue::Int, 0,
                 {"ON: 同期 OFF: 非同期", "ON: 同期 OFF: 演奏中は非同期"}),
        ComboRow(1390, "Column boundary and fill(&L) :", kEventList, "ColumnLineFill", EPrefValue::Int, 0,
                 {"デフォルト", "すべて縦線を描画、右Stepを塗る"}),
        ComboRow(1391, "Automatic sorting when inserting notes(&O) :", kEventList, "NoteInsertSort",
                 EPrefValue::Int, 0, {"無し", "音の低い順", "音の高い順"}),
        ComboRow(1392, "When first selected by [shift + ↑ / ↓] key :", kEventList, "MoveCurOnSFSel",
                 EPrefValue::Bool, 0, {"カーソルを移動しない", "カーソルを移動する"}),
        ComboRow(1393, "Scale notation in Gate ・ Vel / Value column :", kEventList, "TypeKeyFmt",
                 EPrefValue::Int, 0, {"60", "C  4 [ 60]", " 60 C  4", "C 4  60"}),
        ComboRow(1546, "When you press the [ENTER]key during input :", kEventList, "EdEnterMode",
                 EPrefValue::Int, 0, {"確定のみ", "確定し、カーソルを下へ移動"}),
        CheckRow(1330,
                 "Make it possible to distinguish a note event at the cursor position on the piano roll(&B)",
                 kPianoRoll, "VisibleEvListCurNoteFrm", false),
        CheckRow(1379,
                 "If you press a key other than the shortcut key, shift the focus to the event list(&U)",
                 kEventList, "KeyAutoFocus", false),
        CheckRow(1386, "Automatically insert Rest as necessary at the beginning of each measure(&R)",
                 kEventList, "RestAutoIns", false),
        CheckRow(1387, "Change notation notation (#, b) according to signature(&N)", kEventList,
                 "SyncLabelKey", false),
        CheckRow(1465,
                 "Add a note when the cursor moves left and right from the event column of End of Track(&E)",
                 kEventList, "NoteInsertOnEotLR", false),
    };
}

std::vector<SPrefBinding> EventGraphRows() {
    return {
        ComboRow(1376, "Anchor's Tick Snap(&A) :", kEventGraphPen, "AnchorTickSnap", EPrefValue::Int, 1,
                 kTickSnap),
        Bit(CheckRow(1373, "Snap to original position(&O)", kEventGraphPen, "SnapFlag", false), 0x01, 0),
        Bit(CheckRow(1375, "Snap to the playing position(&P)", kEventGraphPen, "SnapFlag", false), 0x02, 0),
        ComboRow(1295, "Anchor's Vel / Value snap(&N) :", kEventGraphPen, "AnchorValSnap", EPrefValue::Int, 0,
                 kAltSnap),
        Bit(CheckRow(1374, "Snap to original Value value(&R)", kEventGraphPen, "SnapFlag", false), 0x04, 0),
        ComboRow(1296, "Tick snap when drawing straight / curve(&L) :", kEventGraphPen, "LineTickSnap",
                 EPrefValue::Int, 1, kTickSnap),
        Bit(CheckRow(1371, "Snap also to the playing position(&E)", kEventGraphPen, "SnapFlag", false), 0x08,
            0),
        ComboRow(1297, "snap when drawing straight / curve(&I) :", kEventGraphPen, "LineValSnap",
                 EPrefValue::Int, 0, kAltSnap),
        Bit(CheckRow(1372, "Snap also to the current Value(&W)", kEventGraphPen, "SnapFlag", false), 0x10, 0),
        IntRow(1379, "Velocity snap unit(&V) :", kEventGraphPen, "VelSnapUnit", 8, 1, 64, 1380),
        ComboRow(1298, "Quantize when adjusting Note Gate(&G) :", kEventGraphPen, "NoteGateQuan",
                 EPrefValue::Int, 1,
                 {"Gateクォンタイズ設定通り", "オフ（Ctrlキーでオン）", "オン（Ctrlキーでオフ）"}),
        IntRow(1377, "determination width of note gate adjustment :", kEventGraph, "NoteGateHitWidth", 0, 0,
               100, 1378, "Dot (invalid with 0)"),
        ComboRow(1299, "Event placement planned frame(&F) :", kEventGraphPen, "ShowCurFrm", EPrefValue::Bool,
                 0, kHideShow),
        ComboRow(1300, "Color(&C) :", kEventGraph, "ColorScheme", EPrefValue::Int, 0,
                 {"デフォルト", "背景灰色モード", "背景暗い灰色モード"}),
    };
}

std::vector<SPrefBinding> EventGraph02Rows() {
    return {
        ComboRow(1301, "The thickness of the graph line(&Y) :", kEventGraph, "LineWidth", EPrefValue::Int, 1,
                 {"1ドット", "2ドット"}),
        CheckRow(1396,
                 "Move the cursor to the corresponding event in the event list during anchor operation(&E)",
                 kEventGraphPen, "AnchorSetEL", false),
    };
}

std::vector<SPrefBinding> TrackListRows() {
    return {
        In(IntRow(1238, "Track of track list All selection area width :", kLayout, "CXAllSel", 10, 0, 48,
                  1239, "Dot"),
           "TrackList"),
        CheckRow(1333, "Darken a novel without an event in the track list(&D)", kTrackListSheet,
                 "BGLightOnEventMeas", false),
        ComboRow(1299, "Scroll processing at time axis expansion/contraction :", kTrackListSheet,
                 "XZoomScroll", EPrefValue::Int, 0, kZoomScroll),
        ComboRow(1385, "Cursor display to a bar with a performance line(&C) :", kTrackListSheet, "CursorMode",
                 EPrefValue::Int, 0, {"表示しない", "枠を表示", "小節を反転表示"}),
    };
}

std::vector<SPrefBinding> BackupRows() {
    constexpr const char* kFile = "Backup.ini";
    const std::vector<std::pair<int, int>> on = {{1168, 1}};
    SPrefBinding onlyChanged =
        CheckRow(1507, "Write out only when there is a change in data(&M)", kFile, "", true, kPrefNoStore);
    onlyChanged.enabledWhen = {{1168, 1}, {1075, 1}};
    return {
        CheckRow(1168, "Perform regular backup(&E)", kFile, "Enable", false),
        When(Texts(IntRow(1111, "Interval for backup(&I) :", kFile, "Interval", 10, 1, 120, 1112,
                          "Every other minute"),
                   1508, 1509),
             on),
        When(Texts(RadioRow(1075, "Backup file name(&N) :", kFile, "NameMode", EPrefValue::Int, 0,
                            {"File name.zms", "File name _ year, month, day _ hour / minute.zms"}),
                   1216),
             on),
        onlyChanged,
        When(Texts(TextRow(1171, "Backup destination folder(&F) :", kFile, "SaveFolder", 1172,
                           kPrefBrowseFolder),
                   1510),
             on),
    };
}

std::vector<SPrefBinding> DefaultGateVelocityRows() {
    static const char* const kLabels[8] = {"Pianississimo :", "Pianissimo :", "piano :",      "Mezzo piano :",
                                           "Mesoforte :",     "Forte :",      "Fortissimo :", "Fortissimo :"};
    static const int kDefaults[8] = {8, 24, 40, 56, 72, 88, 104, 120};
    std::vector<SPrefBinding> rows = {
        ComboRow(1295, "Memory of default Gate / Velocity(&D) :", kTrackSheet, "SaveDefGateVelET",
                 EPrefValue::Bool, 0, {"全トラックで共通", "トラック毎に記憶"}),
        IntRow(1238, "Degree of reflection of the default Gate change command(&G) :", kTrackSheet,
               "DefGateRatio", 100, 1, 100, 1239, "％"),
        ComboRow(1296, "Automatic change of default Gate / Velocity(&A) :", kTrackSheet,
                 "ChangeDefVelGateAuto", EPrefValue::Bool, 0, {"オフ", "オン"}),
    };
    for (int i = 0; i < 8; ++i) {
        const int id = 1291 - 2 * i;
        rows.push_back(
            Element(IntRow(id, kLabels[i], kTrackSheet, "DynaMark", kDefaults[i], 1, 127, id + 1), i, 8));
    }
    rows.push_back(IntRow(1240, "[Increase] [decrease] amount of Velocity(&O) :", kTrackSheet, "DefVelOffset",
                          8, 1, 127, 1241));
    return rows;
}

} // namespace

std::unique_ptr<CConfigSheet> CreateConfigSpecialPage(int number); // ConfigSpecialPages.cpp

CConfigSheetGeneral::CConfigSheetGeneral()
    : CConfigSheetTable(IDD_CONFIG_GENERAL, "General (1)", GeneralRows()) {}
CConfigSheetGeneral02::CConfigSheetGeneral02()
    : CConfigSheetTable(IDD_CONFIG_GENERAL02, "General (2)", General02Rows()) {}
CConfigSheetGeneral03::CConfigSheetGeneral03()
    : CConfigSheetTable(IDD_CONFIG_GENERAL03, "General (3)", General03Rows()) {}
CConfigSheetMidiIn::CConfigSheetMidiIn() : CConfigSheetTable(IDD_CONFIG_MIDI_IN, "MIDI-IN", MidiInRows()) {}
CConfigSheetSMF::CConfigSheetSMF() : CConfigSheetTable(IDD_CONFIG_SMF, "SMF", SmfRows()) {}
CConfigSheetPianoRoll::CConfigSheetPianoRoll()
    : CConfigSheetTable(IDD_CONFIG_PIANO_ROLL, "Piano roll (1)", PianoRollRows()) {}
CConfigSheetPianoRoll02::CConfigSheetPianoRoll02()
    : CConfigSheetTable(IDD_CONFIG_PIANO_ROLL02, "Piano roll (2)", PianoRoll02Rows()) {}
CConfigSheetEventList::CConfigSheetEventList()
    : CConfigSheetTable(IDD_CONFIG_EVENT_LIST, "Event list (1)", EventListRows()) {}
CConfigSheetEventList02::CConfigSheetEventList02()
    : CConfigSheetTable(IDD_CONFIG_EVENT_LIST02, "Event list (2)", EventList02Rows()) {}
CConfigSheetEventGraph::CConfigSheetEventGraph()
    : CConfigSheetTable(IDD_CONFIG_EVENT_GRAPH, "Event graph (1)", EventGraphRows()) {}
CConfigSheetEventGraph02::CConfigSheetEventGraph02()
    : CConfigSheetTable(IDD_CONFIG_EVENT_GRAPH02, "Event graph (2)", EventGraph02Rows()) {}
CConfigSheetTrackList::CConfigSheetTrackList()
    : CConfigSheetTable(IDD_CONFIG_TRACK_LIST, "Track list", TrackListRows()) {}
CConfigSheetBackup::CConfigSheetBackup() : CConfigSheetTable(IDD_CONFIG_BACKUP, "Backup", BackupRows()) {}
CConfigSheetDefaultGateVelocity::CConfigSheetDefaultGateVelocity()
    : CConfigSheetTable(IDD_CONFIG_DEFAULT_GATE_VELOCITY, "Default Gate/Velocity",
                        DefaultGateVelocityRows()) {}
CConfigSheetSync::CConfigSheetSync() : CConfigSheetTable(IDD_CONFIG_SYNC, "Synchronisation", SyncRows()) {}

std::unique_ptr<CConfigSheet> CreateConfigPage(int number) {
    switch (number) {
    case 1:
        return std::make_unique<CConfigSheetGeneral>();
    case 15:
        return std::make_unique<CConfigSheetGeneral02>();
    case 21:
        return std::make_unique<CConfigSheetGeneral03>();
    case 2:
        return std::make_unique<CConfigSheetMidiIn>();
    case 19:
        return std::make_unique<CConfigSheetSMF>();
    case 9:
        return std::make_unique<CConfigSheetPianoRoll>();
    case 17:
        return std::make_unique<CConfigSheetPianoRoll02>();
    case 10:
        return std::make_unique<CConfigSheetEventList>();
    case 13:
        return std::make_unique<CConfigSheetEventList02>();
    case 7:
        return std::make_unique<CConfigSheetEventGraph>();
    case 16:
        return std::make_unique<CConfigSheetEventGraph02>();
    case 12:
        return std::make_unique<CConfigSheetTrackList>();
    case 4:
        return std::make_unique<CConfigSheetBackup>();
    case 8:
        return std::make_unique<CConfigSheetDefaultGateVelocity>();
    case 18:
        return std::make_unique<CConfigSheetSync>();
    default:
        return CreateConfigSpecialPage(number);
    }
}
