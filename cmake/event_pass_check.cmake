# Checks that no source below SOURCE lets window events through by itself: a pass of events is
# made only by the windows' notifier (platform/qt_notifier.cpp), whose yields a run's hold
# covers and the test programs watch. It reads what the compiler made, not how the source
# spells it: each object file built from SOURCE that refers to a function that passes events
# (processEvents or sendPostedEvents of the application, anything of a local QEventLoop or of
# the event dispatcher) is a fault, whether the source calls it on one line or two, runs a
# loop until a timer quits it or takes the function's address. A modal dialog's or a menu's
# exec() is their own and passes. Fails naming each source file, with its line where the
# object's line tables give it (a batch of files compiled as one unit too), else the files
# the object was compiled from.
#
#   cmake -DSOURCE=<src folder> -DOBJECTS=<file naming one object file a line> -DNM=<nm>
#         -DOBJDUMP=<objdump> -DTOP=<top source folder> -DTREE=<build tree> -P event_pass_check.cmake

cmake_minimum_required(VERSION 3.25)

set(notifier platform/qt_notifier.cpp)
# The beginnings of the demangled names of the functions that pass events.
set(passing "(QCoreApplication::(processEvents|sendPostedEvents|eventDispatcher)\\(|QEventLoop::|QAbstractEventDispatcher::|QThread::eventDispatcher\\()")
cmake_path(RELATIVE_PATH SOURCE BASE_DIRECTORY ${TOP} OUTPUT_VARIABLE source_inside)

# The path below SOURCE of the file the line tables name as `named`, or "": the tables may
# name it from another checkout of the tree (the compile cache serves objects made there), so
# the part after SOURCE's own place in the tree counts.
function(own_file named out)
  cmake_path(NORMAL_PATH named OUTPUT_VARIABLE rest)
  set(rest "/${rest}")
  set(found "")
  while(TRUE)
    string(FIND "${rest}" "/${source_inside}/" at)
    if(at EQUAL -1)
      break()
    endif()
    string(LENGTH "/${source_inside}/" skip)
    math(EXPR at "${at} + ${skip}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    if(EXISTS ${SOURCE}/${rest} AND NOT IS_DIRECTORY ${SOURCE}/${rest})
      set(found "${rest}")
      break()
    endif()
    set(rest "/${rest}")
  endwhile()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The files below SOURCE that the object was compiled from, apart by ", ": the source its path
# names (CMakeFiles/<target>.dir/<source>.o, the source below the target's folder or, when
# generated, its build folder), or the files a batch of the tree includes.
function(object_sources object out)
  set(files "")
  if(object MATCHES "^(.*)/CMakeFiles/[^/]+\\.dir/(.*)\\.o$")
    set(built "${CMAKE_MATCH_1}")
    set(inside "${CMAKE_MATCH_2}")
    cmake_path(RELATIVE_PATH built BASE_DIRECTORY ${TREE} OUTPUT_VARIABLE folder)
    cmake_path(APPEND TOP ${folder} ${inside} OUTPUT_VARIABLE written)
    if(EXISTS ${written})
      list(APPEND files ${written})
    elseif(EXISTS ${built}/${inside})
      file(STRINGS ${built}/${inside} included REGEX "^#include \"")
      foreach(line IN LISTS included)
        string(REGEX REPLACE "^#include \"([^\"]*)\".*" "${TOP}/\\1" path "${line}")
        list(APPEND files ${path})
      endforeach()
    endif()
  endif()
  set(names "")
  foreach(path IN LISTS files)
    own_file(${path} own)
    if(NOT own STREQUAL "")
      list(APPEND names ${own})
    endif()
  endforeach()
  if(names STREQUAL "")
    set(names ${object})
  endif()
  list(JOIN names ", " names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The lines of objdump's listing of the object with `options` that match `pattern`.
function(listed object options pattern out)
  string(MD5 name "${object}")
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/event_pass_${name}.txt)
  execute_process(COMMAND ${OBJDUMP} ${options} ${object} OUTPUT_FILE ${listing} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${object}")
  endif()
  file(STRINGS ${listing} lines REGEX "${pattern}")
  file(REMOVE ${listing})
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Appends to `found` the places where the object refers to a function that passes events:
# each call or address in its code at the line the line tables give, taken to the last line
# of a file below SOURCE in the function where that line is in a header of Qt's or missing
# (the function's cold path, split off, has none); a reference
# with no such line (from the object's data, or without line tables) at the files the object
# was compiled from.
function(object_places object)
  # The start of each function, each line of the line tables and each reference in the code.
  listed(${object} "-d;-l;-r;-C;--no-show-raw-insn"
         "^[0-9a-f]+ <.*>:$|^[^ \t].*:[0-9]+( \\(discriminator [0-9]+\\))?$|^[ \t]+[0-9a-f]+: R_[A-Z0-9_]+[ \t]+${passing}"
         lines)
  set(place "")
  set(own "")
  set(function "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
      # A part the compiler split off a function (its cold path) takes the function's file.
      string(REGEX REPLACE "( \\[clone [^]]*\\])+$" "" function "${CMAKE_MATCH_1}")
      string(MD5 function "${function}")
      set(place "")
      set(own "${own_${function}}")
    elseif(line MATCHES "^([^ \t].*):([0-9]+)( \\(discriminator [0-9]+\\))?$")
      own_file("${CMAKE_MATCH_1}" file)
      if(file STREQUAL "")
        set(place "")
      else()
        set(place "${file}:${CMAKE_MATCH_2}")
        set(own "${place}")
        set(own_${function} "${place}")
      endif()
    elseif(line MATCHES "^[ \t]+[0-9a-f]+: R_[A-Z0-9_]+[ \t]+(.*)$")
      string(REGEX REPLACE "[-+]0x[0-9a-f]+$" "" symbol "${CMAKE_MATCH_1}")
      if(NOT place STREQUAL "")
        set(at "${place}")
      elseif(NOT own STREQUAL "")
        set(at "${own}")
      else()
        object_sources(${object} at)
      endif()
      if(NOT at MATCHES "^${notifier}(:|$)")
        list(APPEND found "${at} refers to ${symbol}")
      endif()
    endif()
  endforeach()
  # The references from the object's data (a function's address kept in a variable), by the
  # section each lies in.
  listed(${object} "-r;-C" "^RELOCATION RECORDS FOR |^[0-9a-f]+ R_[A-Z0-9_]+ +${passing}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^RELOCATION RECORDS FOR \\[([^]]*)\\]")
      set(section "${CMAKE_MATCH_1}")
    elseif(NOT section MATCHES "^\\.text" AND line MATCHES "^[0-9a-f]+ R_[A-Z0-9_]+ +(.*)$")
      string(REGEX REPLACE "[-+]0x[0-9a-f]+$" "" symbol "${CMAKE_MATCH_1}")
      object_sources(${object} at)
      if(NOT at STREQUAL notifier)
        list(APPEND found "${at} refers to ${symbol}")
      endif()
    endif()
  endforeach()
  set(found "${found}" PARENT_SCOPE)
endfunction()

# The object files alone (a target's objects hold its precompiled header too).
file(STRINGS ${OBJECTS} objects REGEX "\\.o$")
set(found "")
set(missing "")
foreach(object IN LISTS objects)
  if(NOT EXISTS ${object})
    list(APPEND missing ${object})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "the object files are not built:\n  ${missing}")
endif()

# The undefined symbols of every object at once, then a closer look at those that refer to a
# function that passes events.
string(MD5 name "${OBJECTS}")
set(undefined ${CMAKE_CURRENT_BINARY_DIR}/event_pass_${name}.txt)
execute_process(COMMAND ${NM} -A -C -u ${objects} OUTPUT_FILE ${undefined} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read the object files")
endif()
file(STRINGS ${undefined} lines REGEX "^.*\\.o:[ \t]+U ${passing}")
file(REMOVE ${undefined})
set(referring "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^(.*\\.o):" object "${line}")
  list(APPEND referring ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES referring)
foreach(object IN LISTS referring)
  object_places(${object})
endforeach()

list(REMOVE_DUPLICATES found)
if(found)
  list(JOIN found "\n  " found)
  message(FATAL_ERROR "events passed outside the notifier's yield, which a run's hold covers:\n  ${found}")
endif()
