# One folder, one library, named after its path (platform/core gives platform_core).
# Without SOURCES, every .cpp of the folder belongs to the library. SHARED makes a shared object of a library
# outside the platform layer (the streaming library); OUTPUT_NAME names its file. DATA marks a library of data that
# must not depend on any view, VIEW a library of views; the layering check holds the one away from the other.
function(orv_library name)
  cmake_parse_arguments(ARG "SHARED;DATA;VIEW" "OUTPUT_NAME" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS;COMPILE_OPTIONS" ${ARGN})
  # Recorded for the layering check (tools/check_layers.py), which compares includes with these edges.
  set_property(GLOBAL APPEND PROPERTY ORV_LIBRARIES ${name})
  if(ARG_DATA)
    set_property(GLOBAL PROPERTY ORV_KIND_${name} data)
  elseif(ARG_VIEW)
    set_property(GLOBAL PROPERTY ORV_KIND_${name} view)
  else()
    set_property(GLOBAL PROPERTY ORV_KIND_${name} other)
  endif()
  set_property(GLOBAL PROPERTY ORV_DIR_${name} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY ORV_DEPS_${name} ${ARG_PUBLIC_DEPS} ${ARG_PRIVATE_DEPS})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    # A library whose first sources have not landed yet: headers only, so its dependents still configure.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
    return()
  endif()
  # The platform layer is shared, so the program and the streaming library it loads use one copy of it: one run
  # loop, one set of queues, one notification centre. The program's own libraries are static.
  if(name MATCHES "^platform_" OR ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS} ${ARG_COMPILE_OPTIONS})
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
endfunction()

# One test binary per library, its cases discovered so that ctest -j runs them in parallel.
# Without SOURCES, every .cpp of the test folder belongs to the binary. TIMEOUT is how many seconds ctest lets a case
# run before it ends it as hung (300 without).
function(orv_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  # Each test program ends its background work before static teardown (tests/support/environment/FinishBackgroundWork.cpp).
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/environment/FinishBackgroundWork.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ORV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# A Google Benchmark program under bench/, run by ./orvane bench.
function(orv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# Writes every library's folder, kind (data, view or other), shared or static, and dependencies to layers.txt in the
# build folder, one library a line: the map the layering check and the architecture page's table read.
function(orv_write_layer_map path)
  get_property(libraries GLOBAL PROPERTY ORV_LIBRARIES)
  set(text "")
  foreach(lib IN LISTS libraries)
    get_property(dir GLOBAL PROPERTY ORV_DIR_${lib})
    get_property(kind GLOBAL PROPERTY ORV_KIND_${lib})
    get_property(deps GLOBAL PROPERTY ORV_DEPS_${lib})
    string(REPLACE ";" " " deps "${deps}")
    set(linkage static)
    if(TARGET ${lib})
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "SHARED_LIBRARY")
        set(linkage shared)
      elseif(type STREQUAL "INTERFACE_LIBRARY")
        set(linkage headers)
      endif()
    endif()
    string(APPEND text "${lib} ${dir} ${kind} ${linkage} ${deps}\n")
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()

# A module: code with heavy libraries of its own (LINKS) that the library which loads it (FOR, by default the one
# it sits BESIDE) opens from its own folder on first need, so start-up maps none of them. The module's file sits
# beside the BESIDE library in the build and in the install, the loader knows its file name as DEFINE and is built
# after it; OUTPUT_NAME names its file. Every module is recorded for cmake/OrvInstall.cmake, which installs them all.
function(orv_module name)
  cmake_parse_arguments(ARG "" "BESIDE;FOR;DEFINE;OUTPUT_NAME" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SOURCES OR NOT ARG_BESIDE OR NOT ARG_DEFINE)
    message(FATAL_ERROR "orv_module(${name}) needs SOURCES, BESIDE and DEFINE")
  endif()
  if(NOT ARG_FOR)
    set(ARG_FOR ${ARG_BESIDE})
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:${ARG_BESIDE}>)
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
  target_compile_definitions(${ARG_FOR} PRIVATE ${ARG_DEFINE}="$<TARGET_FILE_NAME:${name}>")
  add_dependencies(${ARG_FOR} ${name})
  set_property(GLOBAL APPEND PROPERTY ORV_MODULES ${name})
endfunction()
