# Build conventions shared by every folder.
#
# A subsystem folder is one static library. Its subfolders register their files with
# vantorix_sources() and their extra link needs with vantorix_link(); the folder's
# CMakeLists creates the library once all subfolders have spoken, so a folder can grow
# without anyone editing a shared list.

add_library(vantorix_options INTERFACE)
target_compile_options(vantorix_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Winvalid-pch)
target_include_directories(vantorix_options INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
# _REENTRANT: the sound server's client library asks for it, and one set of macros for every
# file lets them all share a precompiled header (it is what -pthread defines anyway).
target_compile_definitions(vantorix_options INTERFACE QT_NO_KEYWORDS_IN_HEADERS _REENTRANT)

# Adds every immediate subfolder that has a CMakeLists.txt, in name order.
function(vantorix_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS
       RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# vantorix_sources(file ...): adds files of the current folder to the library being built.
function(vantorix_sources)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY ${VANTORIX_CURRENT_LIBRARY}_SOURCES ${abs})
  endforeach()
endfunction()

# vantorix_link(item ...): public link needs of the library being built.
function(vantorix_link)
  set_property(GLOBAL APPEND PROPERTY ${VANTORIX_CURRENT_LIBRARY}_LINKS ${ARGN})
endfunction()

# vantorix_library(NAME LINKS ...): collects the subfolders' files into one static library.
function(vantorix_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(VANTORIX_CURRENT_LIBRARY ${name})
  vantorix_add_subdirectories()
  get_property(srcs GLOBAL PROPERTY ${name}_SOURCES)
  get_property(links GLOBAL PROPERTY ${name}_LINKS)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC vantorix_options ${ARG_LINKS} ${links})
endfunction()

# vantorix_add_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [NO_MAIN] [RESOURCE_LOCK name])
# One GoogleTest executable; every test case becomes its own CTest test. Tests
# labelled "gl" are run under Xvfb by test.sh. Tests that share a RESOURCE_LOCK (such as
# the one microphone of the test sound server) never run at the same time.
# Set by scripts/sanitize.sh asan: the test executables never unload a library, so the
# leak check at exit sees what libraries loaded at run time still hold.
option(VANTORIX_KEEP_LIBRARIES_LOADED "Test executables keep every library loaded until exit" OFF)

function(vantorix_add_test name)
  cmake_parse_arguments(ARG "NO_MAIN" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_NO_MAIN)
    target_link_libraries(${name} PRIVATE vantorix_testsupport)
  else()
    target_link_libraries(${name} PRIVATE vantorix_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(VANTORIX_KEEP_LIBRARIES_LOADED)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizers/KeepLibrariesLoaded.cpp)
    target_link_options(${name} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
  # The discovery script hands PROPERTIES on unquoted, so a second label would become a
  # property name. The labels are set by a file of our own that CTest reads after the
  # discovered list of this executable's tests.
  set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${label_file}
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\n"
       "endif()\n")
  if(ARG_RESOURCE_LOCK)
    file(APPEND ${label_file}
         "if(${name}_TESTS)\n"
         "  set_tests_properties(\${${name}_TESTS} PROPERTIES RESOURCE_LOCK ${ARG_RESOURCE_LOCK})\n"
         "endif()\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
endfunction()

# vantorix_add_benchmark(NAME SOURCES ... [LIBS ...]): a Google Benchmark executable.
# Built with the tests so it never rots; run by hand (see README).
function(vantorix_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vantorix_options benchmark::benchmark ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
