# Parameter frames, their dialog and the OK/Cancel bar.
kavenor_ui_test(tst_parametros ${CMAKE_CURRENT_LIST_DIR}/tst_parametros.cpp)
