#pragma once

// Text packed into cells a few pixels high. The faces the drawing code asks for keep their
// letters inside cells that the fonts standing in for them here overrun: their ascents and
// descents are taller, and single-line text centred by its line box can lose its top or bottom
// rows to the cell's clip. What lies in such a cell is laid out from where the font's ink really
// falls, measured by drawing it, and a font whose ink is taller than the cell is replaced by a
// smaller one of the same face.

#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/gui/Gdi.h"

class CDC;
class CFont;
class CWnd;

// The rows a font inks, counted from the top of the line box that DrawText lays out.
struct SInkExtent {
    int top = 0;
    int bottom = 0;
    int lineHeight = 0;
    int Height() const { return bottom - top; }
};

// Letters, parentheses, kana and kanji with the tallest ascents and deepest descents of names.
extern const char* const kInkProbeText;
// Digits and the minus sign.
extern const char* const kInkProbeDigits;
// Capitals (none with a tail below the line), digits and the full stop, as in short labels.
extern const char* const kInkProbeCapitals;

// The ink extent of probe drawn in font; all zero when it cannot be drawn.
SInkExtent MeasureInk(CFont* font, const char* probe);
// The character height of font in pixels (the line height less the internal leading).
int GetCharacterHeight(CFont* font);
// Into *smaller, a font of font's face and weight with a character height of pixels.
bool CreateFontOfHeight(CFont* font, int pixels, CFont* smaller);

// Into *fitted, a font of font's face and weight whose ink of probe is at most height pixels
// (the largest such, down to 6 pixels); the extent of that ink in *ink. False, with nothing
// created, when font fits as it is (its extent still in *ink).
bool FitFontToHeight(CFont* font, const char* probe, int height, CFont* fitted, SInkExtent* ink);

// Draws one line of text in dc's font with its ink centred vertically in box (format: the
// horizontal DrawText flags). Only the ink is drawn, so with the font fitted to the box nothing
// is cut. Without a measured extent the line box is centred instead.
void DrawTextInBox(CDC* dc, const CString& text, const CRect& box, const SInkExtent& ink, UINT format);

// The width text takes in the window's font, without the marks of access keys.
int MeasureWindowText(CWnd* window, const CString& text);
// Lays the labels, check boxes, radio buttons and push buttons of parent out from the font
// they are drawn in: a control whose one line of text does not fit grows into free room
// beside it (a push button into the edit field just left of it, which gets narrower; any other
// to the next control on its row or the parent's margin), and what still does not fit gets a
// smaller font of its face, down to three quarters of its character height. The smaller fonts
// go into fonts, which must outlive the controls. Statics of several lines wrap by themselves.
void FitControlTexts(CWnd* parent, std::vector<std::unique_ptr<CFont>>* fonts);
