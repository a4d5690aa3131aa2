# Gathers resources/, the fonts and the hyphenation dictionary in share/lumora, beside bin/.

set(LUMORA_RESOURCE_DIR ${PROJECT_BINARY_DIR}/share/lumora)
set(copied_resources)

macro(_lumora_resource source name)
    add_custom_command(OUTPUT ${LUMORA_RESOURCE_DIR}/${name} DEPENDS ${source} COMMENT "Copying ${name}"
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${LUMORA_RESOURCE_DIR}/${name} VERBATIM)
    list(APPEND copied_resources ${LUMORA_RESOURCE_DIR}/${name})
endmacro()

macro(_lumora_packaged_resource file name)
    find_file(LUMORA_FILE_${file} ${file} REQUIRED
        PATHS /usr/share PATH_SUFFIXES fonts/opentype/inter fonts/truetype/charis hyphen)
    _lumora_resource(${LUMORA_FILE_${file}} ${name})
endmacro()

file(GLOB_RECURSE own_resources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources resources/*)
foreach(name IN LISTS own_resources)
    _lumora_resource(${PROJECT_SOURCE_DIR}/resources/${name} ${name})
endforeach()

foreach(face Thin ExtraLight Light Regular Italic Medium SemiBold Bold)
    _lumora_packaged_resource(Inter-${face}.otf Inter-${face}.otf)
endforeach()
foreach(face Regular Italic Bold BoldItalic)
    _lumora_packaged_resource(CharisSIL-${face}.ttf CharisSIL-${face}.ttf)
endforeach()
_lumora_packaged_resource(hyph_nb_NO.dic Hyphenate.bundle/hyph_nb_NO.dic)

add_custom_target(resources ALL DEPENDS ${copied_resources})
