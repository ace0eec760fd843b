# A test executable's tests are registered with CTest one suite at a time: each suite runs in a
# process of its own (--gtest_filter=Suite.*), so a run starts some six hundred processes rather
# than one for each of three thousand tests, each of which pays Qt's start and the first use of
# its fonts again. The suites are listed when CTest runs, from the executable as built, as
# GoogleTest's own discovery does; COST is the suite's number of tests (plus the COST given), so
# that the long suites start first on a tree that has never run. A suite known to run for minutes
# is named in the executable's BREVANTIX_SUITE_COSTS property as "Suite=seconds", its seconds on
# two cores added to its COST: those start before all others, the longest first, and none is
# left to end a run alone.
function(brevantix_test_suites target)
  cmake_parse_arguments(A "" "COST" "" ${ARGN})
  if(NOT A_COST)
    set(A_COST 0)
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  set(include_file "${dir}/${target}_suites_include.cmake")
  set(ctest_file "${dir}/${target}_suites_tests.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(_exe [==[$<TARGET_FILE:${target}>]==])
if(EXISTS \"\${_exe}\")
  if(NOT EXISTS [==[${ctest_file}]==] OR
     NOT [==[${ctest_file}]==] IS_NEWER_THAN \"\${_exe}\" OR
     NOT [==[${ctest_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuitesList.cmake]==])
    brevantix_list_test_suites([==[${target}]==] \"\${_exe}\" [==[${ctest_file}]==] [==[${dir}]==] ${A_COST}
                               [==[$<TARGET_PROPERTY:${target},BREVANTIX_SUITE_COSTS>]==])
  endif()
  include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuitesAdd.cmake]==])
  include([==[${ctest_file}]==])
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
