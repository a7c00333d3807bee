#pragma once
// Student's t quantile for the half-width of a 95 % confidence interval.

namespace ravnalo {

// t with P(T <= t) = 0.975 for `degreesOfFreedom` >= 1, accurate to 1e-9; NaN below 1.
double studentT975(int degreesOfFreedom);

// P(T <= t) for Student's t with `degreesOfFreedom` >= 1.
double studentTDistribution(double t, int degreesOfFreedom);

} // namespace ravnalo
