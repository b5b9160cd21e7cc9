# Writes the setup texts table as a C++ source: cmake -DIN=table -DOUT=source -P EmbedTexts.cmake
file(READ "${IN}" content)
string(FIND "${content}" ")setuptexts\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the closing mark of the embedded text")
endif()
file(WRITE "${OUT}.tmp" "// Generated from SetupTexts.tsv; edit the table, not this file.\nnamespace setupcenter {\nextern const char* const kSetupTextsTsv;\nconst char* const kSetupTextsTsv = R\"setuptexts(${content})setuptexts\";\n}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
