#pragma once

#include <QString>

// The long exposure behind a dark filter: the metered time without the filter doubled
// once per stop of the filter.
namespace brxLongExposureCalc {

// Metered seconds of a speed text: a fraction, 1 for "bulb", "lo" or a text that does not
// read, else the seconds it reads.
double MeteredSeconds(const QString &ASpeed);

// Round(metered x 2^stops) in whole seconds; a stop count that does not read counts as 1.
qint64 ExposureSeconds(const QString &ASpeed, const QString &AStops);

} // namespace brxLongExposureCalc
