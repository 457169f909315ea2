#pragma once

#include <QString>

// What a screen of another subsystem may ask of the USDA food list, which it
// finds through the screen registry: pick a food in a modal pick mode.
class FoodPicker {
public:
    struct PickResult {
        bool picked = false;
        QString ndbNo;
    };
    virtual ~FoodPicker() = default;
    virtual PickResult Pick_USDA_Food() = 0;
};
