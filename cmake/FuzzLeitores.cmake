# The readers' fuzz entries (fuzz/readers/FuzzLeitores.h) reach the start-up's reading of the
# command line, the works folders' check of a work code and the FIEBDC-3 reader without the
# libraries above the kit: those three units are compiled in and the kit is linked, so that a replay or a fuzz target builds
# in seconds where the application's libraries take minutes.
function(brevantix_fuzz_readers target)
  target_sources(${target} PRIVATE
    "${PROJECT_SOURCE_DIR}/src/app/startup/LinhaComandos.cpp"
    "${PROJECT_SOURCE_DIR}/src/firm/PastaObra.cpp"
    "${PROJECT_SOURCE_DIR}/src/budget/bc3/LeitorBc3.cpp")
  target_link_libraries(${target} PRIVATE bvx_common)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/fuzz/readers")
endfunction()
