# Qt headers parsed once per build instead of once per source file.
#
# zv_add_pch(<name> LIBS <libraries> HEADERS <headers>) makes an object library whose precompiled
# header the other targets reuse. It links the libraries so that it sees the same Qt modules, and
# with them the same QT_*_LIB definitions, as the targets that reuse it: the compiler refuses a
# precompiled header made under other definitions (CMake's -Winvalid-pch says so, as a warning).
#
# zv_use_pch(<directory> <name>) lets every target made in <directory> and the folders below it
# reuse that header, so the targets of a new folder pick it up without a line of their own.
#
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to check that every file names the headers
# it needs itself.

set(ZV_PCH_DIR ${CMAKE_CURRENT_LIST_DIR})

# The Qt headers the sources include most. QtTest's own headers stay out: they read definitions
# that differ from one test folder to the next (QT_TESTCASE_SOURCEDIR), which would make the
# compiler refuse the header.
set(ZV_QT_HEADERS
  <QString> <QStringList> <QByteArray> <QList> <QHash> <QVariant> <QObject> <QPointer>
  <QDir> <QFile> <QFileInfo> <QTemporaryDir> <QProcess> <QRegularExpression> <QDate> <QDateTime>
  <QLocale> <QUrl> <QTimer>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord> <QTcpServer> <QTcpSocket>
  <QApplication> <QWidget> <QDialog> <QMainWindow> <QLabel> <QPushButton> <QComboBox> <QLineEdit>
  <QListWidget> <QCheckBox> <QAction> <QVBoxLayout> <QHBoxLayout> <QKeyEvent>)

function(zv_add_pch name)
  cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${name} OBJECT ${ZV_PCH_DIR}/pch.cpp)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  zv_pch_launcher(${name})
endfunction()

# ccache caches the users of a precompiled header only under the sloppiness pch_defines,time_macros
# (added to the user's own); it adds -fpch-preprocess itself.
function(zv_pch_launcher target)
  if(NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    return()
  endif()
  if(NOT DEFINED ZV_PCH_SLOPPINESS)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} --get-config sloppiness
      OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE " " "" sloppiness "${sloppiness}")
    string(REPLACE "," ";" sloppiness "${sloppiness}")
    list(APPEND sloppiness pch_defines time_macros)
    list(REMOVE_DUPLICATES sloppiness)
    list(REMOVE_ITEM sloppiness "")
    list(JOIN sloppiness "," sloppiness)
    set(ZV_PCH_SLOPPINESS ${sloppiness} CACHE INTERNAL "ccache sloppiness for precompiled headers")
  endif()
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
    env CCACHE_SLOPPINESS=${ZV_PCH_SLOPPINESS} ${CMAKE_CXX_COMPILER_LAUNCHER})
endfunction()

function(zv_use_pch directory name)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # Object libraries are left alone: Qt makes its resources into such, with fewer Qt modules.
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(NOT sources)
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${name})
    zv_pch_launcher(${target})
    # A test includes its own moc output, which leaves the target's moc file all but empty: loading
    # the header would cost it more than it saves.
    get_target_property(automoc ${target} AUTOMOC)
    if(type STREQUAL "EXECUTABLE" AND automoc)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    zv_use_pch(${subdirectory} ${name})
  endforeach()
endfunction()
