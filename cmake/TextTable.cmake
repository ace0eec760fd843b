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
    # The entries that read alike in another language, each with its reason, beside the table.
    get_filename_component(pasta "${tsv}" DIRECTORY)
    set(iguais "${pasta}/TextosIguais.tsv")
    add_custom_command(
      OUTPUT "${cpp}"
      COMMAND "${CMAKE_COMMAND}" "-DTEXT_TABLE_TSV=${tsv}" "-DTEXT_TABLE_SAME=${iguais}" "-DTEXT_TABLE_CPP=${cpp}"
              -P "${BREVANTIX_TEXT_TABLE_SCRIPT}"
      DEPENDS "${tsv}" "${iguais}" "${BREVANTIX_TEXT_TABLE_SCRIPT}"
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

# Quoted texts compare as texts, never as the names of variables or keywords they may spell.
cmake_policy(VERSION 3.20)

if(NOT TEXT_TABLE_TSV OR NOT TEXT_TABLE_CPP)
  message(FATAL_ERROR "TextTable.cmake: TEXT_TABLE_TSV and TEXT_TABLE_CPP must be given")
endif()

# An entry whose English, Spanish or French is empty, or reads as its Portuguese does, is a text
# left untranslated unless the list beside the table gives the reason it reads alike (a figure, an
# abbreviation, a name, words the language spells the same).
set(idiomas_traducao en es fr)
set(iguais_listados "")
if(TEXT_TABLE_SAME)
  file(STRINGS "${TEXT_TABLE_SAME}" linhas_iguais ENCODING UTF-8)
  foreach(linha_igual IN LISTS linhas_iguais)
    if(linha_igual MATCHES "^#" OR linha_igual STREQUAL "")
      continue()
    endif()
    if(NOT linha_igual MATCHES "^([0-9]+)\t(en|es|fr)\t(.+)$")
      message(FATAL_ERROR "${TEXT_TABLE_SAME}: '${linha_igual}' is not number<TAB>en|es|fr<TAB>reason")
    endif()
    set(igual_${CMAKE_MATCH_1}_${CMAKE_MATCH_2} TRUE)
    list(APPEND iguais_listados "${CMAKE_MATCH_1}_${CMAKE_MATCH_2}")
  endforeach()
endif()
set(iguais_vistos "")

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
# The lines are taken from pieces of some 16 KB that end at a line end, and the piece's entries
# are added to the output together: cutting each line off the whole rest of the file and adding
# each entry to the whole output copied both once a line, which took seconds of every build.
string(LENGTH "${conteudo}" resto_ficheiro)
set(resto 0)
set(saida_pedaco "")
while(resto GREATER 0 OR resto_ficheiro GREATER 0)
  if(resto EQUAL 0)
    string(APPEND saida "${saida_pedaco}")
    set(saida_pedaco "")
    string(SUBSTRING "${conteudo}" 0 16384 pedaco)
    string(FIND "${pedaco}" "\n" fim_pedaco REVERSE)
    if(fim_pedaco LESS 0)
      # A line longer than a piece: up to its end.
      string(FIND "${conteudo}" "\n" fim_pedaco)
    endif()
    math(EXPR inicio "${fim_pedaco} + 1")
    string(SUBSTRING "${conteudo}" 0 ${inicio} pedaco)
    string(SUBSTRING "${conteudo}" ${inicio} -1 conteudo)
    string(LENGTH "${conteudo}" resto_ficheiro)
    set(conteudo_linhas "${pedaco}")
    string(LENGTH "${conteudo_linhas}" resto)
  endif()
  string(FIND "${conteudo_linhas}" "\n" fim)
  string(SUBSTRING "${conteudo_linhas}" 0 ${fim} linha)
  math(EXPR inicio "${fim} + 1")
  string(SUBSTRING "${conteudo_linhas}" ${inicio} -1 conteudo_linhas)
  string(LENGTH "${conteudo_linhas}" resto)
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

  # The four texts apart, found by their separators: a text may hold brackets a CMake list reads.
  set(resto_campos "${texto}")
  set(campos_texto "")
  foreach(campo_numero RANGE 3)
    string(FIND "${resto_campos}" ";" separador)
    if(separador LESS 0)
      set(campo_${campo_numero} "${resto_campos}")
    else()
      string(SUBSTRING "${resto_campos}" 0 ${separador} campo_${campo_numero})
      math(EXPR depois_separador "${separador} + 1")
      string(SUBSTRING "${resto_campos}" ${depois_separador} -1 resto_campos)
    endif()
  endforeach()
  string(STRIP "${campo_0}" portugues)
  if(NOT portugues STREQUAL "")
    set(campo_numero 0)
    foreach(idioma IN LISTS idiomas_traducao)
      math(EXPR campo_numero "${campo_numero} + 1")
      string(STRIP "${campo_${campo_numero}}" traducao)
      if(traducao STREQUAL "")
        message(FATAL_ERROR "${TEXT_TABLE_TSV}:${linha_numero}: entry ${numero} has no ${idioma} text")
      endif()
      if("${campo_${campo_numero}}" STREQUAL "${campo_0}")
        if(NOT igual_${numero}_${idioma})
          message(FATAL_ERROR "${TEXT_TABLE_TSV}:${linha_numero}: entry ${numero} reads in ${idioma} as in Portuguese "
                              "(\"${campo_0}\"): translate it, or list it with its reason in ${TEXT_TABLE_SAME}")
        endif()
        list(APPEND iguais_vistos "${numero}_${idioma}")
      endif()
    endforeach()
  endif()

  # Every byte as a hex escape: the literal is the same UTF-8 whatever the compiler's character
  # sets, and a hex escape never runs into the next character since that is one too.
  string(HEX "${texto}" hex)
  string(REGEX REPLACE "(..)" "\\\\x\\1" literal "${hex}")
  string(APPEND saida_pedaco "    {${numero}, \"${literal}\"},\n")
  math(EXPR quantas "${quantas} + 1")
endwhile()
string(APPEND saida "${saida_pedaco}")

if(quantas EQUAL 0)
  message(FATAL_ERROR "${TEXT_TABLE_TSV}: no entries")
endif()
# A reason kept for an entry translated since would hide the next text left as it was.
foreach(listado IN LISTS iguais_listados)
  if(NOT listado IN_LIST iguais_vistos)
    string(REPLACE "_" " in " listado "${listado}")
    message(FATAL_ERROR "${TEXT_TABLE_SAME}: entry ${listado} no longer reads as its Portuguese: remove its line")
  endif()
endforeach()

string(APPEND saida "};\n\nconst std::size_t NumeroEntradas = sizeof(Entradas) / sizeof(Entradas[0]);\n\n")
string(APPEND saida "} // namespace Linguagens2::Dados\n")
file(WRITE "${TEXT_TABLE_CPP}" "${saida}")
