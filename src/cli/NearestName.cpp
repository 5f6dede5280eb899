// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/NearestName.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Letters left out, added, changed or two neighbours swapped, each counting one.
qsizetype editDistance(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    std::vector<std::vector<qsizetype>> d(size_t(n + 1), std::vector<qsizetype>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = i;
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = j;
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const qsizetype cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

} // namespace

std::optional<QString> nearestName(const QString& typed, const QStringList& names)
{
    const QString wanted = typed.toLower();
    // A single letter is one change away from every other: no guess is worth making.
    if (wanted.size() < 2)
        return std::nullopt;
    // Two changes are a likely slip in a long name, one in a short name.
    const qsizetype allowed = wanted.size() <= 4 ? 1 : 2;
    // Among names equally near, the one that begins as the typed one does: a slip is rarer in the first letters.
    const auto rank = [&](const QString& candidate) {
        const qsizetype distance = candidate.startsWith(wanted) ? 1 : editDistance(wanted, candidate);
        qsizetype shared = 0;
        while (shared < wanted.size() && shared < candidate.size() && wanted[shared] == candidate[shared])
            ++shared;
        return std::pair{distance, -shared};
    };
    std::optional<QString> best;
    std::pair<qsizetype, qsizetype> bestRank{allowed + 1, 0};
    bool tied = false;
    for (const QString& name : names) {
        const QString candidate = name.toLower();
        if (candidate.size() < 2)
            continue;
        const auto candidateRank = rank(candidate);
        if (candidateRank.first > allowed)
            continue;
        if (candidateRank < bestRank) {
            best = name;
            bestRank = candidateRank;
            tied = false;
        } else if (candidateRank == bestRank && best != name) {
            tied = true;
        }
    }
    return tied ? std::nullopt : best;
}
