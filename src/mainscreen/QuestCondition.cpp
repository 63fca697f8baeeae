/*
 * Shortens large amounts by whole division: 25999 becomes "25K" with unit "K", and 2 plus the unit
 * text otherwise.
 */
#include "mainscreen/QuestCondition.h"

#include "data/TextConstant.h"

std::string QuestCondition::AmountText(int32_t amount) {
    if (amount <= 10000) return std::to_string(amount);
    std::string unit = TextConstant::common_valueunity().value_or("");
    int32_t shortened = unit == "K" ? amount / 1000 : amount / 10000;
    return std::to_string(shortened) + unit;
}
