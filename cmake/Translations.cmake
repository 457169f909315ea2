# Translations with Qt's Linguist tools (Debian: qt6-l10n-tools): the
# template of every text the user sees, translations/norvane.ts in the build
# folder, made from the sources at each build; and each translation kept as
# resources/translations/norvane_<language>.ts compiled to a .qm beside the
# executable and into the package, where the program finds it for the
# user's language.
find_program(NORVANE_LUPDATE lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin)
find_program(NORVANE_LRELEASE lrelease HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin)
if(NOT NORVANE_LUPDATE OR NOT NORVANE_LRELEASE)
    message(WARNING "lupdate or lrelease not found (qt6-l10n-tools): no translation template is made")
    return()
endif()

file(GLOB_RECURSE NORVANE_TRANSLATED_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
set(NORVANE_TS_TEMPLATE ${CMAKE_BINARY_DIR}/translations/norvane.ts)
add_custom_command(OUTPUT ${NORVANE_TS_TEMPLATE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
    COMMAND ${NORVANE_LUPDATE} -silent -no-obsolete -locations none -extensions cpp,h
            ${PROJECT_SOURCE_DIR}/src -ts ${NORVANE_TS_TEMPLATE}
    DEPENDS ${NORVANE_TRANSLATED_SOURCES}
    VERBATIM)

file(GLOB NORVANE_TRANSLATIONS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/translations/norvane_*.ts)
set(NORVANE_QM_FILES)
foreach(ts ${NORVANE_TRANSLATIONS})
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_BINARY_DIR}/bin/translations/${name}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/translations
        COMMAND ${NORVANE_LRELEASE} -silent ${ts} -qm ${qm}
        DEPENDS ${ts}
        VERBATIM)
    list(APPEND NORVANE_QM_FILES ${qm})
    install(FILES ${qm} DESTINATION ${CMAKE_INSTALL_DATADIR}/norvane/translations)
endforeach()
add_custom_target(norvane_translations ALL DEPENDS ${NORVANE_TS_TEMPLATE} ${NORVANE_QM_FILES})
