#pragma once
#include <QIcon>
#include <QImage>

// The program's pictures, drawn here so that they scale and need no image files.
QImage AppIconImage(int nSize);
QIcon AppIcon();
QImage TitlePicture();   // the name, for the About box
QImage ProductPicture(); // the ECU with its display, for the About box
// The toolbar picture of a command; a null icon for commands without a button.
QIcon ToolbarIcon(int nCommandId);
