# The editor's include rule, shown on probes compiled exactly as the editor's files are: one that includes the
# surface compiles, and ones that include the processor (by name, or by a path into source/core) do not, for want
# of a file the editor may not see. Run with -DBUILD_DIR=<the build folder>.
function(build_probe probe result_var output_var)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${probe}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

build_probe(editor_probe_surface result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "a file that includes only the surface does not compile as an editor file:\n${output}")
endif()

foreach(probe editor_probe_processor editor_probe_processor_by_path)
    build_probe(${probe} result output)
    if(result EQUAL 0)
        message(FATAL_ERROR "${probe} compiled: an editor file can include the processor")
    endif()
    if(NOT output MATCHES "No such file or directory")
        message(FATAL_ERROR "${probe} failed, but not for a file it may not see:\n${output}")
    endif()
endforeach()
