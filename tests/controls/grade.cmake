# The grid, its list variant, the splitter and the buttons.
kavenor_ui_test(tst_grade ${CMAKE_CURRENT_LIST_DIR}/tst_grade.cpp)
