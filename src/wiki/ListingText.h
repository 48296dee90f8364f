// Pieces shared by the generated listings: their line break and the way
// they write a stored day.
#pragma once

#include "store/Dates.h"

#include <QString>

namespace quorvel {

inline const QString kListingLineBreak = QStringLiteral("\r\n");

// A stored Julian day in the user's short date format, as the status bar
// writes it (a NULL day, read as 0.0, is left out).
inline QString ListingDay(double julian)
{
    return ShortDateText(JulianToDate(julian));
}

}  // namespace quorvel
