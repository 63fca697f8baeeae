/*
 * Registers the two panels' Build functions, each under the UI path followed by the panel's
 * UINAME.
 */
#include "panels/shop/ShopPanels.h"

#include "data/GameConfig.h"
#include "engine/Templates.h"
#include "panels/shop/UI_GiftPackage.h"
#include "panels/shop/UI_shop_item.h"

void ShopPanels::Register() {
    engine::Templates::Register(GameConfig::UIPath + UI_shop_item::UINAME, UI_shop_item::Build);
    engine::Templates::Register(GameConfig::UIPath + UI_GiftPackage::UINAME, UI_GiftPackage::Build);
}
