#pragma once

#include <QString>

// What a screen of another subsystem may ask of the USDA food list, which it
// finds through the screen registry: pick a food in a modal pick mode.
class Food_Picker {
public:
    struct Pick_Result {
        bool picked = false;
        QString ndbNo;
    };
    virtual ~Food_Picker() = default;
    virtual Pick_Result Pick_USDA_Food() = 0;
};
