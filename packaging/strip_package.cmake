# Run by CPack on its staged tree before it makes the package: strips the
# program as Debian's dh_strip does, symbols and the compiler's notes alike.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${CPACK_HIREI_STRIP} --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
