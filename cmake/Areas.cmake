# One static library per area: every .cpp under src/<area>/ goes in, its headers are reached as
# "<area>/path/File.h" from src/.
set(BREVANTIX_PCH
  <QtCore/QtCore>
  <QtGui/QtGui>
  <QtWidgets/QtWidgets>
  <string>
  <vector>
  <memory>
  <optional>
  <functional>)

function(brevantix_area name)
  cmake_parse_arguments(A "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h")
  set(target bvx_${name})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return() # an area not built yet
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${A_LIBS})
  foreach(dep IN LISTS A_DEPENDS)
    if(TARGET bvx_${dep})
      target_link_libraries(${target} PUBLIC bvx_${dep})
    endif()
  endforeach()
  if(name STREQUAL "platform")
    target_precompile_headers(${target} PRIVATE ${BREVANTIX_PCH})
  else()
    target_precompile_headers(${target} REUSE_FROM bvx_platform)
  endif()
  if(BREVANTIX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
endfunction()

# One GoogleTest executable per area: every .cpp under tests/<area>/.
function(brevantix_tests area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp")
  set(target tests_${area})
  if(NOT sources OR NOT TARGET bvx_${area})
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE bvx_testsupport bvx_${area})
  foreach(dep IN LISTS A_DEPENDS)
    if(TARGET bvx_${dep})
      target_link_libraries(${target} PRIVATE bvx_${dep})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_precompile_headers(${target} REUSE_FROM bvx_testsupport)
  if(BREVANTIX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
