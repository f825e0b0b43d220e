kavenor_test(tst_cadnutr ${CMAKE_CURRENT_LIST_DIR}/tst_cadnutr.cpp)
