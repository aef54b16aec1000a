# Fuzz targets: every parser of outside bytes has one, a file defining
# LLVMFuzzerTestOneInput. Each target always builds as a replay program that
# runs its seed corpus as an ordinary test; with -DTRELMO_FUZZ=ON and clang it
# also builds as a libFuzzer binary (<name>_libfuzzer) for long runs by hand:
#   CXX=clang++ cmake -S . -B build-fuzz -DTRELMO_FUZZ=ON -DTRELMO_SANITIZE=ON -DTRELMO_BUILD_GUI=OFF
#   build-fuzz/tests/<...>/<name>_libfuzzer -max_total_time=600 <corpus folder>
option(TRELMO_FUZZ "Build libFuzzer binaries of the fuzz targets (clang only)" OFF)

set(TRELMO_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)

if(TRELMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT TRELMO_SANITIZE)
    message(FATAL_ERROR "TRELMO_FUZZ needs clang (CXX=clang++) and TRELMO_SANITIZE=ON")
  endif()
  # Coverage of the library itself guides the fuzzers, not only the targets' own files.
  target_compile_options(trelmo_core PRIVATE -fsanitize=fuzzer-no-link)
endif()

# add_fuzz_target(NAME SOURCE CORPUS_DIR...)
function(add_fuzz_target name fonte)
  add_executable(${name} ${fonte} ${TRELMO_FUZZ_REPLAY_MAIN})
  target_link_libraries(${name} PRIVATE trelmo_core)
  add_test(NAME ${name}.seeds COMMAND ${name} ${ARGN})
  set_tests_properties(${name}.seeds PROPERTIES TIMEOUT 300)
  if(TRELMO_FUZZ)
    add_executable(${name}_libfuzzer ${fonte})
    target_compile_options(${name}_libfuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_libfuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_libfuzzer PRIVATE trelmo_core)
  endif()
endfunction()
