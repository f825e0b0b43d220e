# The windows of the registers.
target_sources(kavenor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/RegistroCadastros.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/RegistroCadastros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TfchNutrDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TfchNutrDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TfchGrpNutrDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TfchGrpNutrDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TlstGrpNutr.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TlstGrpNutr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TfchGrpProdDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TfchGrpProdDlg.cpp
)
