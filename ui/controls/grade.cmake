# The grid, its settings and editors, the splitter, the buttons and their icons.
target_sources(kavenor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TNConfig.h ${CMAKE_CURRENT_LIST_DIR}/TNConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNBuscaIncremental.h ${CMAKE_CURRENT_LIST_DIR}/TNBuscaIncremental.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBGridModel.h ${CMAKE_CURRENT_LIST_DIR}/TNDBGridModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBGridInplaceEdit.h ${CMAKE_CURRENT_LIST_DIR}/TNDBGridInplaceEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBGridDelegate.h ${CMAKE_CURRENT_LIST_DIR}/TNDBGridDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBGrid.h ${CMAKE_CURRENT_LIST_DIR}/TNDBGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNJvDBUltimGrid.h ${CMAKE_CURRENT_LIST_DIR}/TNJvDBUltimGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNSplitter.h ${CMAKE_CURRENT_LIST_DIR}/TNSplitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNSplitterHandle.h ${CMAKE_CURRENT_LIST_DIR}/TNSplitterHandle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNBitBtn.h ${CMAKE_CURRENT_LIST_DIR}/TNBitBtn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBBitBtn.h ${CMAKE_CURRENT_LIST_DIR}/TNDBBitBtn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecursosControles.h ${CMAKE_CURRENT_LIST_DIR}/RecursosControles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controles.qrc
)
