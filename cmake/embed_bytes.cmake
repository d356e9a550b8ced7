# Writes a C++ source that holds a file's bytes as an array.
# Run with -DINPUT=file -DOUTPUT=file.cpp -DNAME=identifier -DNAMESPACE=ns.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}"
     "// Made by cmake/embed_bytes.cmake from ${INPUT}; do not edit.\n"
     "#include <cstddef>\n\nnamespace ${NAMESPACE} {\n"
     "extern const unsigned char ${NAME}[];\nextern const std::size_t ${NAME}_size;\n"
     "const unsigned char ${NAME}[] = {${bytes}};\n"
     "const std::size_t ${NAME}_size = sizeof ${NAME};\n}\n")
