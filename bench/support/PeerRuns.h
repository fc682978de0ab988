// What the benchmarks that time a peer program beside ours share: the peer's environment and
// the median of the runs.
#pragma once

#include <QProcessEnvironment>

#include <algorithm>
#include <vector>

namespace orv::bench {

// The environment for a peer that fetches from the loopback server: straight there, as ours
// goes, whatever proxy the environment names.
inline QProcessEnvironment WithoutProxy()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        environment.remove(QLatin1String(name));
    return environment;
}

inline double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace orv::bench
