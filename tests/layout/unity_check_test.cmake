# The batch check of cmake/unity_helpers.cmake over the small library of unity_fixture/: a
# header, period_chart.cpp that uses its names, and one more file a case. Each case must give
# exactly the faults it lists, and the files with names of their own none.
#   cmake -DCHECK=<unity_helpers.cmake> -DFIXTURE=<unity_fixture folder> -P <this>
cmake_minimum_required(VERSION 3.25)
include(${CHECK})
set(CMAKE_SOURCE_DIR ${FIXTURE})  # the files named relative to it

set(used "a name a header declares and period_chart.cpp uses")
set(attributed_function "attributed_function.cpp declares a file-local pricegridstep, ${used}")
set(static_function "static_function.cpp declares a file-local pricegridstep, ${used}")
set(variable "variable.cpp declares a file-local chartstate, ${used}")
set(constant "constant.cpp declares a file-local gridlines, ${used}")
set(type "type.cpp declares a file-local framekind, ${used}")
set(second_helpers "")
set(twice_declared "first_helpers.cpp and twice_declared.cpp both declare a file-local Lines"
                   "first_helpers.cpp and twice_declared.cpp both declare a file-local framelines")

set(failures "")
foreach(case attributed_function static_function variable constant type second_helpers twice_declared)
  set(sources period_chart.cpp ${case}.cpp)
  if(case MATCHES "helpers|twice")
    set(sources period_chart.cpp first_helpers.cpp ${case}.cpp)
  endif()
  list(TRANSFORM sources PREPEND ${FIXTURE}/)
  qarn_unity_names_faults(faults SOURCES ${sources} HEADERS ${FIXTURE}/chart_frame.h)
  if(NOT "${faults}" STREQUAL "${${case}}")
    list(JOIN faults "\n    " found)
    list(APPEND failures "${case}: found\n    ${found}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " failures)
  message(FATAL_ERROR "The batch check read the fixture wrongly:\n  ${failures}")
endif()
