# Parameter frames, their dialog and the OK/Cancel bar.
target_sources(kavenor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Tfm2btnHorz.h
  ${CMAKE_CURRENT_LIST_DIR}/Tfm2btnHorz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfmParam.h
  ${CMAKE_CURRENT_LIST_DIR}/TfmParam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfmParam_EnumComboBox.h
  ${CMAKE_CURRENT_LIST_DIR}/TfmParam_EnumComboBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfmParam_EnumComboBox_editNum.h
  ${CMAKE_CURRENT_LIST_DIR}/TfmParam_EnumComboBox_editNum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfmParam_DBMultiSel.h
  ${CMAKE_CURRENT_LIST_DIR}/TfmParam_DBMultiSel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TdlgParam.h
  ${CMAKE_CURRENT_LIST_DIR}/TdlgParam.cpp
)
