# Run when CTest reads the tests (cmake/TestSuites.cmake): lists an executable's suites and writes
# one entry for each suite that has a test to run.
function(brevantix_list_test_suites target exe ctest_file dir cost)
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
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line MATCHES "^  +([^ ]+)$")
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
        math(EXPR count "${count} + 1")
      endif()
    elseif(line MATCHES "^([^ ]+)\\.$")
      if(count GREATER 0)
        math(EXPR weight "${count} + ${cost}")
        string(APPEND content "brevantix_test_suite([==[${target}]==] [==[${suite}]==] [==[${exe}]==] [==[${dir}]==] ${weight})\n")
      endif()
      set(suite "${CMAKE_MATCH_1}")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    math(EXPR weight "${count} + ${cost}")
    string(APPEND content "brevantix_test_suite([==[${target}]==] [==[${suite}]==] [==[${exe}]==] [==[${dir}]==] ${weight})\n")
  endif()
  file(WRITE "${ctest_file}" "${content}")
endfunction()
