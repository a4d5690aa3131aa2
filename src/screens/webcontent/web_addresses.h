// Questions about addresses that come from pages, pushes and other programs.
#pragma once

#include <QString>

namespace lumora {

// As it is written, in any letter case; empty when there is none.
QString schemeOf(const QString& url);

// Whether the browser, a game or the video player may be opened at it: http, https, or a file of a web bundle.
bool isOpenableContentAddress(const QString& url);

// Hands the address to the desktop, unless it is malformed or of the schemes file, javascript or data.
void openOutsideApp(const QString& url);

} // namespace lumora
