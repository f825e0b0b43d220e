# Registers (nutrients, raw materials, clients …): the records behind their
# dialogs, usable without windows.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextoCor.h
  ${CMAKE_CURRENT_LIST_DIR}/TextoCor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfchNutr.h
  ${CMAKE_CURRENT_LIST_DIR}/TfchNutr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfchGrpNutr.h
  ${CMAKE_CURRENT_LIST_DIR}/TfchGrpNutr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfchGrpProd.h
  ${CMAKE_CURRENT_LIST_DIR}/TfchGrpProd.cpp
)
