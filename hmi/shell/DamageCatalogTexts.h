#ifndef DAMAGECATALOGTEXTS_H
#define DAMAGECATALOGTEXTS_H

namespace DAMAGE_CATALOG {

constexpr int BUILT_IN_PER_LANGUAGE = 15;

// The fifteen built-in damage texts of a language index 0..25 (UTF-8), in
// the order of the English list; null for any other index.
const char *const *builtInTexts(int language);

// The order in which the languages' built-in texts enter a new table.
constexpr int INSERT_ORDER[] = { 7, 0, 1, 3, 4, 9, 2, 5, 12, 6, 10, 8, 11,
                                 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25 };

}

#endif // DAMAGECATALOGTEXTS_H
