# Build helpers shared by every folder.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(VOLTRIM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VOLTRIM_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library gets the fuzzer's coverage counters and the sanitizers; only
  # the targets link libFuzzer's main (voltrim_add_fuzzer).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(VOLTRIM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The floors of the libraries, from the block of ARCHITECTURE.md that the layer
# check reads: VOLTRIM_FLOOR_<folder> is the floor of each folder, and
# VOLTRIM_WIDGETS_FROM_FLOOR the lowest floor that may use QtWidgets.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/ARCHITECTURE.md)
file(STRINGS ${CMAKE_SOURCE_DIR}/ARCHITECTURE.md floor_lines REGEX "^(floor [0-9]+|widgets from floor):")
foreach(line ${floor_lines})
  if(line MATCHES "^floor ([0-9]+):(.*)$")
    set(floor ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "[A-Za-z0-9_]+" folders "${CMAKE_MATCH_2}")
    foreach(folder ${folders})
      set(VOLTRIM_FLOOR_${folder} ${floor})
    endforeach()
  elseif(line MATCHES "^widgets from floor: *([0-9]+)")
    set(VOLTRIM_WIDGETS_FROM_FLOOR ${CMAKE_MATCH_1})
  endif()
endforeach()

# voltrim_library(<name> [FOLDERS ...] [LIBS ...]): one static library from every
# source file of the calling folder (and of the given subfolders) but main.cpp;
# the target is named voltrim_<name>.
function(voltrim_library name)
  cmake_parse_arguments(L "" "" "FOLDERS;LIBS" ${ARGN})
  set(patterns "")
  foreach(dir . ${L_FOLDERS})
    foreach(ext cpp h ui qrc)
      list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.${ext})
    endforeach()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    # A folder whose first sources have not come yet still names what it will use.
    add_library(voltrim_${name} INTERFACE)
    target_link_libraries(voltrim_${name} INTERFACE ${L_LIBS})
    return()
  endif()
  add_library(voltrim_${name} STATIC ${sources})
  target_link_libraries(voltrim_${name} PUBLIC ${L_LIBS})
endfunction()

# voltrim_without_asan(<target>): the target built and linked without
# AddressSanitizer and the fuzzer's coverage; the undefined-behaviour checks
# stay.
function(voltrim_without_asan target)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(TRANSFORM options REPLACE "^(-fsanitize=.*)address,(.*)$" "\\1\\2")
      list(TRANSFORM options REPLACE "^-fsanitize=fuzzer-no-link,(.*)$" "-fsanitize=\\1")
      set_target_properties(${target} PROPERTIES ${property} "${options}")
    endif()
  endforeach()
endfunction()

# What the sanitizers do in every test. Allocation stacks are unwound through
# frame pointers: Qt's libraries have none, so a stack stops at the first Qt
# frame, but unwinding in full made every allocation several times dearer.
# The leak check does not follow the thread-local blocks of libraries loaded
# at run time: Debian 12's sanitizer kept such a block of the main thread
# (of a library under one of Qt's plugins) with a range that no longer held
# memory at the program's end, and its tracer crashed reading it ("Tracer
# caught signal 11", "DTLS … at 0x…1887") in about one run of
# tst_simplewebviewer in eight, after every test had passed.
set(VOLTRIM_ASAN_OPTIONS "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0")

# voltrim_add_test(<name> SOURCES ... LIBS ... [XVFB [SCREEN <width>x<height>x<depth>]] [WITHOUT_ASAN]
#                  [PARTS <function>...]):
# one QtTest program registered with CTest, on an X server of its own with
# XVFB (a 1280x1024 screen unless SCREEN says otherwise). PARTS registers a
# long program as one CTest test per test function (<name>_<function>, each
# running that function alone), for CTest to run them side by side; they
# must name every test function of the program. Every test gets a
# home and data folders of its own under the build tree, so no test touches
# the user's real folders. WITHOUT_ASAN leaves AddressSanitizer out of the
# program (the undefined-behaviour checks stay), for a case that its
# allocator makes minutes long; ASan's runtime would serve every allocation
# however the sources were built, so such a program is built from the sources
# it tests and links no library of the build.
function(voltrim_add_test name)
  cmake_parse_arguments(T "XVFB;WITHOUT_ASAN" "SCREEN" "SOURCES;LIBS;ENV;PARTS" ${ARGN})
  if(NOT T_SCREEN)
    set(T_SCREEN 1280x1024x24)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  if(T_WITHOUT_ASAN)
    if(T_LIBS MATCHES "(^|;)voltrim_")
      message(FATAL_ERROR "${name}: a test without AddressSanitizer cannot link ${T_LIBS}")
    endif()
    voltrim_without_asan(${name})
  endif()
  # tests/<folder> is on the floor of <folder>.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  # Tests without a display of their own use none, whatever display the
  # shell that runs them has: Qt's offscreen platform would load that
  # display's OpenGL drivers, which leave what the leak check cannot name.
  if(T_XVFB)
    set(command xvfb-run -a -s "-screen 0 ${T_SCREEN}" $<TARGET_FILE:${name}>)
    # With a display and no session bus, the D-Bus library that SDL's
    # joystick start uses forks a bus of its own off the X server; a fork of
    # this many-threaded program may hang before it runs anything, and the
    # serial thread with it. A bus address that cannot be reached fails at once.
    set(platform "QT_QPA_PLATFORM=xcb;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/voltrim-test-bus")
  elseif(DEFINED VOLTRIM_FLOOR_${folder} AND VOLTRIM_FLOOR_${folder} LESS VOLTRIM_WIDGETS_FROM_FLOOR)
    # No display: the few of these tests that draw pictures get Qt's platform without any.
    set(command ${name})
    set(platform "QT_QPA_PLATFORM=minimal;DISPLAY=")
  else()
    set(command ${name})
    # QML views have no OpenGL without a display: Qt Quick draws in software.
    set(platform "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;DISPLAY=")
  endif()
  if(T_PARTS)
    set(tests "")
    foreach(part ${T_PARTS})
      add_test(NAME ${name}_${part} COMMAND ${command} ${part})
      list(APPEND tests ${name}_${part})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${command})
    set(tests ${name})
  endif()
  foreach(test ${tests})
    set(home ${CMAKE_BINARY_DIR}/test-home/${test})
    file(MAKE_DIRECTORY ${home} ${home}/data ${home}/config ${home}/cache ${home}/runtime)
    # The tests read the program's English texts, whatever the language of the machine.
    set_tests_properties(${test} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "${platform};LC_ALL=C.UTF-8;HOME=${home};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${home}/runtime;TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}/tests;VOLTRIM_IMAGE_DECODER=$<TARGET_FILE:voltrim-imagedecoder>;ASAN_OPTIONS=${VOLTRIM_ASAN_OPTIONS};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;${T_ENV}")
  endforeach()
endfunction()

# voltrim_add_tests(LIBS ... [XVFB] [EXCEPT <name>...]): one test program per
# tst_*.cpp file of the calling folder, each linked with the given libraries;
# EXCEPT names the programs that the folder registers itself.
function(voltrim_add_tests)
  cmake_parse_arguments(A "XVFB" "" "LIBS;EXCEPT" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    if(name IN_LIST A_EXCEPT)
      continue()
    endif()
    if(A_XVFB)
      voltrim_add_test(${name} SOURCES ${src} LIBS ${A_LIBS} XVFB)
    else()
      voltrim_add_test(${name} SOURCES ${src} LIBS ${A_LIBS})
    endif()
  endforeach()
endfunction()

# voltrim_add_layer_check(): the CTest test "layers", which fails when an
# include or a link goes up the floors of ARCHITECTURE.md, or code without
# widgets includes a header of QtWidgets' folder. Called once all targets
# exist: it writes every target of the build with its folder and what it
# links, and what the imported targets they reach link in turn.
function(voltrim_add_layer_check)
  set(pending "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    foreach(target ${targets})
      set(folder_of_${target} ${folder})
    endforeach()
    list(APPEND pending ${targets})
  endwhile()
  set(content "")
  set(seen "")
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(imported ${target} IMPORTED)
    get_target_property(type ${target} TYPE)
    if(imported)
      set(type imported)
      get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
    elseif(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
    elseif(type MATCHES "LIBRARY|EXECUTABLE")
      get_target_property(libs ${target} LINK_LIBRARIES)
    else()
      continue()
    endif()
    if(NOT libs)
      set(libs "")
    endif()
    list(APPEND pending ${libs})
    list(JOIN libs "," joined)
    string(APPEND content "${target}\t${type}\t${folder_of_${target}}\t${joined}\n")
  endwhile()
  set(links ${CMAKE_BINARY_DIR}/layer-links.txt)
  file(WRITE ${links} "${content}")
  get_target_property(widgetsHeaders Qt5::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER widgetsHeaders INCLUDE REGEX "/QtWidgets/?$")
  if(NOT widgetsHeaders)
    message(FATAL_ERROR "The layer check needs the folder of QtWidgets' headers; Qt5::Widgets names none")
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME layers COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-layers.py
    --widgets-headers ${widgetsHeaders} ${CMAKE_SOURCE_DIR} ${links})
  add_test(NAME layers_check_itself COMMAND Python3::Interpreter
    ${CMAKE_SOURCE_DIR}/scripts/test_check_layers.py)
endfunction()

# voltrim_add_symbol_check(): the CTest test "symbols", which fails when a
# function that the program or one of its shared libraries calls is exported
# by two of its libraries (the loader would send every call to the first),
# unless scripts/check-symbols.allow says why that pair is harmless. It reads
# the program and the test driver built like it.
function(voltrim_add_symbol_check)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME symbols COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-symbols.py
    --allow ${CMAKE_SOURCE_DIR}/scripts/check-symbols.allow $<TARGET_FILE:voltrim>
    $<TARGET_FILE:voltrim_test_driver>)
  add_test(NAME symbols_check_itself COMMAND Python3::Interpreter
    ${CMAKE_SOURCE_DIR}/scripts/test_check_symbols.py)
  set_tests_properties(symbols_check_itself PROPERTIES ENVIRONMENT "CC=${CMAKE_C_COMPILER}")
endfunction()
