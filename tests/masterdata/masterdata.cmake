kavenor_test(tst_cadnutr ${CMAKE_CURRENT_LIST_DIR}/tst_cadnutr.cpp)
kavenor_ui_test(tst_dlgnutr ${CMAKE_CURRENT_LIST_DIR}/tst_dlgnutr.cpp)
target_link_libraries(tst_dlgnutr PRIVATE kavenor_app)
