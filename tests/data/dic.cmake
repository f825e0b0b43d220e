kavenor_test(tst_dic ${CMAKE_CURRENT_LIST_DIR}/tst_dic.cpp)
