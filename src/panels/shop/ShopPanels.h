#pragma once
// The item shop's and the novice gift's panel templates.
//
//   ShopPanels::Register();   // once at start-up, with the other panels
namespace ShopPanels {
void Register();
}
