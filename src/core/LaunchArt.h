#pragma once
// The drawn art of the launch screen: the backdrop, the logo's cog and the
// game's name in brass, registered as placeholder rules under the names the
// launch screen asks for.
#include <string>

#include "engine/PixelBuffer.h"

namespace launchart {

inline const std::string kBackdrop = "gameinit_backdrop";
inline const std::string kLogoCog = "gameinit_logo_cog";
inline const std::string kLogoHub = "gameinit_logo_hub";
inline const std::string kNameEn = "gameinit_name_en";
inline const std::string kNameCn = "gameinit_name_cn";
inline const std::string kBarFrame = "gameinit_bar_frame";
inline const std::string kBarFill = "gameinit_bar_fill";
inline const std::string kDialog = "gameinit_dialog";
inline const std::string kRibbon = "gameinit_ribbon";

// Dark teal with a soft light in the middle, faint cogs in the corners and a copper pipe.
void PaintBackdrop(engine::PixelBuffer& px);
// A brass cog with a teal face (the part of the logo that turns).
void PaintCog(engine::PixelBuffer& px);
// The copper hub and the steam gauge in the cog's middle (it stands still).
void PaintHub(engine::PixelBuffer& px);
// A line of text in brass with a dark outline and a copper rule under it.
void PaintName(engine::PixelBuffer& px, const std::string& text, int pixelSize);
// The bar's brass frame, its track and its teal fill.
void PaintBarFrame(engine::PixelBuffer& px);
void PaintBarFill(engine::PixelBuffer& px);
// The dialog's riveted iron plate with a brass border, and its copper heading ribbon.
void PaintDialog(engine::PixelBuffer& px);
void PaintRibbon(engine::PixelBuffer& px);

// Adds the rules (once).
void Register();

}  // namespace launchart
