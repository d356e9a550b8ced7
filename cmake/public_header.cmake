# Copies an engine header for installation under include/tarnel/: its
# includes of other engine headers ("engine/x.h") become includes of the
# copies beside it ("x.h").
# Run with -DINPUT=engine/x.h -DOUTPUT=dir/tarnel/x.h.
file(READ "${INPUT}" text)
string(REGEX REPLACE "#include \"engine/([a-z_0-9]+\\.h)\"" "#include \"\\1\"" text "${text}")
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
