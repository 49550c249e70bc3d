# The tiers, from the bottom (README.md, "Tiers"). A library's folder gives its tier
# (garma_tier_of), and it may link only libraries already declared in its own tier or a
# lower one; the top CMakeLists.txt adds the folders from the bottom up, so a link can
# neither run up nor close a circle. A test program sits on top of its library and may
# link anything (TEST_LINKS).
set(GARMA_TIERS platform rows shell store logic report kit windows program)

function(garma_check_links name tier)
  list(FIND GARMA_TIERS ${tier} mine)
  if(mine EQUAL -1)
    message(FATAL_ERROR "${name}: no tier ${tier} (one of ${GARMA_TIERS})")
  endif()
  foreach(link ${ARGN})
    if(NOT link MATCHES "^garma_")
      continue()
    endif()
    if(NOT TARGET ${link})
      message(FATAL_ERROR "${name} (${tier}) links ${link}, which is not declared below it")
    endif()
    get_target_property(theirs ${link} GARMA_TIER)
    list(FIND GARMA_TIERS ${theirs} theirs)
    if(theirs GREATER mine)
      message(FATAL_ERROR "${name} (${tier}) links ${link}, which sits in a higher tier")
    endif()
  endforeach()
endfunction()

# Every library's folder, tier, declaration order and the libraries its code and its
# tests reach, for the include check (cmake/check_tiers.cmake, the test "tiers").
function(garma_write_tiers file)
  get_property(libs GLOBAL PROPERTY GARMA_LIBRARIES)
  set(text "set(GARMA_LIBRARIES ${libs})\n")
  set(order 0)
  foreach(lib ${libs})
    get_target_property(dir ${lib} GARMA_DIR)
    get_target_property(tier ${lib} GARMA_TIER)
    foreach(kind LINKS TEST_LINKS)
      get_target_property(todo ${lib} GARMA_${kind})
      if(NOT todo)
        set(todo)
      endif()
      set(reach)
      while(todo)
        list(POP_FRONT todo next)
        if(NOT next MATCHES "^garma_" OR NOT TARGET ${next} OR next IN_LIST reach)
          continue()
        endif()
        list(APPEND reach ${next})
        get_target_property(more ${next} GARMA_LINKS)
        if(more)
          list(APPEND todo ${more})
        endif()
      endwhile()
      set(reach_${kind} ${reach})
    endforeach()
    string(APPEND text "set(GARMA_DIR_${lib} ${dir})\nset(GARMA_TIER_${lib} ${tier})\n"
      "set(GARMA_ORDER_${lib} ${order})\nset(GARMA_REACH_${lib} ${reach_LINKS})\n"
      "set(GARMA_TEST_REACH_${lib} ${reach_TEST_LINKS})\n")
    math(EXPR order "${order} + 1")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# The tier of the library in FOLDER (relative to src/): the folder names it.
function(garma_tier_of folder out)
  if(folder STREQUAL "common" OR folder MATCHES "^platform(/|$)")
    set(tier platform)
  elseif(folder MATCHES "^(rows|shell|store)$")
    set(tier ${folder})
  elseif(folder STREQUAL "shell/page")
    set(tier kit)  # the page kit: Qt pieces of every area's windows, over the data module
  elseif(folder MATCHES "^(cli|app)$")
    set(tier program)
  elseif(folder MATCHES "/report$")
    set(tier report)
  elseif(folder MATCHES "/ui$")
    set(tier windows)
  elseif(NOT folder MATCHES "/")
    set(tier logic)  # an area's own folder: calc, entry, pool, tools, booklet, plant
  else()
    message(FATAL_ERROR "src/${folder}: no tier for this folder (cmake/garma.cmake)")
  endif()
  set(${out} ${tier} PARENT_SCOPE)
endfunction()

# The headers nearly every file of a target includes, precompiled: the standard
# library's, Qt's as far as the target reaches Qt through its links (each one's links
# followed down), and GoogleTest's for a test program. Most of a file's compile time was
# spent reading them again. The precompiled header is made once per kind of target, not
# per target: a small donor target per Qt level (none, Core, Gui, Widgets), library or
# test program, makes it and every target of that kind reuses it (REUSE_FROM). The
# donor compiles with the flags of its kind (Qt's position-independent code, GoogleTest's
# definitions); GCC refuses a header made with other flags, and -Winvalid-pch, which
# CMake adds, makes that a warning, so the test build fails on it.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them: it shows a file that leans
# on them instead of including what it uses.
set(GARMA_PCH_STD <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <sstream> <stdexcept> <string> <string_view> <utility>
    <vector>)
set(GARMA_PCH_CORE <QCoreApplication> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString>
    <QStringList>)
set(GARMA_PCH_GUI <QColor> <QFont> <QFontMetrics> <QGuiApplication> <QImage> <QPainter>
    <QPainterPath>)
set(GARMA_PCH_WIDGETS <QApplication> <QComboBox> <QFrame> <QHBoxLayout> <QKeyEvent> <QLabel>
    <QLineEdit> <QPushButton> <QVBoxLayout> <QWidget>)

# Every target LINKS reaches, its own links followed down (garma_ libraries give theirs
# in GARMA_LINKS).
function(garma_link_closure out)
  set(todo ${ARGN})
  set(seen)
  while(todo)
    list(POP_FRONT todo next)
    if(next IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${next})
    if(next MATCHES "^garma_" AND TARGET ${next})
      get_target_property(more ${next} GARMA_LINKS)
      if(more)
        list(APPEND todo ${more})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# garma_precompile(<target> lib|test <links>...): TARGET reuses the precompiled header of
# its kind (made on first use).
function(garma_precompile target kind)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  garma_link_closure(reach ${ARGN})
  set(level std)
  set(qt)
  set(headers ${GARMA_PCH_STD})
  if(reach MATCHES "Qt6::")
    set(level core)
    set(qt Qt6::Core)
    list(APPEND headers ${GARMA_PCH_CORE})
  endif()
  if(Qt6::Gui IN_LIST reach OR Qt6::Widgets IN_LIST reach OR Qt6::PrintSupport IN_LIST reach)
    set(level gui)
    set(qt Qt6::Gui)
    list(APPEND headers ${GARMA_PCH_GUI})
  endif()
  if(Qt6::Widgets IN_LIST reach OR Qt6::PrintSupport IN_LIST reach)
    set(level widgets)
    set(qt Qt6::Widgets)
    list(APPEND headers ${GARMA_PCH_WIDGETS})
  endif()
  set(donor garma_pch_${level}_${kind})
  if(NOT TARGET ${donor})
    set(source ${CMAKE_BINARY_DIR}/pch/${donor}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// Makes the precompiled header its kind of target reuses (cmake/garma.cmake).\n")
    endif()
    if(kind STREQUAL "test")
      # A test program is an executable: so is its donor, so both compile with the same
      # code model.
      if(NOT EXISTS ${source}.main.cpp)
        file(WRITE ${source}.main.cpp "int main() { return 0; }\n")
      endif()
      add_executable(${donor} EXCLUDE_FROM_ALL ${source} ${source}.main.cpp)
      target_link_libraries(${donor} PRIVATE ${qt} GTest::gtest GTest::gmock)
      list(APPEND headers <gtest/gtest.h>)
    else()
      add_library(${donor} STATIC EXCLUDE_FROM_ALL ${source})
      target_link_libraries(${donor} PRIVATE ${qt})
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# garma_library(<name> [QT] [LINKS <targets>...] [TEST_LINKS <targets>...])
#
# One folder = one library. Every *.cpp in the folder is a source except
# *_test.cpp (collected into <name>_tests, run by CTest) and *_main.cpp.
# A folder `ui/` under a program area holds its Qt windows and is a library of its own
# (declared with QT), so the pure calculation libraries never link Qt; `report/` holds
# its printed report. The folder gives the library's tier (garma_tier_of).
function(garma_library name)
  cmake_parse_arguments(ARG "QT" "DIR" "LINKS;TEST_LINKS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  file(GLOB mains CONFIGURE_DEPENDS ${ARG_DIR}/*_main.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(mains)
    list(REMOVE_ITEM sources ${mains})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${ARG_DIR})
  garma_tier_of(${folder} tier)
  garma_check_links(${name} ${tier} ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES GARMA_DIR "${folder}" GARMA_TIER ${tier}
    GARMA_LINKS "${ARG_LINKS}" GARMA_TEST_LINKS "${ARG_TEST_LINKS}")
  set_property(GLOBAL APPEND PROPERTY GARMA_LIBRARIES ${name})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(ARG_LINKS)
    target_link_libraries(${name} ${scope} ${ARG_LINKS})
  endif()
  if(sources)
    garma_precompile(${name} lib ${ARG_LINKS})
  endif()
  if(GARMA_TESTS AND tests)
    add_executable(${name}_tests ${tests} ${CMAKE_SOURCE_DIR}/tests/leak_suppressions.cpp)
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
    # Test helpers shared by every test program (tests/*.h).
    target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name}_tests PRIVATE
      GARMA_SHARED_DIR="${GARMA_SHARED_DIR}"
      GARMA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      GARMA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(ARG_QT)
      set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
    endif()
    # GoogleTest's headers, the heaviest a test file reads, precompiled with the rest.
    # (Not a unity build: test files keep helpers of the same name in their anonymous
    # namespaces, and which files share a batch shifts as files are added.)
    garma_precompile(${name}_tests test ${name} ${ARG_LINKS} ${ARG_TEST_LINKS})
    add_test(NAME ${name} COMMAND ${name}_tests)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
