// The classic 3-D look the window is drawn in: sunken input boxes, buttons framed dark with a
// dotted focus rectangle while focused and a caption that moves when pressed.
#pragma once

namespace ui {

// Makes Qt's "Windows" style the application's style; call it once the application object exists
// and before the window is built.
void UseClassicStyle();

}  // namespace ui
