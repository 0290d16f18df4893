# tavisco_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [QT])
# One test program per area, registered with CTest. Every test gets its own data folder through
# TAVISCO_DATA_DIR (the tests create it under the build tree), so no test touches the home folder.
function(tavisco_add_test)
    cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT TAVISCO_BUILD_TESTS)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    if(T_QT)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main GTest::gmock)
        gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "TAVISCO_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
    endif()
    target_compile_definitions(${T_NAME} PRIVATE
        TAVISCO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
        TAVISCO_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

if(TAVISCO_BUILD_TESTS)
    enable_testing()
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
