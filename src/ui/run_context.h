#pragma once

#include "ui/screen_registry.h"

// What one run of the program holds beside its data: the screens made so
// far. The program's start makes one and hands it to the screens it
// registers and to the commands they add; a test makes its own, so nothing
// carries over between tests.
class RunContext {
public:
    RunContext() = default;
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    ScreenRegistry& screens() { return m_screens; }
    const ScreenRegistry& screens() const { return m_screens; }

private:
    ScreenRegistry m_screens;
};
