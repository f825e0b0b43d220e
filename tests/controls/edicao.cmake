# Data-aware edit controls, button edits, popups and the lookup box, offscreen.
kavenor_ui_test(tst_edicao ${CMAKE_CURRENT_LIST_DIR}/tst_edicao.cpp)
kavenor_ui_test(tst_lookup ${CMAKE_CURRENT_LIST_DIR}/tst_lookup.cpp)
