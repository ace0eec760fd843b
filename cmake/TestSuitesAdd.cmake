# Run when CTest reads the tests: one entry a suite, named "Suite.*" as its filter reads; a suite of
# the same name in a second executable is named after that executable too.
if(NOT COMMAND brevantix_test_suite)
  set(_brevantix_suites_named "")
  macro(brevantix_test_suite target suite exe dir cost)
    set(_name "${suite}.*")
    list(FIND _brevantix_suites_named "${_name}" _taken)
    if(NOT _taken EQUAL -1)
      set(_name "${target}:${suite}.*")
    endif()
    list(APPEND _brevantix_suites_named "${_name}")
    add_test("${_name}" "${exe}" "--gtest_filter=${suite}.*")
    set_tests_properties("${_name}" PROPERTIES
      WORKING_DIRECTORY "${dir}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" COST ${cost})
  endmacro()
endif()
