// The popup menus (resource 130): one menu whose sub-menus are the context menus, found by their
// position (kPopupOutput ... kPopupMarkBar of CommandIds.h), so their order is fixed. Sub-menus
// 3, 4 and 5 are the default layouts of the customisable popup menus; a customised layout shows
// the commands with their texts of the main menu, so every command of those three is also there.

#include "platform/gui/ControlBar.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resource.h"
#include "resources/CommandIds.h"

namespace {

const SMenuItemTemplate kItems[] = {
    // 0: the output pane's lines.
    MenuPopup("0:output"),
    MenuItem("&Copy", ID_OUTPUT_COPY),
    MenuSeparator(),
    MenuItem("C&lear", ID_OUTPUT_CLEAR),
    MenuEnd(),

    // 1: the line and curve shapes (drop-down of the straight-line button).
    MenuPopup("1:Curve"),
    MenuItem("&Freehand", ID_TOOLS_FREEHAND),
    MenuItem("Straight &Line", ID_TOOLS_STRAIGHT_LINE),
    MenuItem("Gentle &Curve", ID_TOOLS_GENTLE_CURVE),
    MenuItem("F&ast Curve", ID_TOOLS_FAST_CURVE),
    MenuItem("S-Shaped Cu&rve", ID_TOOLS_S_CURVE),
    MenuItem("Ra&ndom", ID_TOOLS_RANDOM),
    MenuSeparator(),
    MenuItem("指定した直線・曲線を使う", ID_TOOLS_CUSTOM_CURVE_FIRST, MF_GRAYED),
    MenuSeparator(),
    MenuItem("Edit...", ID_TOOLS_CUSTOM_CURVE_EDIT),
    MenuItem("Interval Setting...", ID_TOOLS_CURVE_INTERVAL),
    MenuItem("Previous N&ote", ID_TOOLS_PREVIOUS_NOTE),
    MenuEnd(),

    // 2: the recent files (drop-down of the open button).
    MenuPopup("2:recentfile"),
    MenuItem("最近使ったファイル", ID_FILE_MRU_FIRST, MF_GRAYED),
    MenuSeparator(),
    MenuItem("Clear(&C)", ID_FILE_MRU_CLEAR),
    MenuEnd(),

    // 3: the piano roll (and the event graphs), customisable.
    MenuPopup("3:pianoroll"),
    MenuItem("&Undo", ID_EDIT_UNDO),
    MenuItem("&Redo", ID_EDIT_REDO),
    MenuSeparator(),
    MenuItem("Cu&t", ID_EDIT_CUT),
    MenuItem("&Copy", ID_EDIT_COPY),
    MenuItem("&Paste", ID_EDIT_PASTE),
    MenuItem("&Insert Paste", ID_EDIT_INSERT_PASTE),
    MenuItem("&Delete", ID_EDIT_DELETE),
    MenuSeparator(),
    MenuItem("Select &All", ID_EDIT_SELECT_ALL),
    MenuItem("Re&fine Range...", ID_EDIT_REFINE_RANGE),
    MenuItem("&Note Selection", ID_EDIT_NOTE_SELECTION),
    MenuItem("Cancel Selectio&n", ID_EDIT_CANCEL_SELECTION),
    MenuSeparator(),
    MenuItem("&Bulk Changes...", ID_EVENTS_BULK_CHANGES),
    MenuItem("Transpose...", ID_EVENTS_TRANSPOSE),
    MenuItem("&Quantize...", ID_EVENTS_QUANTIZE),
    MenuItem("Stro&ke...", ID_EVENTS_STROKE),
    MenuItem("&Humanize...", ID_EVENTS_HUMANIZE),
    MenuItem("&Legato", ID_EVENTS_LEGATO),
    MenuItem("1 Octave &Up", ID_EVENTS_OCTAVE_UP),
    MenuItem("1 Octave D&own", ID_EVENTS_OCTAVE_DOWN),
    MenuSeparator(),
    MenuItem("&Pen", ID_TOOLS_PEN),
    MenuItem("&Select", ID_TOOLS_SELECT),
    MenuItem("&Eraser", ID_TOOLS_ERASER),
    MenuEnd(),

    // 4: the event list, customisable.
    MenuPopup("4:eventlist"),
    MenuItem("&Undo", ID_EDIT_UNDO),
    MenuItem("&Redo", ID_EDIT_REDO),
    MenuSeparator(),
    MenuItem("Cu&t", ID_EDIT_CUT),
    MenuItem("&Copy", ID_EDIT_COPY),
    MenuItem("&Paste", ID_EDIT_PASTE),
    MenuItem("&Insert Paste", ID_EDIT_INSERT_PASTE),
    MenuItem("&Delete", ID_EDIT_DELETE),
    MenuSeparator(),
    MenuItem("Select &All", ID_EDIT_SELECT_ALL),
    MenuItem("&Selection Range", ID_EDIT_SELECT_RANGE),
    MenuItem("Re&fine Range...", ID_EDIT_REFINE_RANGE),
    MenuItem("Cancel Selectio&n", ID_EDIT_CANCEL_SELECTION),
    MenuSeparator(),
    MenuItem("Re edit values(&J)", ID_EVENT_LIST_REEDIT),
    MenuItem("Property(&P)...", ID_EVENTS_PROPERTY),
    MenuItem("Send Event(&E)", ID_EVENT_LIST_SEND_EVENT),
    MenuSeparator(),
    MenuItem("&Bulk Changes...", ID_EVENTS_BULK_CHANGES),
    MenuItem("Transpose...", ID_EVENTS_TRANSPOSE),
    MenuItem("&Quantize...", ID_EVENTS_QUANTIZE),
    MenuItem("Stro&ke...", ID_EVENTS_STROKE),
    MenuItem("&Humanize...", ID_EVENTS_HUMANIZE),
    MenuSeparator(),
    MenuItem("Display in event graph pane 1(&1)", ID_EVENT_LIST_SHOW_IN_GRAPH1),
    MenuItem("Display in event graph pane 2(&2)", ID_EVENT_LIST_SHOW_IN_GRAPH2),
    MenuSeparator(),
    MenuItem("Advanced Filter Settings(&P)...", ID_FILTER_SETTINGS),
    MenuItem("Use filter function(&E)", ID_FILTER_ENABLE),
    MenuEnd(),

    // 5: the track list's measure area, customisable.
    MenuPopup("5:tracklist_roll"),
    MenuItem("Cu&t", ID_EDIT_CUT),
    MenuItem("&Copy", ID_EDIT_COPY),
    MenuItem("&Paste", ID_EDIT_PASTE),
    MenuItem("&Insert Paste", ID_EDIT_INSERT_PASTE),
    MenuItem("&Delete", ID_EDIT_DELETE),
    MenuSeparator(),
    MenuItem("Re&fine Range...", ID_EDIT_REFINE_RANGE),
    MenuItem("Specify &Note...", ID_EDIT_NOTE_SELECTION),
    MenuItem("Se&lect...", ID_EDIT_SELECT_RANGE),
    MenuSeparator(),
    MenuItem("Insert Ti&me", ID_EDIT_INSERT_TIME),
    MenuItem("De&lete Time", ID_EDIT_DELETE_TIME),
    MenuSeparator(),
    MenuItem("&Bulk Changes...", ID_EVENTS_BULK_CHANGES),
    MenuItem("Transpose...", ID_EVENTS_TRANSPOSE),
    MenuItem("&Quantize...", ID_EVENTS_QUANTIZE),
    MenuItem("Stro&ke...", ID_EVENTS_STROKE),
    MenuItem("&Humanize...", ID_EVENTS_HUMANIZE),
    MenuItem("Le&gato", ID_EVENTS_LEGATO),
    MenuItem("1 Octave &Up", ID_EVENTS_OCTAVE_UP),
    MenuItem("1 Octave D&own", ID_EVENTS_OCTAVE_DOWN),
    MenuSeparator(),
    MenuItem("&Select", ID_TOOLS_SELECT),
    MenuItem("&Eraser", ID_TOOLS_ERASER),
    MenuEnd(),

    // 6: the track list's track labels.
    MenuPopup("6:tracklist_label"),
    MenuItem("&Add Track", ID_TRACK_ADD),
    MenuItem("Add &Default Track", ID_TRACK_ADD_DEFAULT),
    MenuItem("D&elete Track", ID_TRACK_DELETE),
    MenuSeparator(),
    MenuItem("Track &Property...", ID_TRACK_PROPERTY),
    MenuEnd(),

    // 7: the piano-roll onion skin (drop-down of the onion-skin button).
    MenuPopup("7:onionskin"),
    MenuItem("Using Piano Roll Onion Skin Function(&U)", ID_VIEW_ONIONSKIN_USE),
    MenuSeparator(),
    MenuItem("Show previous track on piano roll(&P)", ID_VIEW_ONIONSKIN_PREVIOUS_TRACK),
    MenuItem("Show next track on piano roll(&N)", ID_VIEW_ONIONSKIN_NEXT_TRACK),
    MenuItem("Show tracks of the same color in piano roll(&C)", ID_VIEW_ONIONSKIN_SAME_COLOR),
    MenuItem("Show specified track on piano roll(&O)...", ID_VIEW_ONIONSKIN_CHOSEN_TRACKS),
    MenuSeparator(),
    MenuItem("Store settings for each track(&S)", ID_VIEW_ONIONSKIN_PER_TRACK),
    MenuSeparator(),
    MenuItem("Replicate Onion S&kin...", ID_EVENTS_REPLICATE_ONIONSKIN),
    MenuEnd(),

    // 8: the frame's toolbars and bars.
    MenuPopup("8:frame"),
    MenuItem("Main(&T)", ID_VIEW_TOOLBAR_MAIN),
    MenuItem("Edit(&E)", ID_VIEW_TOOLBAR_EDIT),
    MenuItem("User defined 1(&1)", ID_VIEW_TOOLBAR_USER1),
    MenuSeparator(),
    MenuItem("&Customize", ID_VIEW_TOOLBAR_CUSTOMIZE),
    MenuSeparator(),
    MenuItem("M&ark Bar", ID_VIEW_MARK_BAR),
    MenuItem("Trac&k Bar", ID_VIEW_TRACK_BAR),
    MenuItem("Status B&ar", ID_VIEW_STATUS_BAR),
    MenuEnd(),

    // 9: the custom curves (drop-down of the custom-curve button).
    MenuPopup("9:customcurve"),
    MenuItem("指定した直線・曲線を使う", ID_TOOLS_CUSTOM_CURVE_FIRST, MF_GRAYED),
    MenuSeparator(),
    MenuItem("Edit...", ID_TOOLS_CUSTOM_CURVE_EDIT),
    MenuEnd(),

    // 10: the pen chords.
    MenuPopup("10:chord"),
    MenuItem("No.001", ID_TOOLS_CHORD_FIRST, MF_GRAYED),
    MenuSeparator(),
    MenuItem("Setting...", ID_TOOLS_CHORD_SETTING),
    MenuItem("Return to Default", ID_TOOLS_CHORD_DEFAULT),
    MenuEnd(),

    // 11: the track-select pane: the track and onion-skin colour commands.
    MenuPopup("11:trackselect"),
    MenuItem("&Add Track", ID_TRACK_ADD),
    MenuItem("Add &Default Track", ID_TRACK_ADD_DEFAULT),
    MenuItem("D&elete Track", ID_TRACK_DELETE),
    MenuItem("Track &Property...", ID_TRACK_PROPERTY),
    MenuSeparator(),
    MenuPopup("&Onion Skin"),
    MenuItem("&Automatic", ID_TRACK_ONION_AUTOMATIC),
    MenuItem("&Red", ID_TRACK_ONION_RED),
    MenuItem("&Orange", ID_TRACK_ONION_ORANGE),
    MenuItem("&Yellow", ID_TRACK_ONION_YELLOW),
    MenuItem("&Green", ID_TRACK_ONION_GREEN),
    MenuItem("&Water", ID_TRACK_ONION_WATER),
    MenuItem("&Violet", ID_TRACK_ONION_VIOLET),
    MenuItem("P&each", ID_TRACK_ONION_PEACH),
    MenuEnd(),
    MenuItem("Next Track of &Same Color", ID_TRACK_NEXT_SAME_COLOR),
    MenuItem("Previous Track of Same &Color", ID_TRACK_PREVIOUS_SAME_COLOR),
    MenuEnd(),

    // 12: the mark bar's tabs.
    MenuPopup("12:markbar"),
    MenuItem("&Edit Mark...", ID_MARK_EDIT),
    MenuItem("&Delete Mark", ID_MARK_DELETE),
    MenuEnd(),
};

} // namespace

extern const SMenuTemplate kMenuPopups;
const SMenuTemplate kMenuPopups{IDR_POPUP_MENUS, kItems, CountOf(kItems)};
