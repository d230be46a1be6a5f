# The include check (cmake/include_check.cmake) run over a small tree, include_fixture/, that
# breaks each of its rules, with includes spelled each way the compiler finds a file, beside
# includes it lets pass, and with a list of known module circles (known_circles.txt) that
# still close, close no more, close between fewer modules or have grown: it must fail,
# naming every fault and nothing else.
#   cmake -DCHECK=<include_check.cmake> -DFIXTURE=<include_fixture folder> -P <this>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_report.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${FIXTURE} "-DORDER=platform;low;store;high;chart;realtime"
                        -DKNOWN=${FIXTURE}/known_circles.txt -P ${CHECK}
                ERROR_VARIABLE report RESULT_VARIABLE status)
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
    # The same in a core folder, a header and a .cpp: a module circle anywhere, new or grown
    # from a known one, fails.
    "a circle between the modules platform/holds platform/notices: platform/holds.h includes platform/notices.h, platform/notices.cpp includes platform/holds.h"
    "a circle between the modules chart/readouts/caption chart/readouts/legend chart/readouts/scale: chart/readouts/caption.cpp includes chart/readouts/legend.h, chart/readouts/legend.cpp includes chart/readouts/scale.h, chart/readouts/scale.h includes chart/readouts/caption.h"
    # A known circle that closes between fewer of its modules, and one that closes no more:
    # the list must say so.
    "the known circle between the modules chart/frame chart/period chart/volume closes now between chart/frame chart/period alone: list these in its place (chart/frame.h includes chart/period.h, chart/period.cpp includes chart/frame.h)"
    "the known circle between the modules store/minute_files store/minute_loader closes no more: take it off the list"
    # Includes the compiler finds beside the file, below its folder or above it, and through
    # the include path in angle brackets.
    "realtime/screening/relative_engine.h includes realtime/screening/engine/day.h: realtime/screening/ comes before realtime/screening/engine/"
    "low/deep/far.cpp includes high/thing.h: low/deep/ comes before high/"
    "low/angle.h includes high/thing.h: low/ comes before high/"
    "stray/ has no place in the order of the folders")
# Nor a known circle that still closes, nor a circle between modules of two folders twice
# (the folders' circle names it).
set(passed "realtime/board/ comes before" "not/ours.h" "realtime/recording/tick_files" "store/daily_loader"
           "the modules high/" "the modules realtime/board")
check_report("include check" "${status}" "${report}" expected passed)
