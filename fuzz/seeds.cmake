# The fuzzers' seed writers, ordinary programs in every build, and the corpora they write
# into <binary dir>/seeds/<fuzzer>: the fuzz build starts from them, the test builds replay
# them through the fuzzers' own checks.
add_executable(make_core_seeds ${PROJECT_SOURCE_DIR}/fuzz/make_core_seeds.cpp)
target_include_directories(make_core_seeds PRIVATE ${PROJECT_SOURCE_DIR})
add_executable(make_picture_seeds ${PROJECT_SOURCE_DIR}/fuzz/make_picture_seeds.cpp)
target_link_libraries(make_picture_seeds PRIVATE ravnalo_picture_samples)
add_executable(make_vector_seeds ${PROJECT_SOURCE_DIR}/fuzz/make_vector_seeds.cpp)
target_link_libraries(make_vector_seeds PRIVATE ravnalo_vector_samples)
add_executable(make_lab_seeds ${PROJECT_SOURCE_DIR}/fuzz/make_lab_seeds.cpp)
target_include_directories(make_lab_seeds PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_lab_seeds PRIVATE ravnalo_labs)
add_executable(make_geometry_seeds ${PROJECT_SOURCE_DIR}/fuzz/make_geometry_seeds.cpp)
target_include_directories(make_geometry_seeds PRIVATE ${PROJECT_SOURCE_DIR})

set(RAVNALO_SEEDS ${CMAKE_CURRENT_BINARY_DIR}/seeds)
# The seeds of one fuzzer, written into seeds/<fuzzer> by a command given the directory.
function(ravnalo_seed_corpus fuzzer writer)
    add_custom_command(
        OUTPUT ${RAVNALO_SEEDS}/${fuzzer}.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${RAVNALO_SEEDS}/${fuzzer}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${RAVNALO_SEEDS}/${fuzzer}
        COMMAND ${ARGN} ${RAVNALO_SEEDS}/${fuzzer}
        COMMAND ${CMAKE_COMMAND} -E touch ${RAVNALO_SEEDS}/${fuzzer}.stamp
        DEPENDS ${writer}
        COMMENT "Writing the seed corpus of ${fuzzer}")
endfunction()
ravnalo_seed_corpus(fuzz_core make_core_seeds make_core_seeds)
ravnalo_seed_corpus(fuzz_picture make_picture_seeds ${CMAKE_COMMAND} -E env
                    QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_picture_seeds>)
ravnalo_seed_corpus(fuzz_geometry make_geometry_seeds make_geometry_seeds)
ravnalo_seed_corpus(fuzz_vector make_vector_seeds make_vector_seeds)
ravnalo_seed_corpus(fuzz_lab make_lab_seeds make_lab_seeds)
add_custom_target(fuzz_seeds ALL DEPENDS ${RAVNALO_SEEDS}/fuzz_core.stamp
                                         ${RAVNALO_SEEDS}/fuzz_picture.stamp
                                         ${RAVNALO_SEEDS}/fuzz_geometry.stamp
                                         ${RAVNALO_SEEDS}/fuzz_vector.stamp
                                         ${RAVNALO_SEEDS}/fuzz_lab.stamp)
