# Fails when a language's catalogue lacks a translation of any text the code has now:
# lupdate reads the code into a copy of the catalogue, and lrelease must find every
# text in it finished.
# -DLUPDATE -DLRELEASE -DSOURCE (the tree) -DCATALOGUE (the .ts) -DWORK (a folder of the
# build) -DLANGUAGE -DOPTIONS and -DFOLDERS (as the build runs lupdate, ";" as "|")
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${CATALOGUE} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${CATALOGUE} ${copy})
string(REPLACE "|" ";" options "${OPTIONS}")
string(REPLACE "|" ";" folders "${FOLDERS}")
execute_process(
    COMMAND ${LUPDATE} ${options} -target-language ${LANGUAGE} ${folders} -ts ${copy}
    WORKING_DIRECTORY ${SOURCE}
    OUTPUT_VARIABLE found ERROR_VARIABLE found RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${found}")
endif()
execute_process(
    COMMAND ${LRELEASE} ${copy} -qm ${WORK}/check.qm
    OUTPUT_VARIABLE released ERROR_VARIABLE released RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lrelease failed:\n${released}")
endif()
message(STATUS "${found}${released}")
if(NOT released MATCHES "\\(([0-9]+) finished and 0 unfinished\\)")
    message(FATAL_ERROR "${name} has unfinished texts: translate them (cmake --build "
                        "--preset default --target ravnalo_update_${LANGUAGE}_texts adds "
                        "the new ones)\n${released}")
endif()
if(released MATCHES "untranslated")
    message(FATAL_ERROR "${name} has untranslated texts\n${released}")
endif()
