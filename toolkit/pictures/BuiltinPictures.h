#pragma once
// The toolkit's own pictures, constant data of the toolkit library.
//
// They live here, with the toolkit, rather than in the installer's payload: the toolkit draws
// them (caption buttons, glow buttons, menus, message box), every program that links the toolkit
// needs them whatever the edition, and they are the same for both editions. The PNG files beside
// this header are made by tools/make_pictures.py, which also writes BuiltinPictures.cpp.
#include <cstdint>
#include <span>

namespace toolkit {

using PictureBytes = std::span<const std::uint8_t>;

// The caption-button glyph strip: PNG, 729 x 20, RGBA, stored without its 8-byte signature.
PictureBytes CaptionGlyphStrip();
// The glow button's sprite: PNG, 55 x 28, four 13 x 28 cells 14 pixels apart.
PictureBytes GlowButtonSprite();
// The menu's tick for ticked items: PNG, 20 x 20.
PictureBytes MenuTickPicture();
// The message box's panel: PNG, 2 x 160, drawn from column 0 in three bands.
PictureBytes MessageBoxPanelImage();
// The message box's icons: PNG, 200 x 40, five 40 x 40 cells (error, warning, question,
// information, success).
PictureBytes MessageBoxIconStrip();

}  // namespace toolkit
