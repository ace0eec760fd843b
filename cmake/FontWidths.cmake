# The width tables of the PDF writer's standard fonts are data files (data/pdf/*.widths, made by
# scripts/generate-font-widths); at build time they become one generated header of constant
# arrays, so no width table is typed into a source file and an edit of the data rebuilds the
# writer's fonts alone.
#
# A data file: "#" comment lines, one "family <Name>" line, then for each table a line
# "table [words...]" and sixteen rows "<first code>: <16 values>". Table "Member Style" of family
# F becomes the array F_Member_Style, a table without words the array F.
#
# Included from a CMakeLists.txt it defines brevantix_font_widths(); run with cmake -P it is the
# generator itself (variables FONT_WIDTHS_DATA, a list of files, and FONT_WIDTHS_HEADER).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(BREVANTIX_FONT_WIDTHS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

  # Generates <binary dir>/generated/LargurasFontes.h for target from the data files given.
  function(brevantix_font_widths target)
    set(header "${CMAKE_CURRENT_BINARY_DIR}/generated/LargurasFontes.h")
    string(REPLACE ";" "|" data "${ARGN}")
    add_custom_command(
      OUTPUT "${header}"
      COMMAND "${CMAKE_COMMAND}" "-DFONT_WIDTHS_DATA=${data}" "-DFONT_WIDTHS_HEADER=${header}"
              -P "${BREVANTIX_FONT_WIDTHS_SCRIPT}"
      DEPENDS ${ARGN} "${BREVANTIX_FONT_WIDTHS_SCRIPT}"
      COMMENT "Generating the standard fonts' width tables"
      VERBATIM)
    set_source_files_properties("${header}" PROPERTIES GENERATED ON)
    target_sources(${target} PRIVATE "${header}")
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/generated")
  endfunction()
  return()
endif()

# ---- generator ----

cmake_minimum_required(VERSION 3.25)

if(NOT FONT_WIDTHS_DATA OR NOT FONT_WIDTHS_HEADER)
  message(FATAL_ERROR "FontWidths.cmake: FONT_WIDTHS_DATA and FONT_WIDTHS_HEADER must be given")
endif()
string(REPLACE "|" ";" FONT_WIDTHS_DATA "${FONT_WIDTHS_DATA}")

set(saida "// Generated from data/pdf/*.widths by cmake/FontWidths.cmake: the data files are made by\n")
string(APPEND saida "// scripts/generate-font-widths, never edited by hand.\n#pragma once\n\n#include <cstdint>\n\n")
string(APPEND saida "namespace pdf::larguras {\n")

# Closes the table being read: exactly 256 values in 16 rows.
macro(fecha_tabela)
  if(DEFINED tabela)
    if(NOT valores EQUAL 256)
      message(FATAL_ERROR "${ficheiro}: table ${tabela} has ${valores} values instead of 256")
    endif()
    string(APPEND saida "};\n")
    unset(tabela)
  endif()
endmacro()

foreach(ficheiro IN LISTS FONT_WIDTHS_DATA)
  file(STRINGS "${ficheiro}" linhas ENCODING UTF-8)
  unset(familia)
  unset(tabela)
  set(numero 0)
  string(APPEND saida "\n")
  foreach(linha IN LISTS linhas)
    math(EXPR numero "${numero} + 1")
    string(STRIP "${linha}" linha)
    if(linha STREQUAL "" OR linha MATCHES "^#")
      continue()
    elseif(linha MATCHES "^family ([A-Za-z][A-Za-z0-9]*)$")
      set(familia "${CMAKE_MATCH_1}")
    elseif(linha MATCHES "^table( [A-Za-z][A-Za-z0-9]*)*$")
      if(NOT DEFINED familia)
        message(FATAL_ERROR "${ficheiro}:${numero}: a table before the family line")
      endif()
      fecha_tabela()
      string(REGEX REPLACE "^table ?" "" palavras "${linha}")
      string(REPLACE " " "_" palavras "${palavras}")
      set(tabela "${familia}")
      if(NOT palavras STREQUAL "")
        set(tabela "${familia}_${palavras}")
      endif()
      if(tabela IN_LIST tabelas_vistas)
        message(FATAL_ERROR "${ficheiro}:${numero}: table ${tabela} given twice")
      endif()
      list(APPEND tabelas_vistas "${tabela}")
      set(valores 0)
      string(APPEND saida "inline constexpr std::int16_t ${tabela}[256] = {\n")
    elseif(linha MATCHES "^([0-9]+):(( +[0-9]+)+)$")
      if(NOT DEFINED tabela)
        message(FATAL_ERROR "${ficheiro}:${numero}: values outside a table")
      endif()
      if(NOT CMAKE_MATCH_1 EQUAL valores)
        message(FATAL_ERROR "${ficheiro}:${numero}: the row says code ${CMAKE_MATCH_1}, the table is at ${valores}")
      endif()
      string(STRIP "${CMAKE_MATCH_2}" linha_valores)
      string(REGEX REPLACE " +" ";" linha_valores "${linha_valores}")
      foreach(valor IN LISTS linha_valores)
        # Widths are 16-bit values in thousandths of the font size: nothing near the limit is a width.
        if(valor GREATER 4000)
          message(FATAL_ERROR "${ficheiro}:${numero}: ${valor} is not a width")
        endif()
        math(EXPR valores "${valores} + 1")
      endforeach()
      list(JOIN linha_valores ", " linha_valores)
      string(APPEND saida "    ${linha_valores},\n")
    else()
      message(FATAL_ERROR "${ficheiro}:${numero}: cannot read '${linha}'")
    endif()
  endforeach()
  fecha_tabela()
endforeach()

string(APPEND saida "\n} // namespace pdf::larguras\n")
file(WRITE "${FONT_WIDTHS_HEADER}" "${saida}")
