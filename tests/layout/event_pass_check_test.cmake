# The event-pass check (cmake/event_pass_check.cmake) over the objects of a small library built
# from event_pass_fixture/: a pass of events past the notifier spelt each way a window might,
# most of them compiled as one batch and the pointer alone, beside the notifier's own pass and
# modal dialogs, which it lets pass. It must fail, naming each file and nothing else.
#   cmake -DCHECK=<event_pass_check.cmake> -DFIXTURE=<event_pass_fixture folder> -DOBJECTS=<list>
#         -DNM=<nm> -DOBJDUMP=<objdump> -DTOP=<top source folder> -DTREE=<build tree> -P <this>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_report.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${FIXTURE} -DOBJECTS=${OBJECTS} -DNM=${NM} -DOBJDUMP=${OBJDUMP}
                        -DTOP=${TOP} -DTREE=${TREE} -P ${CHECK}
                ERROR_VARIABLE report RESULT_VARIABLE status)
set(expected
    "analysis/planted_form.cpp:7 refers to QCoreApplication::processEvents("
    # The call's name and its brackets on two lines: the file, at a line.
    "views/split_call_form.cpp:"
    "views/timer_wait_form.cpp:9 refers to QEventLoop::exec("
    "views/posted_close_form.cpp:4 refers to QCoreApplication::sendPostedEvents("
    "views/dispatcher_form.cpp:4 refers to QAbstractEventDispatcher::instance("
    # Taken into a variable: the object's own file, for want of a line.
    "views/pointer_form.cpp refers to QCoreApplication::processEvents(")
set(passed "qt_notifier" "modal_form" "::exec()")
check_report("event-pass check" "${status}" "${report}" expected passed)
