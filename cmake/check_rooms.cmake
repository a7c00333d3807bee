cmake_minimum_required(VERSION 3.25)
# Fails when a file of ROOM includes a project header from a room not in ALLOWED.
# Project headers are the quoted includes that name a room's folder.
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" files "${FILES}")
set(rooms core files vectors pictures forms app tests bench fuzz)
set(faults)
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^/\"]*)/.*$" "\\1" target_room "${line}")
        # An include of the core's names its room by concern too: "core/walk/...".
        string(REGEX REPLACE "^[^\"]*\"(core/[^/\"]*)/.*$" "\\1" core_room "${line}")
        if(target_room IN_LIST rooms AND NOT target_room IN_LIST allowed
           AND NOT (target_room STREQUAL "core" AND core_room IN_LIST allowed))
            list(APPEND faults "${file}: ${line}")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " listed)
    message(FATAL_ERROR "${ROOM}/ may include only ${ALLOWED}:\n  ${listed}")
endif()
file(WRITE ${STAMP} "")
