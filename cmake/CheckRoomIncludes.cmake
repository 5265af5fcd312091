# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
#
# Fails when a source file of a room includes, in quotes, a header of a room it may not use (the
# Layout table of CONTRIBUTING.md). A quoted name is found as the compiler finds it: beside the
# including file, then in each folder of the rooms it may use. A file found elsewhere, or not at
# all, is an include across rooms.
#
#   cmake -DROOM=folder -DOTHERS=folder|... -DALLOWED=folder|... -DEXCEPTIONS=file=folder|...
#         -DSTAMP=file -P CheckRoomIncludes.cmake
#
# ROOM is the room's folder; OTHERS, folders inside it that are rooms of their own and not part of
# it; ALLOWED, the folders of the rooms it may use, itself included; EXCEPTIONS, files of the room
# with one more folder each may use.

foreach(variable ALLOWED OTHERS EXCEPTIONS)
    string(REPLACE "|" ";" ${variable} "${${variable}}")
endforeach()
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ROOM}/*.cpp" "${ROOM}/*.h")
set(failures "")
foreach(source IN LISTS sources)
    set(skip FALSE)
    foreach(other IN LISTS OTHERS)
        cmake_path(IS_PREFIX other "${source}" NORMALIZE inside)
        if(inside)
            set(skip TRUE)
        endif()
    endforeach()
    if(skip)
        continue()
    endif()
    set(allowed ${ALLOWED})
    foreach(exception IN LISTS EXCEPTIONS)
        string(REPLACE "=" ";" pair "${exception}")
        list(GET pair 0 file)
        list(GET pair 1 folder)
        if(source STREQUAL file)
            list(APPEND allowed "${folder}")
        endif()
    endforeach()
    cmake_path(GET source PARENT_PATH beside)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
        set(found "")
        foreach(folder IN ITEMS "${beside}" ${ALLOWED})
            if(NOT found AND EXISTS "${folder}/${name}")
                cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE found)
            endif()
        endforeach()
        set(permitted FALSE)
        if(found)
            cmake_path(GET found PARENT_PATH home)
            foreach(folder IN LISTS allowed)
                cmake_path(NORMAL_PATH folder)
                if(home STREQUAL folder)
                    set(permitted TRUE)
                endif()
            endforeach()
        endif()
        if(NOT permitted)
            string(APPEND failures "\n  ${source}: #include \"${name}\"")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "includes across rooms (see the Layout table in CONTRIBUTING.md):${failures}")
endif()
file(TOUCH "${STAMP}")
