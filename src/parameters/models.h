// The names under which the maker's cameras report their sensors.
#pragma once

namespace acq {

/// In the order of the maker's catalogue, which the standard edition keeps.
inline constexpr const char* kModels[] = {
    "VX124x-M", "VX124x-C", "VX142x-M",   "VX142x-C",   "VX151x-M", "VX151x-C", "VX153x-M",   "VX153x-C",
    "VX154x-M", "VX154x-C", "VX163x-M",   "VX163x-C",   "VX164x-C", "VX165x-M", "VX165x-C",   "VX167x-M",
    "VX167x-C", "VX168x-M", "VX168x-C",   "VX175x-M",   "VX175x-C", "VX178x-M", "VX178x-C",   "VX192x-C",
    "VX196x-M", "VX196x-C", "VX203x-M",   "VX203x-C",   "VX209x-M", "VX209x-C", "VX224x-C",   "VX230x-M",
    "VX230x-C", "VX240x-M", "VX240x-C",   "VX251x-M",   "VX251x-C", "VX289x-C", "VX296x-M",   "VX296x-C",
    "VX330x-M", "VX330x-C", "VX332x-M",   "VX332x-C",   "VX350x-M", "VX350x-C", "VX350x-NIR", "VX419x-M",
    "VX419x-C", "VX478x-M", "VX478x-C",   "VX478x-NIR", "VX508x-M", "VX508x-C", "VX510x-M",   "VX510x-C",
    "VX524x-M", "VX524x-C", "VX534x-M",   "VX534x-C",   "VX539x-M", "VX539x-C", "VX624x-M",   "VX624x-C",
    "VX658x-M", "VX658x-C", "VX665x-M",   "VX665x-C",   "VX669x-M", "VX669x-C", "VX678x-M",   "VX678x-C",
    "VX682x-M", "VX682x-C", "VX682x-NIR", "VX684x-M",   "VX684x-C", "VX689x-M", "VX689x-C",   "VX689x-NIR",
    "VX695x-M", "VX695x-C", "VX701x-M",   "VX701x-C",   "VX704x-M", "VX704x-C", "VX747x-M",   "VX747x-C",
    "VX759x-M", "VX759x-C", "VX771x-M",   "VX771x-C",   "VX803x-C", "VX834x-M", "VX834x-C",   "VX940x-M",
    "VX940x-C", "VX945x-M", "VX945x-C",   "VX951x-C",   "VX984x-M", "VX984x-C", "VX7410PD",   "PD",
};

/// Only the sequencer edition offers these.
inline constexpr const char* kNewerModels[] = {
    "VX200x-M", "VX200x-C", "VX258x-M", "VX258x-C", "VX258x-NIR", "VX323x-M", "VX323x-C",
    "VX400x-M", "VX400x-C", "VX435x-M", "VX435x-C", "VX435x-NIR", "VX485x-M", "VX485x-C",
    "VX533x-M", "VX533x-C", "VX549x-M", "VX549x-C", "VX549x-NIR", "VX653x-M", "VX653x-C",
    "VX675x-C", "VX700x-M", "VX700x-C", "VX750x-M", "VX750x-C",
};

}  // namespace acq
