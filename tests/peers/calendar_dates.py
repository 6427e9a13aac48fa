"""Prints dates of the years 1 to 2400: seconds since 1970, then the fields of each."""
from datetime import datetime, timedelta

for year in range(1, 2401):
    march = datetime(year, 3, 1)
    second = timedelta(seconds=1)
    somewhere = datetime(year, 1, 1) + year * 12_347 * second
    for date in (datetime(year, 1, 1), march - second, march, somewhere,
                 datetime(year, 12, 31, 23, 59, 59)):
        print((date - datetime(1970, 1, 1)) // second, date.year, date.month, date.day, date.hour,
              date.minute, date.second, date.isoweekday() % 7, date.timetuple().tm_yday - 1)
