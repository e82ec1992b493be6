# The same files as the GResource bundle, built into the Windows executable by windres: the
# PNGs as resources of type "PNG" and the dialog templates as type "TEMPLATE", each by its
# number; the icon as icon group 128; the version information and the manifest. The list of
# files is the GResource manifest's, so the two builds always carry the same resources.
file(STRINGS ${manifest} listed REGEX "<file>")
set(RESOURCE_LINES "")
set(resource_files "")
foreach(line IN LISTS listed)
    string(REGEX REPLACE ".*<file>(.*)</file>.*" "\\1" file "${line}")
    list(APPEND resource_files ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    get_filename_component(number "${file}" NAME_WE)
    if(file MATCHES "^png/")
        string(APPEND RESOURCE_LINES "${number} PNG \"${CMAKE_CURRENT_SOURCE_DIR}/${file}\"\n")
    elseif(file MATCHES "^dialogs/")
        string(APPEND RESOURCE_LINES
               "${number} TEMPLATE \"${CMAKE_CURRENT_SOURCE_DIR}/${file}\"\n")
    endif()
endforeach()

# An icon group is a directory of icons; a PNG icon is the PNG file itself, and the directory
# records its size.
set(ICON_PNG ${CMAKE_CURRENT_SOURCE_DIR}/icon/128.png)
file(SIZE ${ICON_PNG} ICON_PNG_SIZE)
set(MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/MicroGameClient.manifest)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ICON_PNG} ${manifest})

configure_file(resources.rc.in ${CMAKE_CURRENT_BINARY_DIR}/resources.rc @ONLY)
add_library(resources OBJECT ${CMAKE_CURRENT_BINARY_DIR}/resources.rc)
# windres reads the files when it runs; a changed picture rebuilds the resources.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/resources.rc PROPERTIES
                            OBJECT_DEPENDS "${resource_files};${MANIFEST}")
