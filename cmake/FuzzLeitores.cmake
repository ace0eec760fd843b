# The readers' fuzz entries (fuzz/readers/FuzzLeitores.h) reach the start-up's reading of the
# command line (with the program's file kinds it knows a file by), the works folders' check of a work code and the FIEBDC-3 reader without the
# libraries above the kit: those three units are compiled once into a library of their own on the
# kit, which every fuzz target and the replay link, so that a replay or a fuzz target builds in
# seconds where the application's libraries take minutes.
if(NOT TARGET bvx_fuzzleitores)
  add_library(bvx_fuzzleitores STATIC
    "${PROJECT_SOURCE_DIR}/src/app/startup/LinhaComandos.cpp"
    "${PROJECT_SOURCE_DIR}/src/app/startup/TiposFicheiro.cpp"
    "${PROJECT_SOURCE_DIR}/src/firm/PastaObra.cpp"
    "${PROJECT_SOURCE_DIR}/src/budget/bc3/LeitorBc3.cpp")
  target_link_libraries(bvx_fuzzleitores PUBLIC bvx_common)
  target_include_directories(bvx_fuzzleitores PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_precompile_headers(bvx_fuzzleitores REUSE_FROM bvx_platform)
  brevantix_moc_file_without_pch(bvx_fuzzleitores)
endif()

function(brevantix_fuzz_readers target)
  target_link_libraries(${target} PRIVATE bvx_fuzzleitores)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/fuzz/readers")
endfunction()

# The weekly plans' look-ahead import, as the plan target has it, for the plan files' and
# word-processing texts' fuzz targets and their replay: compiled once, on the kit.
if(NOT TARGET bvx_fuzzantevisao)
  add_library(bvx_fuzzantevisao STATIC "${PROJECT_SOURCE_DIR}/src/planning/weeklyplan/ImportacaoAntevisao.cpp")
  target_link_libraries(bvx_fuzzantevisao PUBLIC bvx_platform)
  target_include_directories(bvx_fuzzantevisao PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_precompile_headers(bvx_fuzzantevisao REUSE_FROM bvx_platform)
  brevantix_moc_file_without_pch(bvx_fuzzantevisao)
endif()
