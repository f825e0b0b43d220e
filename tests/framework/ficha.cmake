kavenor_ui_test(tst_dlgficha ${CMAKE_CURRENT_LIST_DIR}/tst_dlgficha.cpp)
