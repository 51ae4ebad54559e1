# Precompiled headers for every target that uses Qt.
#
# Parsing the Qt and standard headers was most of the front end's work on each file. They are
# now parsed once per kind of target into a precompiled header that every target of that kind
# reuses. GCC refuses a precompiled header made with other code-model flags, and libraries are
# built position-independent (-fPIC) while programs are position-independent executables
# (-fPIE), so libraries and programs each have their own. The Qt modules a target links set
# macros the headers test, so targets of Qt Core alone get the Core headers only; targets
# that link GoogleTest get it on top. A target that does not use Qt gets none: GCC would find
# its macros differ and fall back to parsing headers it has no include path for.

set(VANTORIX_PCH_DIR ${CMAKE_SOURCE_DIR}/cmake/pch)

# The producer of one kind of precompiled header, made on first use:
# vantorix_pch_<flavour>_<model>[_test], flavour core or widgets (the Qt modules the target
# uses), model library or program, _test for targets that link GoogleTest.
function(_vantorix_pch_producer flavour model test out)
  set(name vantorix_pch_${flavour}_${model}${test})
  set(${out} ${name} PARENT_SCOPE)
  if(TARGET ${name})
    return()
  endif()
  add_library(${name} OBJECT ${VANTORIX_PCH_DIR}/vantorix_pch.cpp)
  set(qt Qt6::Core)
  if(flavour STREQUAL "widgets")
    set(qt Qt6::Widgets)
  endif()
  target_link_libraries(${name} PRIVATE vantorix_options ${qt})
  set(headers ${VANTORIX_PCH_DIR}/vantorix_pch_${flavour}.h)
  if(test)
    target_link_libraries(${name} PRIVATE GTest::gtest)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(model STREQUAL "program")
    # Object libraries are built like libraries; the programs' producer must match programs.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIE)
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# ${out}: every target ${target} links, directly or through other targets.
function(_vantorix_linked_targets target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    get_target_property(type ${current} TYPE)
    if(imported OR type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    if(links)
      foreach(link IN LISTS links)
        # Generator expressions and plain flags are not targets to follow.
        if(TARGET ${link})
          list(APPEND pending ${link})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_vantorix_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _vantorix_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once, after every folder has defined its targets.
function(vantorix_precompile_headers)
  _vantorix_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _vantorix_linked_targets(${target} linked)
    if(Qt6::Widgets IN_LIST linked)
      set(flavour widgets)
    elseif(Qt6::Core IN_LIST linked)
      set(flavour core)
    else()
      continue()
    endif()
    set(model library)
    if(type STREQUAL "EXECUTABLE")
      set(model program)
    endif()
    set(test "")
    if(GTest::gtest IN_LIST linked)
      set(test _test)
    endif()
    _vantorix_pch_producer(${flavour} ${model} "${test}" producer)
    target_precompile_headers(${target} REUSE_FROM ${producer})
  endforeach()
endfunction()
