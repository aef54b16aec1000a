# Runs `trelmo-cli planilha ARQUIVO` and checks its exit code and its standard
# output (against the file ESPERADO) or its standard error (against ERRO).
execute_process(COMMAND ${CLI} planilha ${ARQUIVO}
  OUTPUT_VARIABLE saida ERROR_VARIABLE erros RESULT_VARIABLE codigo)
if(NOT codigo STREQUAL CODIGO)
  message(FATAL_ERROR "exit code ${codigo}, expected ${CODIGO}; stderr: ${erros}")
endif()
if(DEFINED ESPERADO)
  file(READ ${ESPERADO} esperado)
  if(NOT saida STREQUAL esperado)
    message(FATAL_ERROR "output differs from ${ESPERADO}:\n${saida}")
  endif()
endif()
if(DEFINED ERRO AND NOT erros STREQUAL "${ERRO}\n")
  message(FATAL_ERROR "stderr '${erros}', expected '${ERRO}'")
endif()
