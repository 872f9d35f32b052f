/*
 * Checks the texts that the program builds for its title, its error messages and its cell
 * tooltips, with literal UTF-8 strings for both input and expected result.
 */
#include <gtest/gtest.h>

#include "ui/Texts.h"

namespace {

// The folder part ends at the last character found in `separators`, and the cut is at the first
// dot after it. The first character keeps its case: "ProGram" gives "Program", "dromicek" stays.
TEST(ApplicationTitle, IsTheProgramNameCutAtItsFirstDotWithTheRestInLowerCase) {
  const struct {
    const char* program;
    const char* separators;
    const char* title;
  } rows[] = {
      {"/usr/bin/dromicek", "/", "dromicek"},
      {"build/app/dromicek", "/", "dromicek"},
      {"/opt/Moje.Mapa.bin", "/", "Moje"},
      {"ProGram", "/", "Program"},
      {"/x/ŘEKA.exe", "/", "Řeka"},
      {"/x/ČERVENÁ ŽLUŤOUČKÁ", "/", "Červená žluťoučká"},
      {"/x/KŇOUR", "/", "Kňour"},
      {"/x/ĽUBOŠ ŁÓDŹ ŃADA", "/", "Ľuboš łódź ńada"},  // Latin Extended-A beyond the Czech letters
      {"/x/ΔΡΟΜΟΙ", "/", "Δρομοι"},
      {"/x/ДОРОГА", "/", "Дорога"},
      {"/x/.skryty", "/", ""},
      {"/x/a\xff\xfe.B", "/", "a\xff\xfe"},  // bytes that are not UTF-8 stay as they are
      {"C:\\HRY\\DROMICEK.EXE", "\\/:", "Dromicek"},
      {"Z:\\home\\jana\\dromicek.exe", "\\/:", "dromicek"},
      {"C:DROMICEK.EXE", "\\/:", "Dromicek"},
      {"C:\\HRY\\DROMICEK.EXE", "/", "C:\\hry\\dromicek"},  // no backslash folders on Linux
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ApplicationTitle(row.program, row.separators), row.title) << row.program;
  }
}

// The full stop is 0x2E. "!" and ")" sort before it and get none; "/" is 0x2F and gets one. An
// empty message stays empty.
TEST(WithFullStop, AddsAFullStopAfterACharacterThatSortsAfterIt) {
  const struct {
    const char* message;
    const char* shown;
  } rows[] = {
      {"No such file or directory", "No such file or directory."},
      {"Hotovo.", "Hotovo."},
      {"List index out of bounds (1)", "List index out of bounds (1)"},
      {"Pozor!", "Pozor!"},
      {"a/", "a/."},
      {"chyba 5", "chyba 5."},
      {"Chybí č", "Chybí č."},
      {"", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(WithFullStop(row.message), row.shown) << row.message;
}

// Line and column are passed counting from 0 and shown counting from 1. A space is shown as
// itself, while the control and non-ASCII bytes tested appear as two hex digits.
TEST(CellTip, NamesTheLineTheColumnAndTheCharacter) {
  EXPECT_EQ(CellTip(0, 0, 'X'), "Řádek 1, sloupec 1: „X“");
  EXPECT_EQ(CellTip(255, 9, ' '), "Řádek 256, sloupec 10: „ “");
  EXPECT_EQ(CellTip(1, 2, 0x7F), "Řádek 2, sloupec 3: bajt 0x7F");
  EXPECT_EQ(CellTip(1, 2, 0x09), "Řádek 2, sloupec 3: bajt 0x09");
  EXPECT_EQ(CellTip(1, 2, 0xC5), "Řádek 2, sloupec 3: bajt 0xC5");
}

}  // namespace
