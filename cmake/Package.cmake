# Installation and the Debian package (cpack -G DEB): the program and the
# database tool, their private core library, the menu entry, the icon in
# the hicolor theme, the AppStream metainfo, and under share/norvane the
# USDA SR21 source files and the Getting Started page.
set(NORVANE_APP_ID com.norvane.nutrientcalculator)
set(NORVANE_SHARE ${CMAKE_INSTALL_DATADIR}/norvane)

set_target_properties(norvane norvane-db PROPERTIES
    INSTALL_RPATH "$ORIGIN/../${NORVANE_PRIVATE_LIBDIR}")
install(TARGETS norvane norvane-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS norvane_core norvane_draw norvane_keyring_module norvane_charts norvane_printing
        LIBRARY DESTINATION ${NORVANE_PRIVATE_LIBDIR})
set_target_properties(norvane_draw norvane_charts PROPERTIES INSTALL_RPATH "$ORIGIN")

install(FILES resources/${NORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${NORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icons/${NORVANE_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG sizes are drawn from the SVG at build time.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
    foreach(size 16 24 32 48 64 128 256)
        set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${NORVANE_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size}
                    ${PROJECT_SOURCE_DIR}/resources/icons/${NORVANE_APP_ID}.svg -o ${png}
            DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/${NORVANE_APP_ID}.svg
            VERBATIM)
        list(APPEND NORVANE_ICON_PNGS ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(norvane_icons ALL DEPENDS ${NORVANE_ICON_PNGS})
    # The same pictures inside the program, for a run from the build folder.
    qt_add_resources(norvane_app norvane_icon_pictures PREFIX /icons
                     BASE ${CMAKE_BINARY_DIR}/icons FILES ${NORVANE_ICON_PNGS})
else()
    message(WARNING "rsvg-convert not found: the package gets the SVG icon only")
endif()

install(FILES resources/getting_started.html DESTINATION ${NORVANE_SHARE})
# The screen tour's pictures, which the metainfo shows as its screenshots.
install(FILES docs/main.png docs/pantry_list.png docs/recipe_editor.png docs/recipe_analysis.png
              docs/nutrition_label.png
        DESTINATION ${NORVANE_SHARE}/screenshots)
# The USDA files the first start builds the user's USDA database from; the
# build scripts fetch them into the build folder.
foreach(usda ABBREV.txt FOOD_DES.txt WEIGHT.txt)
    install(FILES ${CMAKE_BINARY_DIR}/cache/usda/${usda} DESTINATION ${NORVANE_SHARE}/usda OPTIONAL)
endforeach()

# The package's documentation as Debian keeps it: the copyright file, the
# changelog and the manual pages, compressed without a time stamp.
set(NORVANE_DOC ${CMAKE_INSTALL_DATADIR}/doc/norvane)
install(FILES resources/copyright DESTINATION ${NORVANE_DOC})
set(NORVANE_MAINTAINER "Norvane <support@norvane.invalid>")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/CHANGELOG.md
            -DOUTPUT=${CMAKE_BINARY_DIR}/doc/changelog "-DMAINTAINER=${NORVANE_MAINTAINER}"
            -P ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
    VERBATIM)
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(doc ${CMAKE_BINARY_DIR}/doc/changelog ${PROJECT_SOURCE_DIR}/resources/man/norvane.1
            ${PROJECT_SOURCE_DIR}/resources/man/norvane-db.1)
    get_filename_component(name ${doc} NAME)
    if(name STREQUAL "changelog")
        set(destination ${NORVANE_DOC})
    else()
        set(destination ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
    set(compressed ${CMAKE_BINARY_DIR}/doc/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
        COMMAND sh -c "'${GZIP_PROGRAM}' -9nc '${doc}' > '${compressed}'"
        DEPENDS ${doc}
        VERBATIM)
    list(APPEND NORVANE_DOCS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
endforeach()
add_custom_target(norvane_docs ALL DEPENDS ${NORVANE_DOCS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Norvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cost and nutrients of every serving of your recipes")
# One string: separate strings would make a CMake list, whose ";" then
# starts the package description's lines.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Norvane Nutrient Calculator keeps a pantry of ingredients tied to the USDA\n"
    "nutrient database, writes recipes, collects them into meals and groups, and\n"
    "shows what each serving costs and contains: the cost per serving, the 45\n"
    "nutrients and a US Nutrition Facts label to save, print or copy. Recipes\n"
    "come in from MealMaster files and saved web pages, and norvane-db lists,\n"
    "reports and backs up the data from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NORVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# The platform plugins and the font the screens were laid out for.
# pxlib and libxlsxwriter are loaded at their first use, so the library
# scan does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, pxlib1, libxlsxwriter4")
# xdg-open hands exported spreadsheets and web addresses to the desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, gnome-keyring | kwalletmanager")
include(CPack)
