# `cmake --install` gives bin/lumora with lib/lumora and share/lumora, which may be moved together anywhere.
# The sample newsstand and the other tools are not installed.

file(READ ${PROJECT_SOURCE_DIR}/resources/settings.json settings)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS resources/settings.json)
string(JSON LUMORA_IDENTIFIER GET ${settings} appIdentifier)
string(JSON LUMORA_URL_SCHEME GET ${settings} urlSchemes 0)
configure_file(cmake/lumora.desktop.in ${LUMORA_IDENTIFIER}.desktop @ONLY)

install(TARGETS lumora DESTINATION bin)
install(TARGETS web_engine DESTINATION lib/lumora)
install(DIRECTORY ${LUMORA_RESOURCE_DIR} DESTINATION share)
install(FILES resources/images/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${LUMORA_IDENTIFIER}.svg)
install(FILES ${PROJECT_BINARY_DIR}/${LUMORA_IDENTIFIER}.desktop DESTINATION share/applications)

# Desktops find the program for a scheme through this index. A package's own scripts update it after a staged install.
install(CODE [[
    find_program(update_index update-desktop-database)
    if(update_index AND "$ENV{DESTDIR}" STREQUAL "")
        execute_process(COMMAND ${update_index} ${CMAKE_INSTALL_PREFIX}/share/applications)
    elseif(NOT update_index)
        message(WARNING "update-desktop-database (desktop-file-utils) is missing, so desktops will not know which "
                        "program opens the app's addresses.")
    endif()
]])
