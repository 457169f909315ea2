#pragma once

#include "print/draw_module.h"

#include <QString>

// The drawing module, loaded on first use: beside the tool (the build),
// else in the program's private library folder (installed). Qt keeps the
// one instance for the run, so every command that draws asks here.
namespace DrawLoader {

// None, with the reason, when the module cannot be found or is not the
// drawing module of this program.
DrawInterface* load(QString* error);

} // namespace DrawLoader
