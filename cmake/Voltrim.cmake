# Build helpers shared by every folder.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(VOLTRIM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# voltrim_library(<name> [LIBS ...]): one static library from every source
# file of the calling folder but main.cpp; the target is named voltrim_<name>.
function(voltrim_library name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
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

# voltrim_add_test(<name> SOURCES ... LIBS ... [XVFB]): one QtTest program
# registered with CTest. Every test gets a home and data folders of its own
# under the build tree, so no test touches the user's real folders.
function(voltrim_add_test name)
  cmake_parse_arguments(T "XVFB" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${home} ${home}/data ${home}/config ${home}/cache ${home}/runtime)
  if(T_XVFB)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    set(platform "QT_QPA_PLATFORM=xcb")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(platform "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "${platform};HOME=${home};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${home}/runtime;TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}/tests;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;${T_ENV}")
endfunction()

# voltrim_add_tests(LIBS ... [XVFB]): one test program per tst_*.cpp file of
# the calling folder, each linked with the given libraries.
function(voltrim_add_tests)
  cmake_parse_arguments(A "XVFB" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    if(A_XVFB)
      voltrim_add_test(${name} SOURCES ${src} LIBS ${A_LIBS} XVFB)
    else()
      voltrim_add_test(${name} SOURCES ${src} LIBS ${A_LIBS})
    endif()
  endforeach()
endfunction()
