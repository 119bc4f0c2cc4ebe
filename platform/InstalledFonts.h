#pragma once
// What this computer's installed fonts draw, as fontconfig knows it. Fontconfig is looked
// up when first asked for, not linked: a program that never asks pays nothing for it.

#include <QString>

#include <utility>
#include <vector>

// The code points that at least one installed font has a glyph for, as sorted ranges.
// Empty, with error saying why, when fontconfig cannot be had or lists no font.
std::vector<std::pair<char32_t, char32_t>> installedFontCoverage(QString *error = nullptr);
