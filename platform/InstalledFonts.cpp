#include "InstalledFonts.h"

#include <dlfcn.h>

namespace {
// Fontconfig's own types, as far as they are used here; its header is not needed.
struct FcPattern;
struct FcObjectSet;
struct FcCharSet;
struct FcConfig;
struct FcFontSet
{
    int nfont;
    int sfont;
    FcPattern **fonts;
};
using FcChar32 = unsigned int;
using FcBool = int;
constexpr int FcResultMatch = 0;
constexpr int MapSize = 256 / 32;            // FC_CHARSET_MAP_SIZE
constexpr FcChar32 Done = FcChar32(~0u);     // FC_CHARSET_DONE

struct FontConfig
{
    FcBool (*init)();
    FcPattern *(*patternCreate)();
    void (*patternDestroy)(FcPattern *);
    FcObjectSet *(*objectSetCreate)();
    FcBool (*objectSetAdd)(FcObjectSet *, const char *);
    void (*objectSetDestroy)(FcObjectSet *);
    FcFontSet *(*fontList)(FcConfig *, FcPattern *, FcObjectSet *);
    void (*fontSetDestroy)(FcFontSet *);
    int (*patternGetCharSet)(FcPattern *, const char *, int, FcCharSet **);
    FcCharSet *(*charSetCreate)();
    FcBool (*charSetMerge)(FcCharSet *, const FcCharSet *, FcBool *);
    void (*charSetDestroy)(FcCharSet *);
    FcChar32 (*firstPage)(const FcCharSet *, FcChar32 *, FcChar32 *);
    FcChar32 (*nextPage)(const FcCharSet *, FcChar32 *, FcChar32 *);
};

template <typename F>
bool resolve(void *library, const char *name, F *function)
{
    *function = reinterpret_cast<F>(dlsym(library, name));
    return *function != nullptr;
}

// The library, opened once and kept: a program that asks once may ask again.
const FontConfig *fontConfig()
{
    static const FontConfig *const loaded = []() -> const FontConfig * {
        void *library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static FontConfig f;
        const bool ok = resolve(library, "FcInit", &f.init) && resolve(library, "FcPatternCreate", &f.patternCreate)
            && resolve(library, "FcPatternDestroy", &f.patternDestroy)
            && resolve(library, "FcObjectSetCreate", &f.objectSetCreate)
            && resolve(library, "FcObjectSetAdd", &f.objectSetAdd)
            && resolve(library, "FcObjectSetDestroy", &f.objectSetDestroy)
            && resolve(library, "FcFontList", &f.fontList) && resolve(library, "FcFontSetDestroy", &f.fontSetDestroy)
            && resolve(library, "FcPatternGetCharSet", &f.patternGetCharSet)
            && resolve(library, "FcCharSetCreate", &f.charSetCreate)
            && resolve(library, "FcCharSetMerge", &f.charSetMerge)
            && resolve(library, "FcCharSetDestroy", &f.charSetDestroy)
            && resolve(library, "FcCharSetFirstPage", &f.firstPage)
            && resolve(library, "FcCharSetNextPage", &f.nextPage);
        if (!ok || !f.init())
            return nullptr;
        return &f;
    }();
    return loaded;
}
} // namespace

std::vector<std::pair<char32_t, char32_t>> installedFontCoverage(QString *error)
{
    std::vector<std::pair<char32_t, char32_t>> ranges;
    const FontConfig *fc = fontConfig();
    if (!fc) {
        if (error)
            *error = QStringLiteral("fontconfig cannot be loaded");
        return ranges;
    }
    FcPattern *pattern = fc->patternCreate();
    FcObjectSet *objects = fc->objectSetCreate();
    fc->objectSetAdd(objects, "charset");
    FcFontSet *fonts = fc->fontList(nullptr, pattern, objects);
    FcCharSet *all = fc->charSetCreate();
    for (int k = 0; fonts && k < fonts->nfont; ++k) {
        FcCharSet *charset = nullptr;
        if (fc->patternGetCharSet(fonts->fonts[k], "charset", 0, &charset) == FcResultMatch && charset)
            fc->charSetMerge(all, charset, nullptr);
    }
    // The merged set a page of 256 code points at a time, a bit each.
    FcChar32 map[MapSize];
    FcChar32 next = 0;
    for (FcChar32 base = fc->firstPage(all, map, &next); base != Done; base = fc->nextPage(all, map, &next)) {
        for (int word = 0; word < MapSize; ++word) {
            for (int bit = 0; bit < 32; ++bit) {
                if ((map[word] & (1u << bit)) == 0)
                    continue;
                const char32_t c = base + FcChar32(word * 32 + bit);
                if (!ranges.empty() && ranges.back().second + 1 == c)
                    ranges.back().second = c;
                else
                    ranges.emplace_back(c, c);
            }
        }
    }
    fc->charSetDestroy(all);
    if (fonts)
        fc->fontSetDestroy(fonts);
    fc->objectSetDestroy(objects);
    fc->patternDestroy(pattern);
    if (ranges.empty() && error)
        *error = QStringLiteral("fontconfig lists no font");
    return ranges;
}
