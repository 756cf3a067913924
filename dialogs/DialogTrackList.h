#pragma once

// The track choice of the dialogs: one item per track of the song in track order, with the
// track's name (and program) and its picture from the main frame's command images; the current
// track is selected.

class CComboBoxIL;
class CDialog;

void FillTrackComboBox(CComboBoxIL& combo, CDialog* dialog);
