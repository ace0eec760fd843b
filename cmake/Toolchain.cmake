# Build speed: ccache and mold when the machine has them.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
  add_link_options(-fuse-ld=mold)
elseif(MOLD_PROGRAM AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_link_options(-fuse-ld=mold)
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

# Tests and quick builds: no optimisation, little debug info, so a from-scratch build stays short.
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1" CACHE STRING "" FORCE)

# CI builds with warnings as errors, so that none comes back; Qt's headers are system headers and
# do not count.
option(BREVANTIX_WERROR "Treat the project's own warnings as errors" OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra)
  if(BREVANTIX_WERROR)
    add_compile_options(-Werror)
  endif()
endif()
add_compile_definitions(QT_NO_KEYWORDS_FOR_SIGNALS QT_USE_QSTRINGBUILDER)
# GCC's garbage collector runs over its whole heap (the precompiled headers' too) many times in a
# large unit and frees little: starting it only past 1 GB takes about 8 % off every compile for
# about 200 MB more memory a job. The objects are the same.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
endif()
