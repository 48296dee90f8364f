#include "store/Dates.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace quorvel {

namespace {

const QDate kDateTimeEpoch(1899, 12, 30);
// Day number of 1 January 0001, the first day with a calendar date.
constexpr double kFirstCalendarDay = -693593.0;
constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

double DateToJulian(DateTime d)
{
    return std::trunc(d) + kJulianOfDateTimeZero;
}

DateTime JulianToDate(double julian)
{
    return std::trunc(julian - 0.5) - 2415018.0;
}

DateTime DateTimeFromQDate(const QDate& date)
{
    return static_cast<double>(kDateTimeEpoch.daysTo(date));
}

DateTime DateTimeFromQDateTime(const QDateTime& dateTime)
{
    const double days = DateTimeFromQDate(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
    // Before the epoch the whole part counts down while the time of day
    // still counts up: -1.25 is 29 December 1899, 06:00.
    return days < 0 ? days - fraction : days + fraction;
}

QDate QDateFromDateTime(DateTime d)
{
    const double days = std::trunc(d);
    if (days < kFirstCalendarDay)
        return QDate();
    return kDateTimeEpoch.addDays(static_cast<qint64>(days));
}

DateTime Today()
{
    return DateTimeFromQDate(QDate::currentDate());
}

QString ShortDatePattern()
{
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

QString FormatShortDate(DateTime d, const QString& pattern)
{
    const QDate date = QDateFromDateTime(d);
    // A missing stamp (NULL, read as day 0.0) has no calendar date. Showing
    // it as nothing reads as "not yet", where zeros read as damaged data.
    if (!date.isValid())
        return QString();
    return QLocale::system().toString(date, pattern);
}

QString ShortDateText(DateTime d)
{
    return FormatShortDate(d, ShortDatePattern());
}

}  // namespace quorvel
