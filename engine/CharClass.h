#pragma once
// A set of characters as a target file's rule lines name them: single characters and
// ranges, Unicode properties (general categories, scripts, binary properties), every
// printable character or every blank one. Each rule is made into sorted, merged ranges
// once when it is read, so looking a character up is a table for the alphabets below
// U+0800 (Latin, Greek, Cyrillic, Hebrew, Arabic) and a binary search for the rest,
// however many items the line held.

#include <QString>

#include <bitset>
#include <utility>
#include <vector>

class CharClass
{
public:
    bool contains(char32_t c) const
    {
        if (c < Low)
            return m_low[c];
        return containsAbove(c);
    }
    bool isEmpty() const { return m_ranges.empty(); }

    // Reads a rule line's items and adds them: "A-Z", "_", "U+00C0-U+024F", "\p{L}",
    // "\p{Script=Cyrillic}", "printable", "space", "blank". Returns an empty text, or
    // why an item cannot be read.
    QString parse(const QString &items);
    void addRange(char32_t first, char32_t last);
    // Leaves out every character of other.
    void remove(const CharClass &other);

    // The sorted, merged ranges.
    const std::vector<std::pair<char32_t, char32_t>> &ranges() const { return m_ranges; }

private:
    static constexpr char32_t Low = 0x800;
    bool containsAbove(char32_t c) const;
    void assign(std::vector<std::pair<char32_t, char32_t>> ranges);

    std::bitset<Low> m_low;
    std::vector<std::pair<char32_t, char32_t>> m_ranges; // sorted, disjoint, not touching
};
