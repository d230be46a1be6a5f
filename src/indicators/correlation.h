#pragma once
// The least-squares line and the correlation between the moving-average divergences of
// the second stock (x) and the chart stock (y) at m successive bars ending at the offset:
// alpha the line's intercept, beta its slope, gamma the correlation coefficient. Every
// call leaves its samples in correlationsamplex and correlationsampley (rows 1 .. m, the
// pair at the offset first), also when it gives dflt. Needs n + m bars up to the offset;
// a missing divergence (equal to dflt) gives dflt, as do samples that define no line or
// no correlation. Not rounded.

namespace qarn::indicators {

float correlationalphadaily(int n, int m, int offset, int dflt);
float correlationbetadaily(int n, int m, int offset, int dflt);
float correlationgammadaily(int n, int m, int offset, int dflt);
float correlationalphaweekly(int n, int m, int offset, int dflt);
float correlationbetaweekly(int n, int m, int offset, int dflt);
float correlationgammaweekly(int n, int m, int offset, int dflt);
float correlationalphamonthly(int n, int m, int offset, int dflt);
float correlationbetamonthly(int n, int m, int offset, int dflt);
float correlationgammamonthly(int n, int m, int offset, int dflt);

}  // namespace qarn::indicators
