# Selection frames, dependent grids and multi-select lists.
target_sources(kavenor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TNFrameSelItemGrupo.h
  ${CMAKE_CURRENT_LIST_DIR}/TNFrameSelItemGrupo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TframeSelProd.h
  ${CMAKE_CURRENT_LIST_DIR}/TframeSelProd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TframeSelNutr.h
  ${CMAKE_CURRENT_LIST_DIR}/TframeSelNutr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TframeSelForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TframeSelForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNframeGridDep.h
  ${CMAKE_CURRENT_LIST_DIR}/TNframeGridDep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBGridPanel.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBGridPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDepPanel.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDepPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfmGridMultiSel.h
  ${CMAKE_CURRENT_LIST_DIR}/TfmGridMultiSel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgListaMultiSel.h
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgListaMultiSel.cpp
)
