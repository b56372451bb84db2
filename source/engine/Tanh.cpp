#include "Tanh.h"

namespace vx::tanhtable
{
namespace
{
// Every derivative of tanh is a polynomial in T = tanh x: P0 = T and P(n+1) = (1 - T²)·P(n)', so the Taylor
// coefficient of degree n at x is P(n)(tanh x) / n!.
Taylor taylorOfTanh(double x)
{
    using Polynomial = std::array<double, degree + 2>; // coefficients by powers of T
    const double T = std::tanh(x);
    Polynomial p {};
    p[1] = 1.0;

    Taylor c {};
    double factorial = 1.0;
    for (std::size_t n = 0; n <= degree; ++n)
    {
        if (n > 0)
            factorial *= static_cast<double>(n);
        double value = 0.0;
        double power = 1.0;
        for (const double coefficient : p)
        {
            value += coefficient * power;
            power *= T;
        }
        c[n] = value / factorial;

        Polynomial next {};
        for (std::size_t k = 1; k < p.size(); ++k)
        {
            const double derivative = static_cast<double>(k) * p[k];
            next[k - 1] += derivative;
            if (k + 1 < next.size())
                next[k + 1] -= derivative;
        }
        p = next;
    }
    return c;
}
} // namespace

const std::array<Taylor, points> taylorAt = []
{
    std::array<Taylor, points> table {};
    for (std::size_t i = 0; i < points; ++i)
        table[i] = taylorOfTanh(static_cast<double>(i) / pointsPerUnit);
    return table;
}();
} // namespace vx::tanhtable
