#include "common/mnemonics.h"

#include <vector>

#include "platform/desktop.h"
#include "platform/text.h"

namespace lattix {
namespace {

ACCEL AltAccelerator(int virtualKey, bool shift) {
    constexpr WORD kCommand = 1;
    return {static_cast<BYTE>(FVIRTKEY | FALT | (shift ? FSHIFT : 0)), static_cast<WORD>(virtualKey), kCommand};
}

}  // namespace

std::string QVCollectMnemonics(std::string_view caption) {
    const std::string upper = ToUpper(caption);
    std::string letters;
    for (size_t at = 0; at < upper.size(); at = NextCharacter(upper, at)) {
        if (upper[at] != '&') continue;
        ++at;
        if (at == upper.size()) break;
        if (upper[at] != '&') letters += upper[at];
    }
    return letters;
}

AcceleratorTable QVBuildMnemonicAccelerators(std::string_view caption) {
    std::vector<ACCEL> entries;
    for (const char letter : QVCollectMnemonics(caption)) {
        const std::optional<desktop::KeyStroke> key = desktop::KeyForCharacter(letter);
        if (!key) continue;
        const bool isLetter = letter >= 'A' && letter <= 'Z';
        if (isLetter) entries.push_back(AltAccelerator(key->virtualKey, false));
        entries.push_back(AltAccelerator(key->virtualKey, isLetter || key->shift));
    }
    return AcceleratorTable(std::move(entries));
}

}  // namespace lattix
