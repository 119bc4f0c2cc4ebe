#pragma once
// Where what a reader sees as one character (a grapheme cluster: a letter with its
// accents, a flag, a joined emoji) begins and ends. Everything that reverses or counts
// text by what a reader sees walks it through here.

#include <QStringView>
#include <QVarLengthArray>

#include <utility>

// Whether every code unit is a cluster of its own: nothing that joins or marks (all of
// those lie at U+0300 and above, surrogates too) and no CR LF, which is one cluster of
// two. Most nicks and every decoration the program makes are so, and need no finder.
bool oneClusterPerCharacter(QStringView text);

// Whether every code point is a cluster of its own: each one's grapheme cluster break
// property is Other or Control, and no CR is followed by an LF. Then there are as many
// clusters as code points; € and 𝐍 are so, é written with a combining accent is not.
bool oneClusterPerCodePoint(const char32_t *codes, qsizetype count);

// The positions where clusters begin, and the text's size last: n clusters give n + 1
// positions, an empty text gives {0}.
using GraphemeBoundaries = QVarLengthArray<qsizetype, 64>;
GraphemeBoundaries graphemeBoundaries(QStringView text);

// Where the cluster that holds the UTF-16 position begins and ends (past it); an empty
// span at a position outside the text.
std::pair<qsizetype, qsizetype> clusterAround(QStringView text, qsizetype position);

// How many clusters the text holds.
qsizetype graphemeCount(QStringView text);
