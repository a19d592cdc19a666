# Writes a C++ source that embeds compiled message catalogs as byte arrays.
# Usage: cmake -DOUTPUT=file.cpp -DCATALOGS="de=/path/de.mo;fr=/path/fr.mo" -P EmbedCatalogs.cmake
set(body "")
set(table "")
foreach(entry ${CATALOGS})
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 lang)
    list(GET parts 1 mo)
    file(READ "${mo}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # Sixteen bytes per line keep the generated file readable (CMake's regex has no {n}).
    string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
    string(MAKE_C_IDENTIFIER "${lang}" ident)
    string(APPEND body "static const unsigned char kCatalog_${ident}[${size}] = {\n    ${bytes}\n};\n\n")
    string(APPEND table "    {\"${lang}\", kCatalog_${ident}, ${size}},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
    "// Generated from po/*.po by msgfmt and cmake/EmbedCatalogs.cmake; do not edit.\n"
    "#include \"i18n/GuiEmbeddedCatalog.h\"\n\n"
    "${body}"
    "extern const GuiEmbeddedCatalog gGuiEmbeddedCatalogs[] = {\n${table}    {nullptr, nullptr, 0},\n};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
