/*
 * Builds the program's eight-point font with fallback families, tried in order when the first is
 * absent.
 */
#include "app/ApplicationFont.h"

#include <QStringList>

namespace quorvel {

QFont ApplicationFont()
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    return font;
}

}  // namespace quorvel
