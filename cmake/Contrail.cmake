# contrail_module(NAME DIR <dir> [DEPS ...] [PRIVATE_DEPS ...])
# Builds every .cpp under DIR into the static library contrail_<NAME>. Sources are globbed so
# that adding a file never needs an edit here.
function(contrail_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT srcs)
    # A module still being written: headers only for now.
    add_library(contrail_${name} INTERFACE)
    target_include_directories(contrail_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(contrail_${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(contrail_${name} STATIC ${srcs})
  target_include_directories(contrail_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(contrail_${name} PUBLIC ${M_DEPS} PRIVATE contrail_warnings ${M_PRIVATE_DEPS})
endfunction()

# contrail_test(NAME DIR <dir> LIBS ...): one GoogleTest binary per folder of tests.
function(contrail_test name)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main contrail_warnings)
  # What several test binaries share lives in tests/support/.
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE CONTRAIL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CONTRAIL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(env)
  if(CONTRAIL_SANITIZE)
    set(env ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp")
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name} ${env})
endfunction()
