# The makers of sample picture files, shared by every build that makes them: the test
# suites, the fuzzer's seed writer and the benchmarks. One list, so that a maker is
# added once.
#
# ravnalo_add_picture_samples(<target>): their sources compiled into target, with what
# they link.
function(ravnalo_add_picture_samples target)
    find_package(Qt6 REQUIRED COMPONENTS Gui)
    find_package(JPEG REQUIRED)
    find_package(PNG REQUIRED)
    find_package(TIFF REQUIRED)
    find_package(ZLIB REQUIRED)
    set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    target_sources(${target} PRIVATE
        ${here}/bmp_samples.cpp
        ${here}/bmp_samples.h
        ${here}/deflated_zeros.cpp
        ${here}/deflated_zeros.h
        ${here}/gif_samples.cpp
        ${here}/gif_samples.h
        ${here}/jpeg_samples.cpp
        ${here}/jpeg_samples.h
        ${here}/picture_samples.cpp
        ${here}/picture_samples.h
        ${here}/png_samples.cpp
        ${here}/png_samples.h
        ${here}/sample_file.cpp
        ${here}/sample_file.h
        ${here}/sample_pattern.h
        ${here}/tiff_samples.cpp
        ${here}/tiff_samples.h
        ${here}/webp_samples.cpp
        ${here}/webp_samples.h)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE Qt6::Gui JPEG::JPEG PNG::PNG TIFF::TIFF ZLIB::ZLIB)
endfunction()
