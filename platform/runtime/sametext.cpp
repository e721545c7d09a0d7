#include "platform/runtime/sametext.h"

#include <algorithm>

namespace {

// In any locale: only the ASCII letters have another case here.
char Lower(char Character)
{
    return Character >= 'A' && Character <= 'Z' ? static_cast<char>(Character - 'A' + 'a') : Character;
}

} // namespace

bool SameText(std::string_view A, std::string_view B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) { return Lower(X) == Lower(Y); });
}
