# Run by CPack on the staged files before it packs them: strips the trainer as Debian's packaging
# does, dropping the compiler's version notes along with the symbols that are not needed.
execute_process(COMMAND ${CPACK_QUORVANE_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded
                        ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_QUORVANE_BINARY}
                COMMAND_ERROR_IS_FATAL ANY)
