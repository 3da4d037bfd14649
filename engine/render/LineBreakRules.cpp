/*
 * Decides from two neighbouring characters alone whether a wrapped line may end between them.
 * mayBreakBetween() first asks isWide() about both, then lets isClosing() and isOpening() veto the
 * break. No state is kept, so calls may come in any order and from any thread.
 */
#include "engine/render/LineBreakRules.h"

namespace eng::linebreak {

// Range ends are inclusive. 0x2E80 to 0xA4CF also takes in punctuation such as 0x3002, while the
// curly quotes and the ellipsis (0x2018 to 0x2026) lie outside and count as narrow.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isClosing(char32_t c) {
    switch (c) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
        case ']':
        case '}':
        case '%':
        case 0x2019:
        case 0x201D:
        case 0x2026:  // ’ ” …
        case 0x3001:
        case 0x3002:
        case 0x3009:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3017:  // 、。〉》」』】〕〗
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF3D:
        case 0xFF5D:  // ！）， ．：；？ ］ ｝
        case 0x30FC:
        case 0x301C:
        case 0xFF5E:  // ー 〜 ～
            return true;
        default:
            return false;
    }
}

bool isOpening(char32_t c) {
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0x2018:
        case 0x201C:  // ‘ “
        case 0x3008:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3014:
        case 0x3016:  // 〈《「『【〔〖
        case 0xFF08:
        case 0xFF3B:
        case 0xFF5B:  // （ ［ ｛
            return true;
        default:
            return false;
    }
}

bool mayBreakBetween(char32_t before, char32_t here) {
    if (!isWide(before) && !isWide(here)) return false;  // inside a Latin word
    // After 0x4E2D a line may break before 'a', since one wide side is enough, but not before
    // 0x3002, which closes.
    return !isClosing(here) && !isOpening(before);
}

}  // namespace eng::linebreak
