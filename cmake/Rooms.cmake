# The rooms of the tree and whom each may include (the core, plain C++, may be
# included by all; it includes nothing but itself). Every target of a room runs this
# check before it compiles, so an include that runs back up (a window header from the
# picture readers, a Qt-free core reaching for a reader) fails the build.
set(RAVNALO_ROOM_core core)
# Inside the core, its rooms by concern, each above those it may include.
# The language the texts are shown in lies beneath them all.
set(RAVNALO_ROOM_core/language core/language)
set(RAVNALO_ROOM_core/numbers core/numbers core/language)
set(RAVNALO_ROOM_core/geometry core/geometry core/numbers core/language)
set(RAVNALO_ROOM_core/views core/views core/numbers core/language)
set(RAVNALO_ROOM_core/record core/record core/geometry core/views core/numbers core/language)
set(RAVNALO_ROOM_core/walk core/walk core/record core/geometry core/views core/numbers
    core/language)
set(RAVNALO_ROOM_files files)
# Vector files through GDAL: the core's geometry beneath them.
set(RAVNALO_ROOM_vectors vectors core/geometry core/numbers core/language)
# The readers need the view alone of the core.
set(RAVNALO_ROOM_pictures pictures files core/views core/numbers core/language)
# The lab file over the core, written and read safely.
set(RAVNALO_ROOM_labs labs core files)
set(RAVNALO_ROOM_forms forms core pictures files vectors labs)
set(RAVNALO_ROOM_app app forms core pictures files vectors labs)

# ravnalo_check_rooms(target [folder]): the room is the folder's, by default the one the
# target is declared in; a room of the core names its folder ("core/walk"), and all of that
# folder's headers are checked with the target's sources.
function(ravnalo_check_rooms target)
    if(ARGC GREATER 1)
        set(where ${ARGV1})
    else()
        file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    string(REGEX REPLACE "/.*" "" room "${where}")
    if(room STREQUAL "core")
        string(REGEX REPLACE "^(core/[^/]*).*" "\\1" room "${where}")
    endif()
    if(NOT DEFINED RAVNALO_ROOM_${room})
        message(FATAL_ERROR "${target}: ${room}/ is no room of the tree")
    endif()
    get_target_property(sources ${target} SOURCES)
    # The headers beside the sources belong to the room too.
    set(folders ${PROJECT_SOURCE_DIR}/${where})
    foreach(source IN LISTS sources)
        if(NOT IS_ABSOLUTE ${source})
            set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        endif()
        get_filename_component(folder ${source} DIRECTORY)
        list(APPEND folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
        list(APPEND sources ${headers})
    endforeach()
    list(REMOVE_DUPLICATES sources)
    set(checked)
    foreach(source IN LISTS sources)
        if(NOT IS_ABSOLUTE ${source})
            set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        endif()
        # Files the build writes belong to no room.
        if(source MATCHES "^${PROJECT_SOURCE_DIR}/" AND NOT source MATCHES "^${PROJECT_BINARY_DIR}/")
            list(APPEND checked ${source})
        endif()
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.rooms)
    string(REPLACE ";" "," allowed "${RAVNALO_ROOM_${room}}")
    string(REPLACE ";" "," files "${checked}")
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DROOM=${room} -DALLOWED=${allowed} -DFILES=${files}
                -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_rooms.cmake
        DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/check_rooms.cmake
        COMMENT "Checking what ${target} includes"
        VERBATIM)
    add_custom_target(${target}_rooms DEPENDS ${stamp})
    add_dependencies(${target} ${target}_rooms)
endfunction()
