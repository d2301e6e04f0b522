# Build conventions shared by every layer, test and benchmark.

# Warnings are errors in the flavours CI builds (tests, fuzz). The release flavour that `make play`
# builds keeps them as warnings, so an optimiser's false positive never stops a player's build.
set(QUONTA_WARNINGS -Wall -Wextra)
if(QUONTA_SANITIZE OR QUONTA_FUZZ)
  list(APPEND QUONTA_WARNINGS -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports overlaps inside std::string's own copies at -O2 and above that cannot happen
  # (a known false positive of its -Wrestrict); it would bury real warnings in release builds.
  list(APPEND QUONTA_WARNINGS -Wno-restrict)
endif()
set(QUONTA_ALL_LIBS "" CACHE INTERNAL "every layer target declared so far")

if(QUONTA_SANITIZE)
  # The test flavour: memory and undefined-behaviour errors abort the test that caused them.
  add_compile_options(-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QUONTA_FUZZ AND QUONTA_FUZZ_COVERAGE)
  # Coverage of the fuzz targets: the same binaries with clang's source-based coverage instead
  # of the sanitizers, run once over a corpus to measure which lines and branches it reaches.
  add_compile_options(-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate -fcoverage-mapping)
elseif(QUONTA_FUZZ)
  # Fuzz flavour: every library is instrumented for coverage so libFuzzer can steer into it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# quonta_layer(NAME name [DEPS target...] [PRIVATE_DEPS target...])
# A static library made of every .cpp under the calling folder (recursively, excluding
# folders that declare their own target with a CMakeLists.txt of their own).
function(quonta_layer)
  cmake_parse_arguments(L "" "NAME" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/${ex}")
  endforeach()
  if(srcs)
    add_library(${L_NAME} STATIC ${srcs})
    target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  else()
    # A layer with headers only (or not yet written) still takes part in the link graph.
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPS})
  endif()
  if(srcs)
    target_compile_options(${L_NAME} PRIVATE ${QUONTA_WARNINGS})
  endif()
  set(QUONTA_ALL_LIBS ${QUONTA_ALL_LIBS} ${L_NAME} CACHE INTERNAL "")
  # The layer table the include check reads: this folder and the layer folders it depends on.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(below "")
  foreach(dep IN LISTS L_DEPS L_PRIVATE_DEPS)
    if(dep MATCHES "^quonta_(.+)$")
      list(APPEND below ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(JOIN below " " below)
  set_property(GLOBAL APPEND PROPERTY QUONTA_LAYER_TABLE "${folder}: ${below}")
endfunction()

# quonta_write_layer_table(file): writes the table of every layer declared so far, one line per
# layer ("folder: folder folder ..."), for tools/layers/check_layers.py.
function(quonta_write_layer_table file)
  get_property(table GLOBAL PROPERTY QUONTA_LAYER_TABLE)
  list(JOIN table "\n" text)
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}\n" @ONLY)
endfunction()

# quonta_fuzzer(NAME name SOURCES file... LIBS target... [SECONDS n] [CORPUS seed-folder])
# In the fuzz flavour: a libFuzzer binary and a CTest entry that runs it briefly.
# Elsewhere: nothing (the fuzz inputs that once failed belong in ordinary unit tests).
function(quonta_fuzzer)
  cmake_parse_arguments(F "" "NAME;SECONDS;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT QUONTA_FUZZ)
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 5)
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set(seeds "")
  if(F_CORPUS)
    # libFuzzer writes new inputs into its corpus folder: give it a copy, never the source tree.
    set(seeds ${CMAKE_CURRENT_BINARY_DIR}/corpus/${F_NAME})
    file(COPY ${F_CORPUS}/ DESTINATION ${seeds})
  endif()
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} -max_total_time=${F_SECONDS} -print_final_stats=1 ${seeds})
endfunction()
