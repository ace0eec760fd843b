# Run when CTest reads the tests (cmake/TestSuites.cmake): lists an executable's suites and writes
# one entry for each suite that has a test to run; suite_costs holds "Suite=seconds" for the
# suites known to be long.
function(brevantix_list_test_suites target exe ctest_file dir cost suite_costs)
  execute_process(COMMAND "${exe}" --gtest_list_tests
    WORKING_DIRECTORY "${dir}"
    OUTPUT_VARIABLE listed
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${exe} --gtest_list_tests failed (${result}):\n${listed}\n${errors}")
  endif()
  string(REPLACE ";" "\\;" listed "${listed}")
  string(REPLACE "\n" ";" lines "${listed}")
  set(content "")
  set(suite "")
  set(count 0)
  # The weight of the suite just listed: its tests, the executable's COST and its own seconds.
  macro(brevantix_suite_weight)
    math(EXPR weight "${count} + ${cost}")
    # Read without a regular expression: the caller's match of the next suite's line stands.
    foreach(entry IN LISTS suite_costs)
      string(REPLACE "=" ";" entry "${entry}")
      list(GET entry 0 named)
      if(named STREQUAL suite)
        list(GET entry 1 seconds)
        math(EXPR weight "${weight} + ${seconds}")
      endif()
    endforeach()
  endmacro()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line MATCHES "^  +([^ ]+)$")
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
        math(EXPR count "${count} + 1")
      endif()
    elseif(line MATCHES "^([^ ]+)\\.$")
      if(count GREATER 0)
        brevantix_suite_weight()
        string(APPEND content "brevantix_test_suite([==[${target}]==] [==[${suite}]==] [==[${exe}]==] [==[${dir}]==] ${weight})\n")
      endif()
      set(suite "${CMAKE_MATCH_1}")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    brevantix_suite_weight()
    string(APPEND content "brevantix_test_suite([==[${target}]==] [==[${suite}]==] [==[${exe}]==] [==[${dir}]==] ${weight})\n")
  endif()
  file(WRITE "${ctest_file}" "${content}")
endfunction()
