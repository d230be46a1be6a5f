# Checks that no source below SOURCE lets window events through by itself: a pass of events
# (processEvents) is made only by the windows' notifier (platform/qt_notifier.cpp), whose
# yields a run's hold covers and the test programs watch. Fails naming each place.
#
#   cmake -DSOURCE=<src folder> -P event_pass_check.cmake

cmake_minimum_required(VERSION 3.25)

set(notifier platform/qt_notifier.cpp)
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*.h ${SOURCE}/*.cpp)
set(found "")
foreach(path IN LISTS files)
  if(path STREQUAL notifier)
    continue()
  endif()
  file(STRINGS ${SOURCE}/${path} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "processEvents[ \t]*\\(" AND NOT line MATCHES "^[ \t]*//")
      string(APPEND found "\n  ${path}:${number}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "events passed outside the notifier's yield, which a run's hold covers:${found}")
endif()
