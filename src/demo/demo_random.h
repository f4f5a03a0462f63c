#pragma once

#include <QtGlobal>

#include <random>
#include <span>

namespace tovra::demo {

/// The demo clinic's only source of chance. The Mersenne Twister's output is fixed by the
/// C++ standard, and the mapping to ranges below is our own (the standard distributions
/// differ between libraries), so one seed and one day give the same clinic everywhere.
class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : engine_(seed) {}

    /// 0 <= result < n; n must be above 0.
    qint64 below(qint64 n) { return qint64(engine_() % quint64(n)); }
    /// low <= result <= high.
    qint64 between(qint64 low, qint64 high) { return low + below(high - low + 1); }
    /// True in `percent` cases out of a hundred.
    bool percent(int percent) { return below(100) < percent; }
    /// True in `count` cases out of `outOf`.
    bool chance(qint64 count, qint64 outOf) { return below(outOf) < count; }

    template <class T>
    const T& pick(std::span<const T> items)
    {
        return items[below(qint64(items.size()))];
    }

    /// An index into `weights`, each drawn in proportion to its weight.
    int weighted(std::span<const int> weights)
    {
        int total = 0;
        for (int weight : weights)
            total += weight;
        qint64 draw = below(total);
        for (int i = 0; i < int(weights.size()); ++i) {
            if (draw < weights[i])
                return i;
            draw -= weights[i];
        }
        return int(weights.size()) - 1;
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace tovra::demo
