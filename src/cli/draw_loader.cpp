/*
 * Asks the shared plugin loader for the drawing module; its label is marked for translation, not
 * translated here.
 */
#include "cli/draw_loader.h"

#include "data/program_plugin.h"

namespace DrawLoader {

DrawInterface* load(QString* error) {
    return ProgramPlugin::load<DrawInterface>(DrawInterface::kFileName,
                                              QT_TRANSLATE_NOOP("ProgramPlugin", "Drawing"), error);
}

} // namespace DrawLoader
