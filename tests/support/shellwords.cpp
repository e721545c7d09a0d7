#include "tests/support/shellwords.h"

std::vector<std::string> ShellWords(const std::string &Line)
{
    std::vector<std::string> Words;
    std::string Word;
    bool Quoted = false, InWord = false;
    for (std::size_t At = 0; At < Line.size(); ++At) {
        const char C = Line[At];
        if (Quoted) {
            if (C == '\'')
                Quoted = false;
            else
                Word += C;
        } else if (C == '\'') {
            Quoted = InWord = true;
        } else if (C == '\\' && At + 1 < Line.size()) {
            Word += Line[++At];
            InWord = true;
        } else if (C == ' ') {
            if (InWord)
                Words.push_back(Word);
            Word.clear();
            InWord = false;
        } else {
            Word += C;
            InWord = true;
        }
    }
    if (InWord)
        Words.push_back(Word);
    return Words;
}
