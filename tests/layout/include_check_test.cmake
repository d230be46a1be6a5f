# The include check (cmake/include_check.cmake) run over a small tree, include_fixture/, that
# breaks each of its rules, with includes spelled each way the compiler finds a file, beside
# includes it lets pass: it must fail, naming every fault and nothing else.
#   cmake -DCHECK=<include_check.cmake> -DFIXTURE=<include_fixture folder> -P <this>
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${FIXTURE} "-DORDER=low;high;realtime" -P ${CHECK}
                ERROR_VARIABLE report RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "the include check passed a tree that breaks its rules")
endif()
string(REGEX REPLACE "[ \n]+" " " report "${report}")
set(expected
    "low/early.h includes high/thing.h: low/ comes before high/"
    "high/thing.cpp includes high/thing_form.h: a core file includes a window's"
    "realtime/feed/feed.cpp includes realtime/board/board.h: realtime/feed/ comes before realtime/board/"
    "realtime/screening/screening_state.h includes realtime/screening/engine/day.h: realtime/screening/ comes before realtime/screening/engine/"
    "a circle between realtime/board realtime/feed:"
    "a circle between realtime/screening realtime/screening/engine:"
    "a circle between high/a high/b: high/a/x.h includes high/b/y.h, high/b/y.cpp includes high/a/x.h"
    # Two modules of one real-time folder, a header with its .cpp each, whose .cpp files
    # include each other's header.
    "a circle between the modules realtime/recording/minute_store realtime/recording/tick_writer: realtime/recording/minute_store.cpp includes realtime/recording/tick_writer.h, realtime/recording/tick_writer.cpp includes realtime/recording/minute_store.h"
    # Includes the compiler finds beside the file, below its folder or above it, and through
    # the include path in angle brackets.
    "realtime/screening/relative_engine.h includes realtime/screening/engine/day.h: realtime/screening/ comes before realtime/screening/engine/"
    "low/deep/far.cpp includes high/thing.h: low/deep/ comes before high/"
    "low/angle.h includes high/thing.h: low/ comes before high/"
    "stray/ has no place in the order of the folders")
foreach(fault IN LISTS expected)
  string(FIND "${report}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the include check did not report \"${fault}\":\n${report}")
  endif()
endforeach()
foreach(passed "realtime/board/ comes before" "not/ours.h" "realtime/recording/tick_files")
  string(FIND "${report}" "${passed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the include check reported \"${passed}\", which it lets pass:\n${report}")
  endif()
endforeach()
