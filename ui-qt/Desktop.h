// The desktop the Qt windows run on: the Japanese fonts the designs name, number text
// independent of the process locale, the screen's twips per pixel, the cursor and the work
// area the placement of a window reads.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "ui/FormModel.h"
#include "ui/UiPort.h"

namespace pelmora::uiqt {

// Once, after the QApplication exists (which sets the process locale from the environment):
// maps the design fonts to the installed metric-compatible ones, makes the Japanese gothic
// the application's font and puts number text back to the C locale.
void SetUpDesktop();

// The installed family that stands for a font name of the designs.
QString FamilyFor(const std::string& designName);
// The font of a control; Qt fonts are Unicode, so the character set needs no mapping.
QFont FontFor(const ui::Font& font);
// False when a design font has no installed stand-in (texts would fall back to other fonts).
bool DesignFontsInstalled();

// Twips per pixel of the primary screen (15 at 96 dots per inch).
int TwipsPerPixel();
int ToPixels(double twips);

ui::CursorPos ReadCursor();
// The work area of a full-screen window: the screen's available area less the caption.
ui::ScreenMetrics ReadScreen();

}  // namespace pelmora::uiqt
