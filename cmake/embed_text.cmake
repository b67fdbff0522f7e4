# Turns INPUT into a C++ source defining `extern const std::string_view NAME`.
# The bytes are written as hex so that any character survives unchanged.
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
file(WRITE "${OUTPUT}"
  "#include <string_view>\n"
  "namespace { const char data[] = {${bytes} 0}; }\n"
  "extern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME}{data, ${byte_count}};\n")
