# One static library per source folder: qarn_<folder> holds the core (no Qt Widgets),
# qarn_<folder>_ui holds the windows (files named *_form.cpp). Sources are found by glob,
# so adding a file never needs an edit here.
#
# Each folder links the libraries of the folders before it in QARN_FOLDERS, so that a
# folder may use everything built earlier and nothing built later.
set(QARN_CORE_LIBS "")
set(QARN_UI_LIBS "")

# Most of a source file's compile time went to parsing the standard headers (and in a window,
# Qt's) that nearly every file includes. Each kind of library parses them once, into a
# precompiled header that every file starts from: the first library of the kind builds it and
# the others, compiled with the same flags, reuse it.
set(QARN_CORE_PRECOMPILED <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map>
    <memory> <optional> <set> <span> <stdexcept> <string> <string_view> <system_error> <utility>
    <vector>)
set(QARN_UI_PRECOMPILED ${QARN_CORE_PRECOMPILED} <QApplication> <QCheckBox> <QCloseEvent>
    <QComboBox> <QDialog> <QEvent> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent>
    <QLabel> <QLineEdit> <QMenu> <QMenuBar> <QMouseEvent> <QPainter> <QPointer> <QProgressBar>
    <QPushButton> <QRadioButton> <QScrollBar> <QTabWidget> <QTableWidget> <QTimer> <QVBoxLayout>
    <QWidget>)

# The compile cache hashes a precompiled header's checksum, which this launcher writes beside
# it, in place of the header itself.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CCACHE_PROGRAM)
  set(QARN_PCH_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/pch_launcher.sh ${CCACHE_PROGRAM})
else()
  set(QARN_PCH_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The test tree, which CI builds cold, is the one built with the sanitizers.
set(QARN_SANITIZED_TREE OFF)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(QARN_SANITIZED_TREE ON)
endif()

# In the test tree a library in this list compiles its files QARN_UNITY_BATCH at a time as one
# unit, so that the program's own headers, and the templates they instantiate, are parsed and
# compiled once a batch rather than once a file. A library joins once no two of its files
# declare a file-local name alike, so that adding a file, which shifts the batches, never
# breaks the build, and no file-local name is one a header declares (a function,
# variable, constant or type) that another file uses, which a batch would bind to the
# file-local one, no file leaves a macro or a pragma in force, and no file's using at namespace
# scope reaches another file's lookup: qarn_unity_helpers_check
# (cmake/unity_helpers.cmake), a build step of each library, stops the build on any. The optimised
# tree compiles file by file, as before. The window libraries stay out: their batches, written
# inside the source tree (cmake/relocatable_unity.cmake), would hide each window's header from
# the meta-object compiler.
set(QARN_UNITY_LIBRARIES qarn_platform qarn_common qarn_settings qarn_store qarn_indicators
    qarn_picking qarn_chart qarn_minutechart qarn_trades qarn_analysis qarn_views qarn_app)
set(QARN_UNITY_BATCH 16)

include(${CMAKE_CURRENT_LIST_DIR}/unity_helpers.cmake)

function(qarn_unity_build target)
  if(target IN_LIST QARN_UNITY_LIBRARIES)
    string(REGEX REPLACE "^qarn_" "" folder ${target})
    qarn_unity_helpers_check(${target} HEADERS ${CMAKE_SOURCE_DIR}/src)
  endif()
  if(QARN_SANITIZED_TREE AND target IN_LIST QARN_UNITY_LIBRARIES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QARN_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # g++ takes a source file included into a batch for a header, and warns of each of its
      # classes that holds a type of the file's own unnamed namespace.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

function(qarn_precompiled_headers target kind)
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${QARN_PCH_LAUNCHER}")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without its build time, so that the compile cache can serve it.
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  get_property(owner GLOBAL PROPERTY QARN_${kind}_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${QARN_${kind}_PRECOMPILED})
    set_property(GLOBAL PROPERTY QARN_${kind}_PCH_OWNER ${target})
  endif()
endfunction()

function(qarn_folder folder)
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER all_sources EXCLUDE REGEX "/main\\.cpp$")
  set(core_sources ${all_sources})
  list(FILTER core_sources EXCLUDE REGEX "_form\\.cpp$|/qt_[^/]*\\.cpp$")
  set(ui_sources ${all_sources})
  list(FILTER ui_sources INCLUDE REGEX "_form\\.cpp$|/qt_[^/]*\\.cpp$")

  set(core qarn_${folder})
  if(core_sources)
    add_library(${core} STATIC ${core_sources})
    qarn_precompiled_headers(${core} CORE)
    qarn_unity_build(${core})
  else()
    add_library(${core} INTERFACE)
  endif()
  get_target_property(core_type ${core} TYPE)
  set(scope PUBLIC)
  if(core_type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${core} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${core} ${scope} ${QARN_CORE_LIBS})
  if(folder STREQUAL "platform")
    target_link_libraries(${core} ${scope} CURL::libcurl ${CMAKE_DL_LIBS})
  endif()
  if(folder STREQUAL "app" OR folder STREQUAL "realtime")
    # The logon's password verifier (salted, slow hash) and the relay's message codes.
    pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
    target_link_libraries(${core} ${scope} PkgConfig::SODIUM)
  endif()

  set(ui qarn_${folder}_ui)
  if(ui_sources)
    add_library(${ui} STATIC ${ui_sources})
    set_target_properties(${ui} PROPERTIES AUTOMOC ON)
    # Qt's headers come first in a window's file now, so its keyword macros would swallow the
    # core's own words (a field named slots); the windows spell them Q_SLOTS and Q_EMIT.
    target_compile_definitions(${ui} PRIVATE QT_NO_KEYWORDS)
    qarn_precompiled_headers(${ui} UI)
    qarn_unity_build(${ui})
    target_link_libraries(${ui} PUBLIC ${core} ${QARN_UI_LIBS}
                          Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network)
    if(folder STREQUAL "platform")
      # Only the sound player plays through Qt Multimedia.
      target_link_libraries(${ui} PUBLIC Qt6::Multimedia)
    endif()
    set(QARN_UI_LIBS ${QARN_UI_LIBS} ${ui} PARENT_SCOPE)
  endif()
  set(QARN_CORE_LIBS ${QARN_CORE_LIBS} ${core} PARENT_SCOPE)
endfunction()
