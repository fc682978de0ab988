# Precompiled headers. Reading the headers of Qt (and of the test framework) is a third of what a
# file of ours takes to compile, and as much again for each group of files a unity build makes.
# So the headers most files include are compiled once for each way of compiling (the program's
# Qt Core files, its windowed files, the test files without optimisation) by a target that holds
# nothing else, and every library, test and benchmark reuses that one. The compiler reads a
# precompiled header only where it was made with the same options; where it was not, it reads the
# header text instead, which gives the same program.
#
# Each file still includes what it uses: a precompiled header only saves the reading.
#   orv_use_precompiled_headers(<target> QT_CORE|WIDGETS|TESTS)

option(ORV_PRECOMPILED_HEADERS "Compile the headers most files include once (faster whole builds)" ON)
# The fuzzing build compiles some libraries with options of their own, with which clang refuses a
# precompiled header made without them.
if(ORV_FUZZ)
  set(ORV_PRECOMPILED_HEADERS OFF)
endif()

set(ORV_PCH_QT_CORE
  <algorithm> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QByteArrayView> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QRegularExpression> <QSet> <QString> <QStringList> <QStringView> <QTimer> <QUrl> <QtEndian>)
set(ORV_PCH_WIDGETS ${ORV_PCH_QT_CORE}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QEvent> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMouseEvent> <QPainter>
  <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton> <QStyle> <QTabWidget> <QToolBar>
  <QToolButton> <QVBoxLayout> <QWidget>)
set(ORV_PCH_TESTS ${ORV_PCH_WIDGETS} <gtest/gtest.h>)

if(ORV_PRECOMPILED_HEADERS)
  set(_stub "${CMAKE_BINARY_DIR}/generated/orv_pch_stub.cpp")
  if(NOT EXISTS "${_stub}")
    file(WRITE "${_stub}" "// Only the precompiled headers are made from this target.\n")
  endif()
  add_library(orv_pch_qt_core OBJECT "${_stub}")
  target_link_libraries(orv_pch_qt_core PRIVATE Qt6::Core)
  target_precompile_headers(orv_pch_qt_core PRIVATE ${ORV_PCH_QT_CORE})
  add_library(orv_pch_widgets OBJECT "${_stub}")
  target_link_libraries(orv_pch_widgets PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  target_precompile_headers(orv_pch_widgets PRIVATE ${ORV_PCH_WIDGETS})
endif()

# The test files' headers need the test framework, found only where tests are built.
function(orv_add_test_precompiled_headers)
  if(ORV_PRECOMPILED_HEADERS)
    add_library(orv_pch_tests OBJECT "${CMAKE_BINARY_DIR}/generated/orv_pch_stub.cpp")
    target_link_libraries(orv_pch_tests PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport GTest::gtest)
    target_compile_options(orv_pch_tests PRIVATE -O0)
    target_precompile_headers(orv_pch_tests PRIVATE ${ORV_PCH_TESTS})
  endif()
endfunction()

function(orv_use_precompiled_headers target kind)
  if(NOT ORV_PRECOMPILED_HEADERS)
    return()
  endif()
  if(kind STREQUAL "QT_CORE")
    target_precompile_headers(${target} REUSE_FROM orv_pch_qt_core)
  elseif(kind STREQUAL "WIDGETS")
    target_precompile_headers(${target} REUSE_FROM orv_pch_widgets)
  elseif(kind STREQUAL "TESTS")
    target_precompile_headers(${target} REUSE_FROM orv_pch_tests)
  else()
    message(FATAL_ERROR "orv_use_precompiled_headers: no kind ${kind}")
  endif()
endfunction()
