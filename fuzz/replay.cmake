# ravnalo_fuzz_replay(<name> SOURCES <files...> LIBRARIES <targets...> INPUTS <folders...>
#                     [DEFINITIONS <definitions...>] [ENVIRONMENT <VAR=value...>])
#
# A libFuzzer target's own sources built with an ordinary main (fuzz/replay_main.cpp) in
# any build, with its compiler and sanitizers, and a CTest test <name> that feeds it every
# file of the INPUTS folders through the target's own checks: a finding, once mended and
# kept among the inputs, stays mended.
function(ravnalo_fuzz_replay name)
    cmake_parse_arguments(PARSE_ARGV 1 REPLAY "" ""
                          "SOURCES;LIBRARIES;INPUTS;DEFINITIONS;ENVIRONMENT")
    if(NOT REPLAY_SOURCES OR NOT REPLAY_INPUTS)
        message(FATAL_ERROR "ravnalo_fuzz_replay(${name}): SOURCES and INPUTS are needed")
    endif()
    add_executable(${name} ${REPLAY_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${REPLAY_LIBRARIES})
    target_compile_definitions(${name} PRIVATE ${REPLAY_DEFINITIONS})
    add_test(NAME ${name} COMMAND ${name} ${REPLAY_INPUTS})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${REPLAY_ENVIRONMENT}" TIMEOUT 300)
endfunction()
