// The name lists, as they follow from the families' tables, the feature registry and the model table.
#include "parameters/name_lists.h"

#include <algorithm>
#include <cstring>

#include "acquisition/compatibility.h"
#include "features/registry.h"
#include "host/edition.h"
#include "host/lifetime.h"
#include "parameters/families.h"
#include "parameters/models.h"

namespace acq {
namespace {

// Both sets are built at once, so that a change of the mode only changes which one is handed out
// and needs no rebuilding.
constinit Lasting<NameLists> ordinaryLists;
constinit Lasting<NameLists> compatibleLists;

/// A built-in parameter or a feature, as far as the lists are concerned.
struct Listing {
    // Borrowed, either from a parameter table or from a feature's own string. The finished lists
    // keep this same pointer.
    const char* name;
    Presence presence;
    Access access;
    // Independent of presence: a hidden name stays in whichever other lists it belongs to.
    bool hidden;
};

using Listings = std::vector<Listing>;

// An entry with neither direction counts as ReadWrite just like one with both, which keeps it out
// of the read-only and write-only lists.
constexpr Access AccessOf(bool readable, bool writable) {
    if (readable == writable) return Access::ReadWrite;
    return readable ? Access::ReadOnly : Access::WriteOnly;
}

Listings CollectListings() {
    Listings listings;
    for (const Family* family : kFamilies) {
        for (const Parameter& parameter : *family) {
            // An access stated in the table wins. Only AsHandlersSay is worked out from which
            // handlers exist, so that a get without a set gives ReadOnly.
            const Access access = parameter.access == Access::AsHandlersSay
                                      ? AccessOf(parameter.get != nullptr, parameter.set != nullptr)
                                      : parameter.access;
            listings.push_back({parameter.name, parameter.presence, access, parameter.hidden});
        }
    }
    // Features have no presence of their own. They enter as Listed and so appear in both modes.
    if constexpr (edition::kSequencer) {
        for (const auto& feature : *features) {
            const Access access =
                AccessOf(feature->HasComponent<GetComponent>(), feature->HasComponent<SetComponent>());
            // The pointer goes into the feature's string, so it dangles once that string is
            // changed or the feature destroyed.
            listings.push_back({feature->name.c_str(), Presence::Listed, access, feature->hidden});
        }
    }
    return listings;
}

/// In byte order, whatever the host's locale.
void Sort(NameList& names) {
    // The comparison has to be spelled out, because the default one would order the pointers by
    // address. In byte order capitals come before small letters.
    std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

// Takes plain arrays, std::array and other name lists alike, since std::begin and std::end cover
// them all.
template <class Names>
void Append(NameList& list, const Names& names) {
    list.insert(list.end(), std::begin(names), std::end(names));
}

template <class Predicate>
NameList SortedNames(const Listings& listings, Predicate wanted) {
    NameList names;
    for (const Listing& listing : listings) {
        if (wanted(listing)) names.push_back(listing.name);
    }
    Sort(names);
    return names;
}

NameList NamesWith(const Listings& listings, Presence presence) {
    return SortedNames(listings, [=](const Listing& listing) { return listing.presence == presence; });
}

// Only Listed names qualify, so a Legacy name is missing from the read-only and write-only lists
// even in compatibility mode.
NameList NamesWith(const Listings& listings, Access access) {
    return SortedNames(listings, [=](const Listing& listing) {
        return listing.presence == Presence::Listed && listing.access == access;
    });
}

/// The standard edition has always listed this one name too early.
[[maybe_unused]] void MisplaceBufferCount(NameList& names, std::string_view successor) {
    // The name is moved to just before `successor`, and those between shift back by one:
    // "mim_trigger_cycle", "x", "num_buffers" becomes "num_buffers", "mim_trigger_cycle", "x". If
    // either name is absent, or "num_buffers" already comes first, nothing changes.
    const auto place = std::find(names.begin(), names.end(), successor);
    const auto bufferCount = std::find(place, names.end(), std::string_view("num_buffers"));
    if (bufferCount != names.end()) std::rotate(place, bufferCount, bufferCount + 1);
}

NameList BuildParameterNameList(const Listings& listings, bool compatible) {
    NameList names = NamesWith(listings, Presence::Listed);
    // Appended as a sorted block of their own. The sequencer edition then merges them by sorting
    // again, while the standard edition leaves them behind the Listed names.
    if (compatible) Append(names, NamesWith(listings, Presence::Legacy));
    if constexpr (edition::kSequencer) {
        Sort(names);
    } else {
        MisplaceBufferCount(names, "mim_trigger_cycle");
    }
    return names;
}

NameList BuildReadOnlyParameterList(const Listings& listings) {
    NameList names = NamesWith(listings, Access::ReadOnly);
    if constexpr (!edition::kSequencer) MisplaceBufferCount(names, "mim_cycle");
    return names;
}

NameList BuildWriteOnlyParameterList(const Listings& listings) {
    return NamesWith(listings, Access::WriteOnly);
}

// Looks at the flag alone, so the result also holds hidden names that are Legacy or Unlisted,
// whatever the mode.
NameList BuildHiddenParameterList(const Listings& listings) {
    return SortedNames(listings, [](const Listing& listing) { return listing.hidden; });
}

NameList BuildCameraTypeValueList(bool compatible) {
    NameList models;
    Append(models, kModels);
    if constexpr (edition::kSequencer) {
        Append(models, kNewerModels);
        // Only the models are sorted, before they are placed among the fixed entries. "PD", last
        // in the catalogue, moves to the front here because P comes before V.
        Sort(models);
    }

    NameList types;
    if (compatible) {
        types = {"auto", "ntsc", "pal", "secam", "s-auto", "s-ntsc", "s-pal", "s-secam", "Pelagra"};
    }
    // These entries keep their places around the models: the list as a whole is never sorted.
    Append(types, std::array{"CAMFILE:", "ini", ".", "default"});
    Append(types, models);
    Append(types, std::array{"/cam/set1", "/cam/set2"});
    return types;
}

NameLists BuildLists(const Listings& listings, bool compatible) {
    // The order must match the members of NameLists. They all have the same type, so a swap would
    // compile and silently offer the wrong names.
    return {BuildParameterNameList(listings, compatible), BuildReadOnlyParameterList(listings),
            BuildWriteOnlyParameterList(listings), BuildHiddenParameterList(listings),
            BuildCameraTypeValueList(compatible)};
}

}  // namespace

void BuildParameterLists() {
    // The listings may go out of scope after the build, since the lists copy the name pointers and
    // not the listings.
    const Listings listings = CollectListings();
    *ordinaryLists = BuildLists(listings, false);
    *compatibleLists = BuildLists(listings, true);
}

// Assigning empty lists releases the storage. References from CurrentNameLists still refer to the
// same objects but find them empty, and iterators into them are no longer valid.
void DestroyParameterLists() {
    *ordinaryLists = NameLists();
    *compatibleLists = NameLists();
}

// The mode is looked at on each call. A caller that keeps the reference across a change of mode
// keeps reading the lists of the old one.
const NameLists& CurrentNameLists() { return compatibilityMode ? *compatibleLists : *ordinaryLists; }

}  // namespace acq
