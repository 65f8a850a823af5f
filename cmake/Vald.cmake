# vald_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>] [LABELS <labels...>])
# Builds one Qt Test binary and registers it with CTest. Every test gets the simulation
# seams pointed at nothing real: it sets its own root and stand-in folder through TestSim.
function(vald_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    # One source each: a batch gains nothing, and a class of the test in a batch warns
    # of the file-local types it holds.
    set_property(TARGET ${name} PROPERTY UNITY_BUILD OFF)
    target_link_libraries(${name} PRIVATE ${T_LIBS} vald_testsupport Qt5::Test)
    add_test(NAME ${name} COMMAND ${name})
    set(env "QT_QPA_PLATFORM=offscreen" "VALD_STANDIN_SRC=${PROJECT_SOURCE_DIR}/platform/sim/bin"
            "VALD_SIM_TEMPLATE=${PROJECT_SOURCE_DIR}/platform/sim/root" "VALD_BUILD_DIR=${PROJECT_BINARY_DIR}"
            "QT_LOGGING_RULES=qt.qpa.*=false"
            # A wlan1 association makes the reel link try the reel's broker: on loopback in tests.
            "VALD_REEL_MQTT_IP=127.0.0.1" ${T_ENV})
    if(VALD_SANITIZE)
        # Findings are printed, not fatal, so one run lists them all; children inherit these.
        list(APPEND env "ASAN_OPTIONS=detect_leaks=1:halt_on_error=0:abort_on_error=0:detect_odr_violation=0"
                        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/sanitizer/lsan.supp:print_suppressions=0:exitcode=0"
                        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=0")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
    vald_test_cost(${name})
endfunction()

# vald_test_cost(<name>): the test's seconds from VALD_TEST_COSTS as its ctest COST,
# when the table names it (ctest starts the costly tests first).
function(vald_test_cost name)
    list(FIND VALD_TEST_COSTS ${name} at)
    if(at GREATER -1)
        math(EXPR at "${at} + 1")
        list(GET VALD_TEST_COSTS ${at} cost)
        set_tests_properties(${name} PROPERTIES COST ${cost})
    endif()
endfunction()
