# One static library per area; its headers are reached as "<area>/<room>/File.h" from src/.
# The precompiled prelude holds the Qt headers the units include most (each by ten files or more)
# and the standard headers beside them, not Qt's whole modules: every unit compiled on a
# precompiled header instantiates, at its end, what the header's own inline code uses, and the
# three whole modules made that about 1.3 s of every unit (an empty one too) where these take 0.6 s.
# A unit still includes what it uses; one that uses a header not listed here reads it itself.
set(BREVANTIX_PCH
  <QString> <QLabel> <QDir> <QFile> <QLineEdit> <QDebug> <QFileInfo> <QStringList> <QDate>
  <QApplication> <QCheckBox> <QComboBox> <QPointer> <QVBoxLayout> <QTemporaryDir> <QHBoxLayout>
  <QRegularExpression> <QRadioButton> <QHash> <QPushButton> <QScrollBar> <QKeyEvent>
  <QMdiSubWindow> <QCloseEvent> <QLocale> <QSet> <QPlainTextEdit> <QGuiApplication> <QByteArray>
  <QCoreApplication> <QImage> <QMdiArea> <QGridLayout> <QAction> <QMenu> <QDateTime> <QClipboard>
  <QShowEvent> <QWidget> <QList> <QElapsedTimer> <QMouseEvent> <QTimer> <QPainter> <QFontMetrics>
  <QDialog> <QTabBar> <QSignalBlocker> <QGroupBox> <QFrame> <QUrl> <QTreeWidget> <QProcess>
  <QEvent> <QCalendarWidget> <QTextEdit> <QStyle> <QMap> <QRandomGenerator> <QToolBar>
  <QTextDocument> <QScreen> <QObject> <QMenuBar> <QAbstractButton> <QToolButton> <QProgressBar>
  <QCryptographicHash> <QScopeGuard> <QPageSize> <QFormLayout> <QColor> <QStandardPaths> <QRect>
  <QButtonGroup> <QImageReader> <QFont> <QDeadlineTimer> <QCursor> <QBuffer>
  <string> <string_view> <vector> <memory> <optional> <functional> <algorithm> <cmath> <array> <map>
  <utility>)

# An area's library is declared in src/<area>/CMakeLists.txt: brevantix_area() names it and the
# areas below it that it calls, then one brevantix_room() per room lists the units the room holds
# (a unit is a header and its source, named once), so the file reads as the map of the area.
function(brevantix_area name)
  cmake_parse_arguments(A "" "" "DEPENDS;LIBS" ${ARGN})
  set(target bvx_${name})
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${A_LIBS})
  foreach(dep IN LISTS A_DEPENDS)
    if(NOT TARGET bvx_${dep})
      message(FATAL_ERROR "Area ${name} depends on ${dep}, which is not declared before it")
    endif()
    target_link_libraries(${target} PUBLIC bvx_${dep})
  endforeach()
  if(name STREQUAL "platform")
    target_precompile_headers(${target} PRIVATE ${BREVANTIX_PCH})
  else()
    target_precompile_headers(${target} REUSE_FROM bvx_platform)
  endif()
  if(BREVANTIX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BREVANTIX_UNITY_BATCH_AREAS})
  endif()
  set_property(DIRECTORY PROPERTY BREVANTIX_AREA ${name})
  # Once the whole file is read: every source of the folder must stand in a room's list.
  cmake_language(DEFER CALL _brevantix_area_complete)
endfunction()

# brevantix_room(<room> <unit>...): the units of one room of the current area ("." for the area's
# own folder). Each unit is <room>/<unit>.cpp, <room>/<unit>.h or both.
function(brevantix_room room)
  get_property(name DIRECTORY PROPERTY BREVANTIX_AREA)
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT room STREQUAL ".")
    string(APPEND dir "/${room}")
  endif()
  set(files)
  foreach(unit IN LISTS ARGN)
    set(found OFF)
    foreach(ext IN ITEMS h cpp)
      if(EXISTS "${dir}/${unit}.${ext}")
        list(APPEND files "${dir}/${unit}.${ext}")
        set(found ON)
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "src/${name}: room ${room} lists ${unit}, which has no header or source")
    endif()
  endforeach()
  target_sources(bvx_${name} PRIVATE ${files})
endfunction()

function(_brevantix_area_complete)
  get_property(name DIRECTORY PROPERTY BREVANTIX_AREA)
  get_target_property(listed bvx_${name} SOURCES)
  file(GLOB_RECURSE present CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(file IN LISTS present)
    if(NOT file IN_LIST listed)
      file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${file}")
      message(FATAL_ERROR "${shown} stands in no room of src/${name}/CMakeLists.txt")
    endif()
  endforeach()
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake")

# One GoogleTest executable per area: every .cpp under tests/<area>/. LIBRARY names the library
# it tests when that is not the area's own (a suite over the whole program); COST puts its tests
# before those of lower cost when they run in parallel.
function(brevantix_tests area)
  cmake_parse_arguments(A "" "LIBRARY;COST" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp")
  # Fixtures several areas' tests share are compiled once, into their own library.
  list(FILTER sources EXCLUDE REGEX "/budget/FixtureOrcamento\\.cpp$|/mail/ServidoresCorreio\\.cpp$")
  set(target tests_${area})
  if(NOT A_LIBRARY)
    set(A_LIBRARY ${area})
  endif()
  if(NOT sources OR NOT TARGET bvx_${A_LIBRARY})
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE bvx_testsupport bvx_${A_LIBRARY})
  foreach(dep IN LISTS A_DEPENDS)
    if(TARGET bvx_${dep})
      target_link_libraries(${target} PRIVATE bvx_${dep})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_precompile_headers(${target} REUSE_FROM bvx_testsupport)
  if(BREVANTIX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BREVANTIX_UNITY_BATCH})
  endif()
  brevantix_moc_file_without_pch(${target})
  brevantix_test_suites(${target} COST ${A_COST})
endfunction()

# A target without a class for moc still compiles the empty file AUTOMOC writes for it, and
# loading the precompiled Qt headers for that takes a second: the file skips them. A target whose
# units hold a moc class keeps them (its moc code compiles on them); one misjudged only loses time.
function(brevantix_moc_file_without_pch target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    get_filename_component(stem "${source}" NAME_WLE)
    get_filename_component(folder "${source}" DIRECTORY)
    foreach(file IN ITEMS "${source}" "${folder}/${stem}.h")
      if(EXISTS "${file}")
        file(STRINGS "${file}" moc_classes REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(moc_classes)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
