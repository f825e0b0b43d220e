kavenor_test(tst_filtrolista ${CMAKE_CURRENT_LIST_DIR}/tst_filtrolista.cpp)
kavenor_ui_test(tst_dlglista ${CMAKE_CURRENT_LIST_DIR}/tst_dlglista.cpp)
