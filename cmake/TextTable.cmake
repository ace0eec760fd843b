# The text table's data file (one line per entry: number<TAB>pt;en;es;fr, UTF-8) becomes a C++
# source of string literals at build time, so the texts are compiled into the program and an edit
# of the data file rebuilds only that source.
#
# Included from a CMakeLists.txt it defines brevantix_text_table(); run with cmake -P it is the
# generator itself (variables TEXT_TABLE_TSV and TEXT_TABLE_CPP).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(BREVANTIX_TEXT_TABLE_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

  # Adds the source generated from the data file tsv to target.
  function(brevantix_text_table target tsv)
    set(cpp "${CMAKE_CURRENT_BINARY_DIR}/TabelaTextosDados.cpp")
    add_custom_command(
      OUTPUT "${cpp}"
      COMMAND "${CMAKE_COMMAND}" "-DTEXT_TABLE_TSV=${tsv}" "-DTEXT_TABLE_CPP=${cpp}"
              -P "${BREVANTIX_TEXT_TABLE_SCRIPT}"
      DEPENDS "${tsv}" "${BREVANTIX_TEXT_TABLE_SCRIPT}"
      COMMENT "Generating the text table"
      VERBATIM)
    # Plain data: no precompiled Qt headers, and kept out of the unity batches.
    set_source_files_properties("${cpp}" PROPERTIES
      GENERATED ON
      SKIP_PRECOMPILE_HEADERS ON
      SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE "${cpp}")
  endfunction()
  return()
endif()

# ---- generator ----

if(NOT TEXT_TABLE_TSV OR NOT TEXT_TABLE_CPP)
  message(FATAL_ERROR "TextTable.cmake: TEXT_TABLE_TSV and TEXT_TABLE_CPP must be given")
endif()

file(READ "${TEXT_TABLE_TSV}" conteudo)
# A byte-order mark and Windows line ends from an editor are not part of the texts.
string(SUBSTRING "${conteudo}" 0 3 inicio_ficheiro)
string(HEX "${inicio_ficheiro}" inicio_ficheiro)
if(inicio_ficheiro STREQUAL "efbbbf")
  string(SUBSTRING "${conteudo}" 3 -1 conteudo)
endif()
string(REPLACE "\r\n" "\n" conteudo "${conteudo}")
if(NOT conteudo MATCHES "\n$")
  string(APPEND conteudo "\n")
endif()

set(saida "// Generated from the text table's data file by cmake/TextTable.cmake: edit the data file.\n")
string(APPEND saida "#include \"common/textos/TabelaTextosDados.h\"\n\n")
string(APPEND saida "namespace Linguagens2::Dados {\n\nconst EntradaTexto Entradas[] = {\n")

set(anterior -1)
set(linha_numero 0)
set(quantas 0)
string(LENGTH "${conteudo}" resto)
while(resto GREATER 0)
  string(FIND "${conteudo}" "\n" fim)
  string(SUBSTRING "${conteudo}" 0 ${fim} linha)
  math(EXPR inicio "${fim} + 1")
  string(SUBSTRING "${conteudo}" ${inicio} -1 conteudo)
  string(LENGTH "${conteudo}" resto)
  math(EXPR linha_numero "${linha_numero} + 1")
  if(linha STREQUAL "")
    continue()
  endif()

  string(FIND "${linha}" "\t" tab)
  if(tab LESS 1)
    message(FATAL_ERROR "${TEXT_TABLE_TSV}:${linha_numero}: expected number<TAB>text")
  endif()
  string(SUBSTRING "${linha}" 0 ${tab} numero)
  math(EXPR depois_tab "${tab} + 1")
  string(SUBSTRING "${linha}" ${depois_tab} -1 texto)
  if(NOT numero MATCHES "^(0|[1-9][0-9]*)$" OR numero GREATER 19999)
    message(FATAL_ERROR "${TEXT_TABLE_TSV}:${linha_numero}: '${numero}' is not an entry number from 0 to 19999")
  endif()
  if(NOT numero GREATER anterior)
    message(FATAL_ERROR "${TEXT_TABLE_TSV}:${linha_numero}: entry ${numero} is out of ascending order or repeated")
  endif()
  set(anterior ${numero})

  # Four fields: a text cannot hold ";" itself, so anything else is a broken line.
  string(REGEX REPLACE "[^;]" "" separadores "${texto}")
  string(LENGTH "${separadores}" separadores)
  if(NOT separadores EQUAL 3)
    message(FATAL_ERROR "${TEXT_TABLE_TSV}:${linha_numero}: entry ${numero} has ${separadores} ';' instead of 3")
  endif()

  # Every byte as a hex escape: the literal is the same UTF-8 whatever the compiler's character
  # sets, and a hex escape never runs into the next character since that is one too.
  string(HEX "${texto}" hex)
  string(REGEX REPLACE "(..)" "\\\\x\\1" literal "${hex}")
  string(APPEND saida "    {${numero}, \"${literal}\"},\n")
  math(EXPR quantas "${quantas} + 1")
endwhile()

if(quantas EQUAL 0)
  message(FATAL_ERROR "${TEXT_TABLE_TSV}: no entries")
endif()

string(APPEND saida "};\n\nconst std::size_t NumeroEntradas = sizeof(Entradas) / sizeof(Entradas[0]);\n\n")
string(APPEND saida "} // namespace Linguagens2::Dados\n")
file(WRITE "${TEXT_TABLE_CPP}" "${saida}")
