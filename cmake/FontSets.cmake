# The font sets that the start-up benchmark and the font tests run on, each a fontconfig file
# that offers only its own faces: "base", the faces the program needs and nothing else, and
# "noto", those and the Noto fonts of a desktop with thousands of faces, as plasma-desktop
# brings them. build.sh unpacks the Noto packages into build-noto/.
set(DROMICEK_NOTO_FONTS ${PROJECT_SOURCE_DIR}/build-noto/usr/share/fonts
  CACHE PATH "The folder of the unpacked Noto fonts")
set(font_sets_base /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/liberation)
set(font_sets_noto ${font_sets_base} ${DROMICEK_NOTO_FONTS})

# Writes fonts-SET.conf into the current binary folder for each set.
function(write_font_sets)
  foreach(set base noto)
    set(FONT_DIRS)
    foreach(dir ${font_sets_${set}})
      string(APPEND FONT_DIRS "  <dir>${dir}</dir>\n")
    endforeach()
    configure_file(${PROJECT_SOURCE_DIR}/tests/fonts.conf.in
      ${CMAKE_CURRENT_BINARY_DIR}/fonts-${set}.conf @ONLY)
  endforeach()
endfunction()
