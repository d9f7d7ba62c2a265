#include "vyrshowntext.h"

// The controls that change the direction of the text after them until their paragraph ends
// (or a matching pop): LRE, RLE, PDF, LRO, RLO, and LRI, RLI, FSI, PDI.
static bool changesDirection(QChar character)
{
    const ushort code = character.unicode();
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

QString vyrShownText(const QString &text)
{
    QString shown = text;
    for (QChar &character : shown) {
        if (changesDirection(character))
            character = QChar::ReplacementCharacter;
    }
    return shown;
}
